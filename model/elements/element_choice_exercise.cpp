#include "model/elements/element_choice_exercise.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace ztc {

namespace {

bool IsAuthored(const ChoiceOption* option)
{
    if (option->IsMedia())
        return option->HasRes();
    return option->GetType() != ChoiceOptionType::Text || !option->GetText().empty();
}

} // namespace

ElementChoiceExercise::ElementChoiceExercise(const ElementChoiceExercise& other)
    : ElementKind(other)
{
    for (const ChoiceOption* option : other.m_options)
        AddOption(*option);
}

ChoiceOption* ElementChoiceExercise::GetOptionById(const std::string& id) const
{
    return m_options.Find([&id](const ChoiceOption& option) { return option.GetId() == id; });
}

ChoiceOptionType ElementChoiceExercise::GetOptionType() const
{
    return m_options.IsEmpty() ? ChoiceOptionType::None : GetOptionAt(0)->GetType();
}

std::string ElementChoiceExercise::GenOptionId() const
{
    std::unordered_set<std::string_view> taken;
    for (const ChoiceOption* option : m_options)
        taken.insert(option->GetId());
    int number = 0;
    while (taken.count(std::to_string(number)))
        ++number;
    return std::to_string(number);
}

ChoiceOption* ElementChoiceExercise::NewOption(int index, ChoiceOptionType type)
{
    return m_options.Insert(index, std::make_unique<ChoiceOption>(type, GenOptionId()));
}

ChoiceOption* ElementChoiceExercise::AddOption(ChoiceOptionType type)
{
    return NewOption(GetOptionCount(), m_options.IsEmpty() ? type : GetOptionType());
}

ChoiceOption* ElementChoiceExercise::AddOption(const ChoiceOption& option)
{
    auto copy = std::make_unique<ChoiceOption>(option);
    if (copy->GetId().empty())
        copy->SetId(GenOptionId());
    return m_options.Add(std::move(copy));
}

ChoiceOption* ElementChoiceExercise::InsertOption(int index, ChoiceOptionType type)
{
    return NewOption(index, GetOptionAt(index) ? GetOptionType() : type);
}

void ElementChoiceExercise::SetOptionCount(ChoiceOptionType type, int count)
{
    while (GetOptionCount() < count)
        NewOption(GetOptionCount(), type);
    while (GetOptionCount() > std::max(count, 0))
        RemoveOptionAt(GetOptionCount() - 1);
}

std::string ElementChoiceExercise::GetOptionText(int index) const
{
    const ChoiceOption* option = GetOptionAt(index);
    return option ? option->GetText() : std::string();
}

void ElementChoiceExercise::SetOptionText(int index, std::string text)
{
    if (ChoiceOption* option = GetOptionAt(index))
        option->SetText(std::move(text));
}

void ElementChoiceExercise::SetOptionRes(int index, std::string res)
{
    if (ChoiceOption* option = GetOptionAt(index))
        option->SetRes(std::move(res));
}

bool ElementChoiceExercise::IsCompleted() const
{
    if (GetContent().empty() || GetAnswer().empty())
        return false;
    if ((IsContentAudioResEnabled() && !HasContentAudio()) || (IsContentImageResEnabled() && !HasContentImage()))
        return false;
    return std::all_of(m_options.begin(), m_options.end(), IsAuthored);
}

void ElementChoiceExercise::CollectResources(ResourceIdSet& ids, ResourceScope scope) const
{
    ElementExercise::CollectResources(ids, scope);
    for (const ChoiceOption* option : m_options) {
        if (option->IsMedia())
            ids.insert(option->GetRes());
    }
}

} // namespace ztc
