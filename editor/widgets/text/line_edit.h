#pragma once

#include <QLineEdit>

/// The editor's one-line edit. It reports focus changes, and reports the end of editing at every focus loss, also
/// for text that a validator refuses: listeners commit the current text then and must tolerate repeats.
class LineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEdit(QWidget* parent = nullptr);
    explicit LineEdit(const QString& text, QWidget* parent = nullptr);

signals:
    void focusedIn();
    void focusedOut();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
