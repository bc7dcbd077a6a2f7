#pragma once

#include "base/widgets/dialog.h"

class QLabel;
class QLineEdit;

/// Asks for one line of text. Ok accepts only a text that is not blank; the caller sets title and size and runs exec().
class InputDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    InputDialog(const QString& label, const QString& text, QWidget* parent = nullptr);

    /// As typed, spaces included.
    QString inputText() const;

private:
    QLabel* m_label;
    QLineEdit* m_edit;
};
