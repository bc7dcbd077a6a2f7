/*
 * Keeps the read-aloud settings in one `PropertyOral` record, which the constructor adds and
 * `Oral()` returns. The setters forward to it, and `CollectResources` reads the pronunciation ids
 * back from it.
 */
#include "model/elements/element_oral_control.h"

namespace ztc {

ElementOralControl::ElementOralControl(int id)
    : ElementKind(id)
{
    AddProperty(std::make_unique<PropertyOral>());
}

void ElementOralControl::SetReferenceRef(int elementId, const std::string& text, bool useRef)
{
    PropertyOral& oral = Oral();
    oral.referenceId = elementId;
    oral.referenceText = text;
    // Stored as given: with false, the id and the text are still kept.
    oral.useReference = useRef;
}

void ElementOralControl::SetSystemPronunciationRes(const std::string& text, const std::string& resId)
{
    Oral().SetPronunciationRes(text, resId);
}

void ElementOralControl::SetCustomPronunciationRes(const std::string& text, const std::string& resId,
                                                   const std::string& fileName)
{
    Oral().SetCustomPronunciationRes(text, resId, fileName);
}

void ElementOralControl::CollectResources(ResourceIdSet& ids, ResourceScope scope) const
{
    Element::CollectResources(ids, scope);
    // Hidden pronunciations add nothing, but the ids collected by `Element` stay in the set.
    if (!GetShowPronunciation())
        return;
    // `Needed` takes just the pronunciation in use; another scope takes both the system and the
    // custom one.
    if (scope == ResourceScope::Needed) {
        AddResourceId(ids, Oral().GetActivePronunciationRes());
    } else {
        AddResourceId(ids, GetSystemPronunciationRes());
        AddResourceId(ids, GetCustomPronunciationRes());
    }
}

} // namespace ztc
