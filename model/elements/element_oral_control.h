#pragma once

#include "model/elements/element_kind.h"
#include "model/properties/property_oral.h"

#include <string>

namespace ztc {

/// A text that the learner reads aloud for evaluation. The text is typed for it or taken from another element.
class ElementOralControl final : public ElementKind<ElementOralControl>
{
public:
    static constexpr char kTypeName[] = "oralControl";

    explicit ElementOralControl(int id = 0);

    /// The typed text.
    const std::string& GetText() const { return Oral().text; }
    /// The text to be read: the referenced element's or the typed one.
    const std::string& GetReferenceText() const { return Oral().GetCurrentText(); }
    /// Stores the typed text and drops the reference to another element.
    void SetReferenceText(const std::string& text) { Oral().UseTypedText(text); }
    /// Refers to another element and its text; the typed text stays.
    void SetReferenceRef(int elementId, const std::string& text, bool useRef);
    int GetReferenceRef() const { return Oral().referenceId; }
    bool IsReferenceUseRef() const { return Oral().useReference; }

    bool GetShowReference() const { return Oral().showReference; }
    void SetShowReference(bool show) { Oral().showReference = show; }
    bool GetShowPronunciation() const { return Oral().showPronunciation; }
    void SetShowPronunciation(bool show) { Oral().showPronunciation = show; }
    bool IsAutoShowResult() const { return Oral().autoShowResult; }
    void SetAutoShowResult(bool show) { Oral().autoShowResult = show; }
    double GetCriteria() const { return Oral().criteria; }
    void SetCriteria(double criteria) { Oral().criteria = criteria; }

    /// See `PropertyOral` for the pronunciations. They count as resources only while they are shown.
    const std::string& GetSystemPronunciationRes() const { return Oral().GetPronunciationRes(); }
    void SetSystemPronunciationRes(const std::string& text, const std::string& resId);
    bool IsCustomPronunciation() const { return Oral().IsCustomPronunciation(); }
    const std::string& GetCustomPronunciationRes() const { return Oral().GetCustomPronunciationRes(); }
    const std::string& GetCustomPronunciationFileName() const { return Oral().GetCustomPronunciationFileName(); }
    void SetCustomPronunciationRes(const std::string& text, const std::string& resId, const std::string& fileName);
    bool NeedRequestPronunciationRes() const { return Oral().NeedRequestPronunciationRes(); }

    void CollectResources(ResourceIdSet& ids, ResourceScope scope) const override;

private:
    PropertyOral& Oral() const { return *GetProperty<PropertyOral>(); }
};

} // namespace ztc
