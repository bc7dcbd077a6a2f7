#pragma once

#include "model/elements/element_kind.h"

#include <string>
#include <utility>

namespace ztc {

/// What all question kinds share: the question with its optional audio and picture, the answer and the solution.
class ElementExercise : public Element
{
public:
    const std::string& GetQuestionId() const { return m_questionId; }
    void SetQuestionId(std::string id) { m_questionId = std::move(id); }
    const std::string& GetLangs() const { return m_langs; }
    void SetLangs(std::string langs) { m_langs = std::move(langs); }
    /// The question text.
    const std::string& GetContent() const { return m_content; }
    void SetContent(std::string content) { m_content = std::move(content); }
    /// For a choice question, the id of the correct option.
    const std::string& GetAnswer() const { return m_answer; }
    void SetAnswer(std::string answer) { m_answer = std::move(answer); }
    /// The explanation shown with the result.
    const std::string& GetSolution() const { return m_solution; }
    void SetSolution(std::string solution) { m_solution = std::move(solution); }
    /// Whether the options are shown in random order.
    bool GetRandom() const { return m_random; }
    void SetRandom(bool random) { m_random = random; }

    /// The audio and the picture count as resources only while they are enabled.
    const std::string& GetContentAudioRes() const { return m_audioRes; }
    void SetContentAudioRes(std::string resId) { m_audioRes = std::move(resId); }
    bool IsContentAudioResEnabled() const { return m_audioEnabled; }
    void SetContentAudioResEnabled(bool enabled) { m_audioEnabled = enabled; }
    bool HasContentAudio() const { return !m_audioRes.empty(); }

    const std::string& GetContentImageRes() const { return m_imageRes; }
    void SetContentImageRes(std::string resId) { m_imageRes = std::move(resId); }
    bool IsContentImageResEnabled() const { return m_imageEnabled; }
    void SetContentImageResEnabled(bool enabled) { m_imageEnabled = enabled; }
    bool HasContentImage() const { return !m_imageRes.empty(); }

    /// Whether the question is fully authored.
    virtual bool IsCompleted() const { return false; }

    void CollectResources(ResourceIdSet& ids, ResourceScope scope) const override;

protected:
    ElementExercise(std::string typeName, int id)
        : Element(std::move(typeName), id)
    {}

private:
    std::string m_questionId;
    std::string m_langs;
    std::string m_content;
    std::string m_audioRes;
    std::string m_imageRes;
    std::string m_answer;
    std::string m_solution;
    bool m_audioEnabled = false;
    bool m_imageEnabled = false;
    bool m_random = false;
};

/// A fill-in-the-blanks question. It has nothing of its own, and its content is not saved.
class ElementBlankFillingExercise final : public ElementKind<ElementBlankFillingExercise, ElementExercise>
{
public:
    static constexpr char kTypeName[] = "blankFilling";
    using ElementKind::ElementKind;
};

} // namespace ztc
