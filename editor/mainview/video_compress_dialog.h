#pragma once

#include "base/widgets/dialog.h"

class QLineEdit;

/// Asks for the size from which a video is compressed before it joins a courseware, in MB. OK takes only a value of
/// the user settings' range and keeps the dialog open otherwise; the value goes into the user settings in memory.
class VideoCompressDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    explicit VideoCompressDialog(QWidget* parent);

    QLineEdit* limitEdit() const { return m_edit; }

private:
    void onOk();

    QLineEdit* m_edit;
};
