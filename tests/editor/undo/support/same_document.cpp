/*
 * Turns a courseware into text from which the differences that undo may leave have been removed.
 * The document is serialised and parsed again, and tables are dropped and lists ranked and sorted
 * on that parsed copy, not on the courseware. The copy is then printed with a fixed indent, which
 * lets two documents be compared line by line.
 */
#include "tests/editor/undo/support/same_document.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace undo_test {

namespace {

// A missing attribute reads as 0, so such children sort before those with positive ids.
int intAttribute(const TiXmlElement& element, const char* name)
{
    int value = 0;
    element.QueryIntAttribute(name, &value);
    return value;
}

// Clones the children, because Clear() deletes the originals. Only elements are kept; text or
// comments between them are lost.
std::vector<std::unique_ptr<TiXmlElement>> takeChildren(TiXmlElement& parent)
{
    std::vector<std::unique_ptr<TiXmlElement>> children;
    for (const TiXmlElement* child = parent.FirstChildElement(); child; child = child->NextSiblingElement())
        children.emplace_back(static_cast<TiXmlElement*>(child->Clone()));
    parent.Clear();
    return children;
}

// InsertEndChild() adds a copy, so the vector still owns its clones and frees them.
void putBack(TiXmlElement& parent, const std::vector<std::unique_ptr<TiXmlElement>>& children)
{
    for (const auto& child : children)
        parent.InsertEndChild(*child);
}

void sortById(TiXmlElement& list)
{
    auto children = takeChildren(list);
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return intAttribute(*a, "id") < intAttribute(*b, "id"); });
    putBack(list, children);
}

/// Replaces each child's "index" by its rank among its siblings.
void rankIndexes(TiXmlElement& list)
{
    // Nodes stay where they are and only the attribute changes: 2, 5 and 9 become 0, 1 and 2.
    // Equal values rank in document order.
    std::vector<TiXmlElement*> children;
    for (TiXmlElement* child = list.FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (child->Attribute("index"))
            children.push_back(child);
    }
    std::stable_sort(children.begin(), children.end(), [](const TiXmlElement* a, const TiXmlElement* b) {
        return intAttribute(*a, "index") < intAttribute(*b, "index");
    });
    for (std::size_t rank = 0; rank < children.size(); ++rank)
        children[rank]->SetAttribute("index", static_cast<int>(rank));
}

void normalise(TiXmlElement& element)
{
    const char* name = element.Value();
    if (!std::strcmp(name, "slideLayers")) {
        // Ranked before sorting, so that ties are settled by the original order of the list.
        rankIndexes(element);
        sortById(element);
    } else if (!std::strcmp(name, "elements")) {
        // Not sorted, so the order of elements in the list still counts.
        rankIndexes(element);
    } else if (!std::strcmp(name, "effects") || !std::strcmp(name, "triggers") || !std::strcmp(name, "pages")) {
        // A chapter's pages are the page manager's, to which a page that comes back is appended.
        sortById(element);
    }
    // Goes down only after sorting, which replaces the children by copies.
    for (TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement())
        normalise(*child);
}

void removeChildren(TiXmlElement& parent, const char* name)
{
    while (TiXmlElement* child = parent.FirstChildElement(name))
        parent.RemoveChild(child);
}

} // namespace

QString sameDocument(Courseware& courseware)
{
    courseware.beginToSave();
    const QByteArray xml = courseware_util::toEditorXml(courseware).toUtf8();
    TiXmlDocument document;
    document.Parse(xml.constData(), nullptr, TIXML_ENCODING_UTF8);
    TiXmlElement* root = document.RootElement();
    // Text without this element is returned whole behind a prefix, so a failed comparison shows
    // what was written.
    TiXmlElement* model = root ? root->FirstChildElement("courseware") : nullptr;
    if (!model)
        return QStringLiteral("unreadable: ") + QString::fromUtf8(xml);
    // Only direct children of the courseware are removed; the same names deeper down are still
    // compared.
    removeChildren(*model, "resources");
    removeChildren(*model, "primaryResources");
    normalise(*model);

    TiXmlPrinter printer;
    printer.SetIndent("  ");
    document.Accept(&printer);
    return QString::fromUtf8(printer.CStr());
}

} // namespace undo_test
