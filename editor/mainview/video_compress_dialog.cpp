/*
 * Lets the user edit one number of the user settings, the video compression limit. The constructor
 * fills the field from the settings and wires the buttons; onOk() checks the text again and writes
 * it back before the dialog is accepted. Cancel rejects the dialog and leaves the setting as it
 * was.
 */
#include "editor/mainview/video_compress_dialog.h"

#include "editor/services/settings/user_settings.h"

#include <QBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr QSize kSize(400, 160);

} // namespace

VideoCompressDialog::VideoCompressDialog(QWidget* parent)
    : ztcb::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(tr("Video Compress Settings"));
    QWidget* content = clientFrame();

    auto* input = new QHBoxLayout;
    input->setContentsMargins(0, 0, 0, 0);
    input->setSpacing(10);
    auto* label = new QLabel(tr("Video compress limit:"), content);
    m_edit = new QLineEdit(QString::number(UserSettings::instance()->videoCompressLimit), content);
    // The validator restricts typing but still allows unfinished input, such as an empty field,
    // and a click on OK doesn't consult it. That is why onOk() checks the range itself.
    m_edit->setValidator(
        new QIntValidator(UserSettings::kMinVideoCompressLimit, UserSettings::kMaxVideoCompressLimit, this));
    m_edit->setToolTip(
        tr("From %1 to %2 MB").arg(UserSettings::kMinVideoCompressLimit).arg(UserSettings::kMaxVideoCompressLimit));
    auto* unit = new QLabel(QStringLiteral("MB"), content);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(m_edit), static_cast<QWidget*>(unit)}) {
        widget->setObjectName(QStringLiteral("normal"));
        input->addWidget(widget);
    }
    // The field is as wide as its largest value, and the unit stays beside it.
    input->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    buttons->addStretch(1);
    auto* ok = new QPushButton(tr("OK"), content);
    auto* cancel = new QPushButton(tr("Cancel"), content);
    for (QPushButton* button : {ok, cancel}) {
        button->setObjectName(QStringLiteral("normal"));
        button->setFlat(true);
        buttons->addWidget(button);
    }
    ok->setDefault(true);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(input);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // OK goes through onOk() and not straight to accept(), so a value out of range can keep the
    // dialog open.
    connect(ok, &QPushButton::clicked, this, &VideoCompressDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(kSize);
}

void VideoCompressDialog::onOk()
{
    // toInt() gives 0 for text that is no number, and that 0 has to pass the same range check as a
    // typed value.
    const int limit = m_edit->text().toInt();
    if (limit < UserSettings::kMinVideoCompressLimit || limit > UserSettings::kMaxVideoCompressLimit)
        return;
    // Stored before accept(), so whoever reacts to the dialog's acceptance already reads the new
    // limit.
    UserSettings::instance()->videoCompressLimit = limit;
    accept();
}
