/*
 * Lets the user pick one video and keeps its path only after the file has passed all checks. The
 * button leads to onSelect(), which asks for a file and hands it to select(); that tests the size,
 * opens the file in a temporary player and judges the frame and bit rates it reports. Confirming
 * closes the dialog only when `m_videoPath` is set. The path edit mirrors that member, and both
 * change together at the end of select().
 */
#include "editor/videomaker/video_courseware_guide_dialog.h"

#include "base/util.h"
#include "base/widgets/messagebox.h"
#include "base/widgets/toast_label.h"
#include "editor/services/settings/user_settings.h"
#include "editor/videomaker/video_limits.h"
#include "media/media_player.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kToastMs = 2000;

} // namespace

VideoCoursewareGuideDialog::VideoCoursewareGuideDialog(QWidget* parent)
    : ztcb::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
    , m_pathEdit(new QLineEdit(clientFrame()))
    , m_packageCheck(new QCheckBox(tr("is Package"), clientFrame()))
{
    auto* label = new QLabel(tr("Video file"), clientFrame());
    label->setObjectName(QStringLiteral("video_label"));
    m_pathEdit->setObjectName(QStringLiteral("path_edit"));
    m_pathEdit->setPlaceholderText(tr("Pls select a video file."));
    // Typing is shut out, so the text shown can only be a path that select() has accepted.
    m_pathEdit->setReadOnly(true);
    m_pathEdit->setCursor(Qt::ArrowCursor);
    auto* select = new QPushButton(clientFrame());
    select->setObjectName(QStringLiteral("video_select"));
    select->setCheckable(false);
    select->setFocusPolicy(Qt::NoFocus);
    select->setFlat(true);
    auto* pathRow = new QHBoxLayout;
    pathRow->setContentsMargins(0, 24, 0, 0);
    pathRow->setSpacing(0);
    pathRow->addWidget(label);
    pathRow->addSpacing(10);
    pathRow->addWidget(m_pathEdit, 1);
    pathRow->addWidget(select);

    m_packageCheck->setObjectName(QStringLiteral("package_check"));
    m_packageCheck->setCheckable(true);
    m_packageCheck->setChecked(true);
    m_packageCheck->setFocusPolicy(Qt::NoFocus);

    auto* confirmButton = new QPushButton(tr("Confirm"), clientFrame());
    confirmButton->setObjectName(QStringLiteral("confirm"));
    // Enter in the dialog presses this button, so confirm() must cope with no video being chosen
    // yet.
    confirmButton->setDefault(true);
    confirmButton->setFlat(true);
    auto* cancel = new QPushButton(tr("Cancel"), clientFrame());
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setFlat(true);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(confirmButton);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(clientFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(pathRow);
    layout->addSpacing(10);
    layout->addWidget(m_packageCheck);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // The size comes from the filled layout, so this follows the last added widget.
    adjustSize();

    connect(select, &QPushButton::clicked, this, &VideoCoursewareGuideDialog::onSelect);
    connect(confirmButton, &QPushButton::clicked, this, &VideoCoursewareGuideDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool VideoCoursewareGuideDialog::needPackage() const
{
    return m_packageCheck->isChecked();
}

void VideoCoursewareGuideDialog::onSelect()
{
    // Qt takes the name patterns from between the parentheses, so the joined suffixes have to
    // stand there.
    const QString filter = tr("Video (") + ztcb::util::videoSuffixJoinString() + QLatin1Char(')');
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Select video file"), UserSettings::instance()->previousDir, filter);
    if (path.isEmpty())
        return;
    // Stored before the checks, so the next file dialog starts in this folder even when the file
    // is refused.
    UserSettings::instance()->previousDir = QFileInfo(path).absolutePath();
    select(path);
}

bool VideoCoursewareGuideDialog::select(const QString& path)
{
    // The size is tested before a player is opened. A file of exactly 1073741824 bytes still
    // passes; one byte more is refused.
    if (QFileInfo(path).size() > video_limits::kMaxFileBytes) {
        // Right after the file dialog has closed, no window may be active yet; the guide is what the user sees.
        QWidget* active = QApplication::activeWindow();
        ztcb::ToastLabel::showMessage(tr("Too large video have been selected, please select the video within 1GB."),
                                      active ? active : this, kToastMs);
        return false;
    }
    ztcm::MediaInfo info;
    {
        // The inner scope ends the player before the limits are judged, so none is left open
        // behind their modal warnings; `info` outlives it for the verdict and the messages.
        ztcm::MediaPlayer player;
        if (!player.open(path)) {
            warn(tr("Can't open the file, can't import."));
            return false;
        }
        info = player.mediaInfo();
        player.stop();
    }
    // At 60 frames per second and 2000000 bits per second only the frame rate is reported, because
    // judge() returns at the first limit exceeded.
    switch (video_limits::judge(info.isVideo, info.videoFrameRate, info.videoBitRate)) {
    case video_limits::Verdict::FrameRateTooHigh:
        warn(tr("The video frame rate(%1) is too high, can't import. The frame rate must be less than 30.")
                 .arg(info.videoFrameRate));
        return false;
    case video_limits::Verdict::BitRateTooHigh:
        // The rate is held in bits per second and divided by 1000 for the text: 1600000 is shown
        // as 1600kbps.
        warn(tr("The video bit rate(%1kbps) is too high, can't import. The bit rate must be less than 1572kbps.")
                 .arg(info.videoBitRate / 1000));
        return false;
    case video_limits::Verdict::Fits:
        break;
    }
    // Reached only when every check has passed; each earlier return keeps the previous video and
    // its displayed path.
    m_videoPath = path;
    m_pathEdit->setText(path);
    return true;
}

void VideoCoursewareGuideDialog::warn(const QString& text)
{
    ztcb::Messagebox::warning(this, tr("Select video file"), text, QMessageBox::Ok);
}

void VideoCoursewareGuideDialog::confirm()
{
    // A refused file does not clear an earlier accepted one, so that one can still be confirmed.
    if (m_videoPath.isEmpty()) {
        ztcb::ToastLabel::showMessage(tr("Please select media file"), this, kToastMs);
        return;
    }
    accept();
}
