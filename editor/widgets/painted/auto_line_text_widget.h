#pragma once

#include <QFrame>
#include <QStringList>

/// A caption that wraps its text between words to fit its width, on at most two lines; what does not fit, a word
/// wider than the caption among it, ends in an ellipsis and the whole text becomes the tool tip unless one is set.
/// setText() repaints without announcing a new size hint.
class AutoLineTextWidget : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kMaxLines = 2;

    explicit AutoLineTextWidget(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    /// Whether the hint is as high as all the lines that may show, so that captions of one row take one height.
    void setKeepsRoomForAllLines(bool keeps) { m_keepsRoom = keeps; }
    QSize sizeHint() const override;
    /// The lines shown within `width`.
    QStringList shownLines(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QString m_text;
    bool m_keepsRoom = false;
};
