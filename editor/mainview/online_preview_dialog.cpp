/*
 * Builds a fixed-size dialog with a QR code and a line of instructions below it. The text of the
 * code is put together from the settings and the courseware, and is encoded once, during
 * construction.
 */
#include "editor/mainview/online_preview_dialog.h"

#include "editor/document/courseware/courseware.h"
#include "editor/mainview/qrcode_generate.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"

#include <QBoxLayout>
#include <QLabel>

OnlinePreviewDialog::OnlinePreviewDialog(const Courseware* courseware, QWidget* parent)
    : ztcb::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("OnlinePreviewDialog"));
    setWindowTitle(tr("Moblie Preview"));

    auto* frame = new QFrame(clientFrame());
    frame->setObjectName(QStringLiteral("qrcode_frame"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(6, 6, 6, 6);
    m_code = new QrcodeGenerate(frame);
    frameLayout->addWidget(m_code);
    // The courseware is read only here and the pointer is not kept, but it must not be null.
    m_code->generateString(previewText(*courseware));

    auto* tips = new QLabel(tr("Preview it with the demo app scan picture"), clientFrame());
    tips->setObjectName(QStringLiteral("tips"));
    tips->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(clientFrame());
    layout->setSpacing(0);
    layout->addWidget(frame, 0, Qt::AlignCenter);
    layout->addWidget(tips, 0, Qt::AlignCenter);
}

QString OnlinePreviewDialog::previewText(const Courseware& courseware)
{
    // No slash separates the prefix from the id, so the prefix has to bring its own: "P/",
    // courseware 42, tenant 7 and portrait give "P/42/7/1".
    return QStringLiteral("%1%2/%3/%4")
        .arg(GlobalSettings::instance()->onlinePreviewUrlPrefix, courseware.id(), UserSettings::instance()->tenantId,
             QString::number(courseware.type() == Courseware::kPortraitType ? 1 : 0));
}
