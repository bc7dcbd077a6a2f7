#pragma once

#include <QLineEdit>

namespace ztcp {

/// The edit of a digits-only input box, with the signals of TextEdit.
class LineEdit : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void focusIn();
    void focusOut();
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace ztcp
