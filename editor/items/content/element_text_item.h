#pragma once

#include "editor/items/element/element_item.h"
#include "editor/services/text_paste_option.h"

class ElementTextContentItem;
class QTextEdit;

/// A text box. Everything about the text is its content item's; the item decides where the pointer may reach the
/// editor: everywhere in editing mode, otherwise only a text area's scroll bar.
class ElementTextItem : public ElementItem
{
    Q_OBJECT

public:
    static const QString kType;
    ElementTextItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    ElementTextContentItem* contentItem() const { return m_content; }
    QTextEdit* edit() const;
    QString toHtml() const;
    QString toPlainText() const;
    /// Pastes the clipboard as one undo step.
    void pasteAsUndoStep(TextPasteOption option);
    /// Pastes for a paste command that is running, which keeps the result: no command is pushed.
    void pasteText(TextPasteOption option) override;
    void setAutoAdjustSize(bool on);
    void responseTextEffects() override;
    /// The letter ranges of part-text effects, and an edit's caret and selection, are for the editor alone.
    void setEditorMarksShown(bool shown) override;

    void updateFromElement() override;
    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    bool isInteractiveArea(const QPointF& point) override;
    QCursor interactiveCursor(const QPointF& point) override;
    bool hasCustomContextMenu() const override;
    bool isAcceptable(const QKeyEvent& event) const override;
    void beginToSave() override;
    QPixmap grab() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QGraphicsItem* originalContentItem() const override;
    void onCurrentModeChanged(int previous, int current) override;
    void onGeometryChanged(const QRectF& now, const QRectF& before) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    bool isEditing() const;
    QRectF scrollBarStrip() const;

    ElementTextContentItem* m_content;
};
