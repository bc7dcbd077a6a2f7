/*
 * Owns the path from the learner's selecting to one signal for the page. While the selection
 * changes, the edit's signal only raises a flag; the release of the mouse then lowers it and emits
 * the finished selection. Text operations pass through to the content and do nothing while there
 * is none, but the user name is remembered for the next content.
 */
#include "player/scene/items/text_element_item.h"

#include "player/core/runtime/element.h"
#include "player/scene/items/content/text_content_item.h"
#include "player/scene/text_edit.h"

#include <utility>

namespace ztcp {

TextElementItem::TextElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
{}

TextEdit* TextElementItem::edit() const
{
    return m_content ? m_content->edit() : nullptr;
}

void TextElementItem::setUserName(const QString& name)
{
    m_userName = name;
    if (m_content)
        m_content->setUserName(name);
}

void TextElementItem::resetHtml(const QString& html)
{
    m_selectionChanged = false;
    if (m_content)
        m_content->resetHtml(html);
}

void TextElementItem::updateCurrentContent()
{
    m_selectionChanged = false;
    if (m_content)
        m_content->updateCurrentContent();
}

QRectF TextElementItem::boundingRect() const
{
    // The area that Qt repaints for the item is wider by 2 on each side: 100 by 40 becomes 104 by
    // 44.
    constexpr double kMargin = 2;
    return ElementItem::boundingRect().adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

ContentItem* TextElementItem::originalContentItem() const
{
    return m_content;
}

ContentItem* TextElementItem::createOriginalContentItem()
{
    if (m_content)
        return m_content;

    m_content = new TextContentItem(this);
    m_content->setUserName(m_userName);
    // An element in a state reports no selections, so nothing is connected for it.
    if (!element()->inState()) {
        connect(edit(), &TextEdit::selectionChanged, this, &TextElementItem::onSelectionChanged);
        connect(edit(), &TextEdit::mouseReleased, this, &TextElementItem::onSelectCompleted);
    }
    return m_content;
}

void TextElementItem::destoryOriginalContentItem()
{
    if (m_content)
        edit()->disconnect(this);
    // A pending change belongs to the edit that goes; a release in the next edit must not report
    // it.
    m_selectionChanged = false;
    dropContent(std::exchange(m_content, nullptr));
}

void TextElementItem::onSelectCompleted()
{
    // A release without a change of the selection since the last report emits nothing.
    if (!std::exchange(m_selectionChanged, false))
        return;

    const QTextCursor cursor = edit()->textCursor();
    QRectF start;
    QRectF end;
    QRectF line;
    // When the selection is gone, the text and all three rectangles go out empty.
    if (cursor.hasSelection()) {
        start = m_content->characterSceneRect(cursor.selectionStart(), &line);
        end = m_content->characterSceneRect(cursor.selectionEnd(), nullptr);
    }
    emit selectionChanged(cursor.selectedText(), start, end, line);
}

} // namespace ztcp
