#pragma once

#include "base/widgets/dialog.h"

class Courseware;
class QrcodeGenerate;

/// Shows the QR code with which the player's phone app opens the packaged courseware.
class OnlinePreviewDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    OnlinePreviewDialog(const Courseware* courseware, QWidget* parent = nullptr);

    /// What the code says: the play-link prefix, the courseware, the tenant, and 1 for a portrait courseware.
    static QString previewText(const Courseware& courseware);
    QrcodeGenerate* code() const { return m_code; }

private:
    QrcodeGenerate* m_code;
};
