#pragma once

#include <QTextEdit>

namespace ztcp {

/// Rich text that asks for exactly the room it needs. It is read-only at first; without any text interaction it passes
/// the mouse on to whatever lies beneath.
class TextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit TextEdit(QWidget* parent = nullptr);

    void setDocumentMargin(double margin);
    double documentIdealWidth() const;
    QSize documentSize() const;
    QSize sizeHint() const override { return documentSize(); }
    QSize minimumSizeHint() const override { return documentSize(); }
    /// Of the first block.
    bool isRightToLeft() const;

    /// Does nothing while the bar is always off.
    void blockVScrollBarSignals(bool block);
    /// Sets the HTML without a signal from the edit or its scroll bar, and shows it from its top.
    void setHtml2(const QString& html);

    /// The caret before that position, in the viewport; `lineRect`, unless null, receives its line. A position outside
    /// the text gives a null rectangle and leaves `lineRect` alone.
    QRectF characterRect(int position, QRectF* lineRect) const;

signals:
    void documentSizeChanged(const QSizeF& size);
    /// These three come only while the text is editable.
    void focusIn();
    void focusOut();
    void clicked();
    void mouseReleased();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool isInteractive() const { return textInteractionFlags() != Qt::NoTextInteraction; }
};

} // namespace ztcp
