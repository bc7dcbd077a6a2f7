#include "parser/layer_xml.h"

#include "model/elements/element_choice_exercise.h"
#include "model/elements/element_white_board.h"
#include "parser/attribute_table.h"
#include "parser/drag_drop_xml.h"
#include "parser/element_xml.h"
#include "parser/trigger_xml.h"

#include <algorithm>

namespace ztcparser {
namespace {

using ztc::Layer;

constexpr const char* kChoiceQuestion = ztc::ElementChoiceExercise::kTypeName;
constexpr int kWhiteboardZValue = 10000;

constexpr AttributeTable kEditingState{
    Attr("name", &Layer::GetName, &Layer::SetName),
    Attr("color", &Layer::GetColor, &Layer::SetColor),
    Attr("sceneVisible", &Layer::IsSceneVisible, &Layer::SetSceneVisible),
    Attr("expanded", &Layer::IsExpanded, &Layer::SetExpanded),
};

constexpr AttributeTable kLayer{
    Attr("id", &Layer::GetId, &Layer::SetId),
    Attr("index", &Layer::GetIndex, &Layer::SetIndex),
    Attr("visible", &Layer::IsVisible, &Layer::SetVisible),
    Attr("isBaseLayer", &Layer::IsBaseLayer, &Layer::SetBaseLayer, true),
    Attr("penetrable", &Layer::IsPenetrable, &Layer::SetPenetrable),
};

const ztc::Element* FindChoiceQuestion(const ztc::ElementList& elements)
{
    const auto question = std::find_if(elements.begin(), elements.end(), [](const ztc::Element* element) {
        return element->GetTypeName() == kChoiceQuestion;
    });
    return question == elements.end() ? nullptr : *question;
}

void CoverPage(ztc::Element& element, PageSize pageSize)
{
    ztc::PropertyLayout& layout = element.GetLayout();
    layout.x = 0;
    layout.y = 0;
    layout.width = pageSize.width;
    layout.height = pageSize.height;
}

void ReadElements(const TiXmlElement& list, ztc::ElementList& elements, const ReadContext& context, PageSize pageSize)
{
    DeserializeElementList(list, elements, context);
    for (ztc::Element* element : elements) {
        if (element->GetTypeName() == ztc::ElementWhiteBoard::kTypeName) {
            CoverPage(*element, pageSize);
            element->SetZValue(kWhiteboardZValue);
        }
    }
    elements.RepairZValues();
}

} // namespace

void WriteLayer(const Layer& layer, TiXmlElement& xml, Dialect dialect)
{
    if (dialect == Dialect::Editor)
        kEditingState.Write(xml, layer);
    kLayer.Write(xml, layer);

    if (const ztc::Element* question = FindChoiceQuestion(layer.GetElements())) {
        SerializeElement(*question, XmlUtility::AddChild(xml, kChoiceQuestion), dialect);
        return;
    }

    SerializeElementList(layer.GetElements(), XmlUtility::AddChild(xml, "elements"), dialect);
    WriteDragDropExercise(layer.GetExercise(), xml);
    // Stored files have the player form here in both dialects.
    if (!layer.IsBaseLayer())
        SerializeTriggerList(layer.GetTriggers(), xml, TriggerForm::Player);
}

void ReadLayer(const TiXmlElement& xml, Layer& layer, const ReadContext& context, PageSize pageSize)
{
    if (context.dialect == Dialect::Editor)
        kEditingState.Read(xml, layer);
    kLayer.Read(xml, layer);
    if (layer.IsBaseLayer()) {
        layer.SetSelected(true);
        layer.SetSceneVisible(true);
    }

    if (const TiXmlElement* stored = xml.FirstChildElement(kChoiceQuestion)) {
        if (auto question = ReadElement(*stored, context)) {
            CoverPage(*question, pageSize);
            layer.GetElements().AddElement(std::move(question));
        }
        return;
    }

    if (const TiXmlElement* list = xml.FirstChildElement("elements"))
        ReadElements(*list, layer.GetElements(), context, pageSize);
    ReadDragDropExercise(xml, layer.GetExercise());
    if (!layer.IsBaseLayer())
        DeserializeTriggerList(xml, layer.GetTriggers(), TriggerForm::Player, KeptTriggers::All);
}

} // namespace ztcparser
