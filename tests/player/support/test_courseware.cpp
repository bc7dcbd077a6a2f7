/*
 * Builds a courseware in the model and publishes it as the XML and the files that the player
 * loads. xml() serializes a clone and then walks the result beside the model, to add what the
 * serialized form lacks. Resources are listed in the model and their bytes kept under the same
 * file name, which is where writeFiles() puts them.
 */
#include "tests/player/support/test_courseware.h"

#include "parser/player_parser.h"
#include "parser/xml_document.h"
#include "parser/xml_utility.h"
#include "tests/support/files.h"

#include <QBuffer>
#include <QImage>

namespace player_test {

namespace {

using ztcparser::XmlUtility;

/// Completes the XML of the elements below `xml`, which is or holds the layers of `page`.
void addReadOnlyContent(TiXmlElement& xml, const ztc::Page& page)
{
    const int id = XmlUtility::GetAttrInt(xml, "id");
    const std::string_view tag = xml.Value();
    if (tag == ztc::ElementWidget::kTypeName) {
        if (const ztc::Element* widget = page.GetElementById(id, true))
            XmlUtility::SetAttrBoolean(xml, "canSkip", !widget->As<ztc::ElementWidget>()->GetInteracted());
    } else if (TiXmlElement* list = tag == "slideLayer" ? xml.FirstChildElement("elements") : nullptr) {
        // Boards already in the list go first, so that those of the model stand there once. The
        // search starts anew each time, because the node just found has been deleted.
        while (TiXmlElement* empty = list->FirstChildElement(ztc::ElementWhiteBoard::kTypeName))
            list->RemoveChild(empty);
        for (const ztc::Element* element : page.GetLayerById(id)->GetElements()) {
            if (const auto* board = element->As<ztc::ElementWhiteBoard>()) {
                TiXmlElement& added = XmlUtility::AddChild(*list, ztc::ElementWhiteBoard::kTypeName);
                XmlUtility::SetAttrInt(added, "id", board->GetId());
                XmlUtility::SetAttrChar(added, "res", board->GetResId());
                XmlUtility::SetAttrBoolean(added, "visible", true);
                XmlUtility::AddChild(added, "style");
            }
        }
    }
    for (TiXmlElement* child = xml.FirstChildElement(); child; child = child->NextSiblingElement())
        addReadOnlyContent(*child, page);
}

void addReadOnlyContent(TiXmlElement& xml, const ztc::PageManager& pages)
{
    // A node with slide layers is taken for a page, and its id must be known to the page manager.
    // Other nodes are searched further down.
    if (TiXmlElement* layers = xml.FirstChildElement("slideLayers"))
        return addReadOnlyContent(*layers, *pages.FindPage(XmlUtility::GetAttrInt(xml, "id")));
    for (TiXmlElement* child = xml.FirstChildElement(); child; child = child->NextSiblingElement())
        addReadOnlyContent(*child, pages);
}

} // namespace

TestCourseware::TestCourseware()
{
    m_model.SetId("1001");
    addStory().SetStart(true);
}

ztc::Page& TestCourseware::addPage(qint64 durationMs, int id)
{
    // Read before the page is added: after two pages of 60000 ms the third runs from 120000 to
    // 180000.
    const qint64 start = story().GetDuration();
    ztc::Page& page = builder::AddPage(story(), id);
    page.SetNumber(story().GetPageCount());
    page.SetBackgroundColor("#ffffff");
    story().SetPageTime(story().GetPageCount() - 1, start, start + durationMs);
    return page;
}

ztc::Layer& TestCourseware::addLayer(ztc::Page& page, bool visible)
{
    ztc::Layer& layer = *page.NewLayer(page.GetLayerCount(), 0);
    layer.SetVisible(visible);
    return layer;
}

ztc::ElementList& TestCourseware::addState(ztc::Element& element, const std::string& name)
{
    // Asked before the state is added, as the list is not empty afterwards.
    if (element.GetStates().IsEmpty())
        element.SetDefaultStateName(name);
    ztc::State& state = *element.GetStates().AddByName(name);
    state.SetParentElementId(element.GetId());
    return state.GetElements();
}

std::string TestCourseware::addResource(const std::string& id, const std::string& extension, const QByteArray& bytes)
{
    const std::string fileName = id + "." + extension;
    m_model.GetResources().Add(id, extension, id, fileName, bytes.size(), {}, "normalPage",
                               ztc::ResourceLocation::Local);
    m_files.insert(QString::fromStdString(fileName), bytes);
    return id;
}

std::string TestCourseware::addPictureResource(const QColor& color)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    QBuffer png;
    image.save(&png, "PNG");
    // The id comes from the colour with its alpha and without the leading #, so opaque red gives
    // "pictureffff0000" and the same colour gives the same file name.
    return addResource("picture" + color.name(QColor::HexArgb).mid(1).toStdString(), "png", png.data());
}

void TestCourseware::writeFiles(const QString& dir) const
{
    for (auto file = m_files.begin(); file != m_files.end(); ++file)
        test_support::writeFile((dir + '/' + file.key()).toStdString(), file->toStdString());
}

QString TestCourseware::xml() const
{
    // The narration goes into a clone, so the model stays as the test built it and xml() can be
    // called again after changes.
    const std::unique_ptr<ztc::Courseware> published = m_model.Clone(false);
    for (ztc::Story* story : published->GetStories()) {
        if (m_clocked && story->GetPrimaryMedias().IsEmpty()) {
            // The narration spans the story from 0 to its duration. No bytes are added for it, so
            // writeFiles() writes no such file.
            const std::string id = "narration" + std::to_string(story->GetId());
            story->AddPrimaryMedia(id, id, {}, {}, "mp3", 0, story->GetDuration());
        }
    }
    TiXmlDocument document;
    ztcparser::PlayerParser::SerializeCourseware(document, *published);
    addReadOnlyContent(*document.RootElement(), published->GetPageManager());
    return QString::fromStdString(ztcparser::PrintXml(document));
}

void TestCourseware::place(ztc::Element& element, const QRect& rect)
{
    ztc::PropertyLayout& layout = element.GetLayout();
    layout.x = rect.x();
    layout.y = rect.y();
    layout.width = rect.width();
    layout.height = rect.height();
    // The counter runs through the whole courseware, not per page, so the order of the add calls
    // alone decides what lies on top.
    element.SetZValue(m_nextZValue++);
}

} // namespace player_test
