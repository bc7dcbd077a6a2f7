#pragma once

#include "model/elements/choice_option.h"
#include "model/elements/element_exercise.h"
#include "model/owning_list.h"

#include <string>
#include <utility>

namespace ztc {

/// A question with options, of which one is correct. Option pointers stay valid until the option is removed, and
/// indexes out of range change nothing.
class ElementChoiceExercise final : public ElementKind<ElementChoiceExercise, ElementExercise>
{
public:
    static constexpr char kTypeName[] = "choiceQuestion";

    using ElementKind::ElementKind;
    /// The learner's choice is not copied.
    ElementChoiceExercise(const ElementChoiceExercise& other);

    const OwningList<ChoiceOption>& GetOptions() const { return m_options; }
    int GetOptionCount() const { return m_options.GetCount(); }
    ChoiceOption* GetOptionAt(int index) const { return m_options.GetAt(index); }
    ChoiceOption* GetOptionById(const std::string& id) const;
    /// The type of the first option, which all options are meant to share.
    ChoiceOptionType GetOptionType() const;
    /// The first of "0", "1", "2", ... that no option has as its id.
    std::string GenOptionId() const;

    /// Appends an empty option. `type` counts only for the first one; the others take the first one's type.
    ChoiceOption* AddOption(ChoiceOptionType type);
    /// Appends a copy, which gets a new id only when it has none.
    ChoiceOption* AddOption(const ChoiceOption& option);
    /// Inserts an empty option of the exercise's type; when there is none at `index`, appends one of `type`.
    ChoiceOption* InsertOption(int index, ChoiceOptionType type);
    /// Appends empty options of `type` or deletes options from the end.
    void SetOptionCount(ChoiceOptionType type, int count);
    void SwapOptions(int first, int second) { m_options.Swap(first, second); }
    void RemoveOptionAt(int index) { m_options.RemoveAt(index); }

    std::string GetOptionText(int index) const;
    void SetOptionText(int index, std::string text);
    void SetOptionRes(int index, std::string res);

    /// The option that the learner chose.
    const std::string& GetChoicedId() const { return m_choicedId; }
    void SetChoicedId(std::string id) { m_choicedId = std::move(id); }

    bool IsCompleted() const override;
    void CollectResources(ResourceIdSet& ids, ResourceScope scope) const override;

private:
    ChoiceOption* NewOption(int index, ChoiceOptionType type);

    OwningList<ChoiceOption> m_options;
    std::string m_choicedId;
};

} // namespace ztc
