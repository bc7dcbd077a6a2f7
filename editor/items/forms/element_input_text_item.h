#pragma once

#include "editor/items/element/element_item.h"

#include <QImage>

class LineEdit;
class QGraphicsProxyWidget;
class InPlaceUndo;

/// An input box: a real line edit inside a nine-patch frame. It takes typing only in editing mode; a changed text is
/// one undo step.
class ElementInputTextItem : public ElementItem
{
    Q_OBJECT

public:
    static const QString kType;
    ElementInputTextItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    LineEdit* lineEdit() const { return m_edit; }
    /// Commits a changed text as an undo command; an unchanged one pushes nothing.
    void onEditingFinished();

    void updateFromElement() override;
    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool isInteractiveArea(const QPointF& point) override;
    QCursor interactiveCursor(const QPointF& point) override;
    bool isAcceptable(const QKeyEvent& event) const override;
    /// The line's own steps through the text typed since it was last committed.
    InPlaceUndo* inPlaceUndo() const override;

protected:
    void onCurrentModeChanged(int previous, int current) override;
    void onGeometryChanged(const QRectF& now, const QRectF& before) override;

private:
    bool isEditing() const;
    void setFontSize(int pixels);
    void setMaxLength(int length);
    /// Each frame picture is decoded once.
    const QImage& frame(bool active);

    QGraphicsProxyWidget* m_proxy;
    LineEdit* m_edit;
    InPlaceUndo* m_typing; // A child of the item.
    QImage m_normalFrame;
    QImage m_activeFrame;
};
