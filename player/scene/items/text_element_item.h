#pragma once

#include "player/scene/element_item.h"

#include <QObject>

namespace ztcp {

class TextContentItem;
class TextEdit;

/// A box of rich text. While it shows a state it has no edit, and its text operations do nothing.
class TextElementItem : public QObject, public ElementItem
{
    Q_OBJECT

public:
    static inline const QString kType = QStringLiteral("text");

    TextElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    /// Null while a state shows. Each return from a state makes a new edit, so do not keep it.
    TextEdit* edit() const;
    void setUserName(const QString& name);
    /// See TextContentItem.
    void resetHtml(const QString& html);
    void updateCurrentContent();

    QRectF boundingRect() const override;

signals:
    /// The learner has finished selecting; an empty text says that the selection is gone. The rectangles are in the
    /// scene: the characters at both ends, and the line of the first.
    void selectionChanged(const QString& text, const QRectF& start, const QRectF& end, const QRectF& line_rect);

protected:
    ContentItem* originalContentItem() const override;
    ContentItem* createOriginalContentItem() override;
    void destoryOriginalContentItem() override;

private:
    void onSelectionChanged() { m_selectionChanged = true; }
    void onSelectCompleted();

    QString m_userName;
    TextContentItem* m_content = nullptr;
    bool m_selectionChanged = false;
};

} // namespace ztcp
