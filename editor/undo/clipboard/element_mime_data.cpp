#include "editor/undo/clipboard/element_mime_data.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"

#include <algorithm>

const QString ElementMimeData::kType = QStringLiteral("application/x.zt.velbor.element-list");

ElementMimeData::ElementMimeData(const QList<Element*>& elements, bool cut)
{
    if (elements.isEmpty())
        return;
    const Courseware* courseware = elements.first()->courseware();
    if (courseware)
        coursewareId = courseware->id();
    std::set<std::string> resourceIds;
    QSet<int> variableIds;
    for (const Element* element : elements) {
        element->model()->GetResourceList(resourceIds);
        element_util::relatedVariables(*element, variableIds);
        addPagesOfPanels(element->relatedPages(), resourceIds);
        const Page* page = element->page();
        this->elements.append(
            {page ? page->id() : 0, element->id(), element->type(), element_util::toXML(*element, cut)});
    }
    addRelatedDependencies(courseware, resourceIds, variableIds);
}

ElementMimeData::ElementMimeData(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    while (!stream.atEnd() && readBlock(Block::Document, stream, elements)) {
    }
}

bool ElementMimeData::containsDynamicPanel() const
{
    return std::any_of(elements.cbegin(), elements.cend(), [](const ElementMimeItem& item) {
        return item.type == QLatin1String("dynamicPanel") || item.xml.contains(QLatin1String("<dynamicPanel"));
    });
}
