#pragma once

#include <string>
#include <utility>

namespace ztc {

/// What an option shows. `None` is the option type of an exercise that has no options.
enum class ChoiceOptionType { None = -1, Text = 0, Audio = 1, Image = 2 };

/// One option of a choice question.
class ChoiceOption
{
public:
    ChoiceOption() = default;
    ChoiceOption(ChoiceOptionType type, std::string id)
        : m_type(type)
        , m_id(std::move(id))
    {}

    ChoiceOptionType GetType() const { return m_type; }
    void SetType(ChoiceOptionType type) { m_type = type; }
    /// Whether the option is of a type that shows its resource.
    bool IsMedia() const { return m_type == ChoiceOptionType::Audio || m_type == ChoiceOptionType::Image; }

    /// Unique within the exercise.
    const std::string& GetId() const { return m_id; }
    void SetId(std::string id) { m_id = std::move(id); }

    /// The text of a text option, or the caption of an audio option.
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

    const std::string& GetRes() const { return m_res; }
    void SetRes(std::string res) { m_res = std::move(res); }
    bool HasRes() const { return !m_res.empty(); }

private:
    ChoiceOptionType m_type = ChoiceOptionType::Text;
    std::string m_id;
    std::string m_text;
    std::string m_res;
};

} // namespace ztc
