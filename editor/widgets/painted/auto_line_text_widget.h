#pragma once

#include <QFrame>

/// A caption that breaks its text anywhere to fit its width. setText() repaints without announcing a new size hint.
class AutoLineTextWidget : public QFrame
{
    Q_OBJECT

public:
    explicit AutoLineTextWidget(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
