#pragma once

#include "editor/items/effects/edit/effect_edit_item.h"

class TextEdit;

/// The letters of a text effect: a handle before the first letter of the range and one after its last, dragged along
/// the text to change the range. The range is written into the model effect at once and announced; each drag is one
/// undo step.
class PartTextEffectEditItem : public EffectEditItem
{
    Q_OBJECT

public:
    enum class Handle { None = 0, Start = 1, End = 2 };

    PartTextEffectEditItem(ElementItem* elementItem, Effect* effect, QGraphicsItem* parent = nullptr);

    /// In item coordinates; empty when the handle does not show.
    QRectF startHandleRect() const { return m_startRect; }
    QRectF endHandleRect() const { return m_endRect; }

    void setRect(const QRectF& rect) override;
    void updateLayout() override;
    bool hitInteractiveArea(const QPointF& point) const override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    TextEdit* textEdit() const;
    int characterCount() const;
    void updateArrowGeometries();
    /// The caret strip before the letter, in item coordinates.
    QRectF handleRect(int letter) const;
    void drawCursor(QPainter* painter, const QRectF& rect, bool isStart) const;
    /// The letter under the point, or -1; `handleRect` becomes its caret strip.
    int characterIndex(const QPointF& point, QRectF& handleRect) const;

    QRectF m_rect;
    QRectF m_startRect;
    QRectF m_endRect;
    Handle m_dragging = Handle::None;
    QPointF m_lastPos;
};
