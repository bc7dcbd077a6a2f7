/*
 * Turns elements into clipboard items, each with its page id, element id, type and XML, and reads
 * such items back from bytes through the shared block reader.
 */
#include "editor/undo/clipboard/element_mime_data.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"

#include <algorithm>

const QString ElementMimeData::kType = QStringLiteral("application/x.zt.velbor.element-list");

ElementMimeData::ElementMimeData(const QList<const Element*>& elements, bool cut)
{
    collectDocument(elements, [this, cut](const Element& element, QSet<int>& variableIds) {
        element_util::relatedVariables(element, variableIds);
        const Page* page = element.page();
        // An element without a page is recorded with page id 0.
        this->elements.append({page ? page->id() : 0, element.id(), element.type(), element_util::toXML(element, cut)});
    });
}

ElementMimeData::ElementMimeData(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    // The body is empty because readBlock does the work in the condition; the loop ends with the
    // data or at the first block that fails to read.
    while (!stream.atEnd() && readBlock(Block::Document, stream, elements)) {
    }
}

bool ElementMimeData::containsDynamicPanel() const
{
    return std::any_of(elements.cbegin(), elements.cend(), [](const ElementMimeItem& item) {
        // A group's item has the group's own type, so a panel nested in it shows only in the XML.
        return item.type == QLatin1String("dynamicPanel") || item.xml.contains(QLatin1String("<dynamicPanel"));
    });
}
