#include "model/elements/element_factory_manager.h"

#include "model/elements/all_elements.h"

namespace ztc {

template <class... Kinds>
void ElementFactoryManager::RegisterKinds()
{
    (RegisterFactory(std::make_unique<ElementFactoryTmpl<Kinds>>()), ...);
}

ElementFactoryManager::ElementFactoryManager()
{
    RegisterKinds<ElementCircle, ElementCircleHint, ElementRect, ElementRectHint, ElementRoundRect,
                  ElementRoundRectHint, ElementTriangle, ElementArrow, ElementBidirectionalArrow, ElementStar>();
    RegisterKinds<ElementLine, ElementLineSegment, ElementOneArrowLine, ElementOneSegmentLine, ElementTwoArrowLine,
                  ElementTwoSegmentLine, ElementArc, ElementOneArrowArc, ElementTwoArrowArc, ElementBracket>();
    RegisterKinds<ElementText, ElementPic, ElementTable, ElementAudio, ElementVideo, ElementVideoSurface>();
    RegisterKinds<ElementGroup, ElementDynamicPanel, ElementWhiteBoard, ElementWordpad, ElementWidget>();
    RegisterKinds<ElementChoiceExercise, ElementBlankFillingExercise, ElementSummaryControl, ElementOralControl>();
    RegisterKinds<ElementInputText, ElementRadioButton, ElementCheckBox>();
}

void ElementFactoryManager::RegisterFactory(std::unique_ptr<ElementFactory>&& factory)
{
    if (!factory)
        return;
    const std::string typeName = factory->GetTypeName();
    m_factories.try_emplace(typeName, std::move(factory));
}

void ElementFactoryManager::DeRegisterFactory(const ElementFactory* factory)
{
    if (factory)
        m_factories.erase(factory->GetTypeName());
}

const ElementFactory* ElementFactoryManager::GetFactory(std::string_view typeName) const
{
    const auto entry = m_factories.find(typeName);
    return entry != m_factories.end() ? entry->second.get() : nullptr;
}

std::unique_ptr<Element> ElementFactoryManager::CreateElement(std::string_view typeName, int id) const
{
    const ElementFactory* factory = GetFactory(typeName);
    return factory ? factory->New(id) : nullptr;
}

Element* ElementFactoryManager::CreateElement(std::string_view typeName, int id, Element& parent) const
{
    return parent.AddChild(CreateElement(typeName, id));
}

} // namespace ztc
