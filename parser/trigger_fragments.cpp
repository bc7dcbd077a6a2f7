/*
 * Turns one trigger, case or action into a small XML text and fills one from such a text, using
 * the serializers for whole documents. A trigger is itself the root element, whereas a case or an
 * action is read from the first child of a wrapper root, so those two readers go through
 * ParseWrapped.
 */
#include "parser/trigger_fragments.h"

#include "parser/trigger_xml.h"
#include "parser/triggers/action_xml.h"
#include "parser/xml_document.h"
#include "parser/xml_utility.h"

namespace ztcparser::util {
namespace {

/// The first element below the root; null when there is none or the text does not parse.
const TiXmlElement* ParseWrapped(std::string_view text, TiXmlDocument& document)
{
    // The element belongs to the document, which the caller must therefore keep alive while using
    // it.
    return ParseXml(text, document) ? document.RootElement()->FirstChildElement() : nullptr;
}

} // namespace

std::string ConvertTriggerToXml(const ztc::Trigger* trigger)
{
    if (!trigger)
        return {};
    TiXmlElement root("trigger");
    SerializeTrigger(*trigger, root, TriggerForm::Editor);
    return PrintXml(root);
}

void InitTriggerFromXml(ztc::Trigger* trigger, std::string_view text)
{
    TiXmlDocument document;
    if (!trigger || !ParseXml(text, document))
        return;
    DeserializeTrigger(*document.RootElement(), *trigger, TriggerForm::Editor);
    // Comes last because the text carries the id of the trigger it was made from; keeping that
    // would give two triggers the same id.
    trigger->SetId(ztc::Trigger::GetNewId());
}

std::string ConvertTriggerCaseToXml(const ztc::TriggerCase* triggerCase)
{
    if (!triggerCase)
        return {};
    TiXmlElement root("triggerCase");
    SerializeTriggerCase(*triggerCase, XmlUtility::AddChild(root, "case"), TriggerForm::Editor);
    return PrintXml(root);
}

void InitTriggerCaseFromXml(ztc::TriggerCase* triggerCase, std::string_view text)
{
    TiXmlDocument document;
    // The element's name is not checked: whatever stands first below the root is read as a case.
    if (const TiXmlElement* element = triggerCase ? ParseWrapped(text, document) : nullptr)
        DeserializeTriggerCase(*element, *triggerCase, TriggerForm::Editor);
}

std::string ConvertTriggerActionToXml(const ztc::TriggerAction* action)
{
    if (!action)
        return {};
    TiXmlElement root("triggerAction");
    SerializeLoneAction(*action, root);
    return PrintXml(root);
}

void InitTriggerActionFromXml(ztc::TriggerAction* action, std::string_view text)
{
    TiXmlDocument document;
    if (const TiXmlElement* element = action ? ParseWrapped(text, document) : nullptr)
        DeserializeActionDetails(*element, *action, TriggerForm::Player);
}

} // namespace ztcparser::util
