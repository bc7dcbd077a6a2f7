/*
 * Turns a choice question and its options into tags and back. Writing puts the question
 * attributes, the content, an enabled image or audio and the solution first, then an "options" tag
 * with one "option" per answer. Reading takes the same steps in the same order and adds to the
 * options that the question already holds. Both directions share the attribute tables below, so a
 * name or codec changed there changes for both.
 */
#include "parser/elements/choice_xml.h"

#include "parser/attribute_table.h"

#include <string>
#include <unordered_set>

namespace ztcparser {

using namespace ztc;

namespace {

constexpr char kTextTag[] = "text";
constexpr char kImageTag[] = "image";
constexpr char kAudioTag[] = "audio";

constexpr AttributeTable kQuestion{
    Attr("questionId", &ElementExercise::GetQuestionId, &ElementExercise::SetQuestionId),
    Attr("langs", &ElementExercise::GetLangs, &ElementExercise::SetLangs),
};

constexpr AttributeTable kImage{
    Attr("res", &ElementExercise::GetContentImageRes, &ElementExercise::SetContentImageRes),
    Attr("enabled", &ElementExercise::IsContentImageResEnabled, &ElementExercise::SetContentImageResEnabled)
        .As(codec::NumberedBoolean()),
};

constexpr AttributeTable kAudio{
    Attr("res", &ElementExercise::GetContentAudioRes, &ElementExercise::SetContentAudioRes),
    Attr("enabled", &ElementExercise::IsContentAudioResEnabled, &ElementExercise::SetContentAudioResEnabled)
        .As(codec::NumberedBoolean()),
};

constexpr AttributeTable kOptions{
    Attr("isRandom", &ElementExercise::GetRandom, &ElementExercise::SetRandom).As(codec::Flag()),
    Attr("answerId", &ElementExercise::GetAnswer, &ElementExercise::SetAnswer),
};

constexpr auto kOptionId = Attr("id", &ChoiceOption::GetId, &ChoiceOption::SetId);
constexpr AttributeTable kOptionMedia{Attr("res", &ChoiceOption::GetRes, &ChoiceOption::SetRes)};

void WriteExercise(const ElementExercise& exercise, TiXmlElement& xml)
{
    kQuestion.Write(xml, exercise);
    XmlUtility::SetChildNode(xml, kTextTag, exercise.GetContent(), true);
    // A disabled image or audio gets no tag at all, so its resource is not stored either.
    if (exercise.IsContentImageResEnabled())
        kImage.WriteChild(xml, kImageTag, exercise);
    if (exercise.IsContentAudioResEnabled())
        kAudio.WriteChild(xml, kAudioTag, exercise);
    XmlUtility::SetChildNode(xml, "solution", exercise.GetSolution(), true);
}

void ReadExercise(const TiXmlElement& xml, ElementExercise& exercise)
{
    kQuestion.Read(xml, exercise);
    exercise.SetContent(XmlUtility::GetChildNodeChar(xml, kTextTag));
    kImage.ReadChild(xml, kImageTag, exercise);
    kAudio.ReadChild(xml, kAudioTag, exercise);
    exercise.SetSolution(XmlUtility::GetChildNodeChar(xml, "solution"));
}

void ReadOptions(const TiXmlElement* options, ElementChoiceExercise& question)
{
    // Missing ids are handed out here, because the question would search all its options for each of them.
    std::unordered_set<std::string> ids;
    for (const ChoiceOption* option : question.GetOptions())
        ids.insert(option->GetId());
    int lowestFreeId = 0;

    for (const TiXmlElement& xml : Children(options)) {
        ChoiceOption option;
        DeserializeChoiceOption(xml, option);
        if (option.GetId().empty()) {
            // Ids that the question held before count as taken, and the counter keeps its place
            // between options. With "0" and "2" taken, two options without ids get "1" and then
            // "3".
            while (ids.count(std::to_string(lowestFreeId)))
                ++lowestFreeId;
            option.SetId(std::to_string(lowestFreeId));
        }
        // The id is taken from the option that AddOption() returns, not from the local one, so
        // that the set holds the id that the question really uses.
        ids.insert(question.AddOption(option)->GetId());
    }
}

} // namespace

void SerializeChoiceQuestion(const ElementChoiceExercise& question, TiXmlElement& xml)
{
    WriteExercise(question, xml);
    TiXmlElement& options = kOptions.WriteChild(xml, "options", question);
    for (const ChoiceOption* option : question.GetOptions())
        SerializeChoiceOption(*option, XmlUtility::AddChild(options, "option"));
}

void DeserializeChoiceQuestion(const TiXmlElement& xml, ElementChoiceExercise& question)
{
    ReadExercise(xml, question);
    ReadOptions(kOptions.ReadChild(xml, "options", question), question);
}

void SerializeChoiceOption(const ChoiceOption& option, TiXmlElement& xml)
{
    kOptionId.Write(xml, option);
    const ChoiceOptionType type = option.GetType();
    // An image option's text is not written, which matches DeserializeChoiceOption(): it reads no
    // text for an image.
    if (type == ChoiceOptionType::Text || type == ChoiceOptionType::Audio)
        XmlUtility::SetChildNode(xml, kTextTag, option.GetText(), true);
    if (option.IsMedia())
        kOptionMedia.WriteChild(xml, type == ChoiceOptionType::Audio ? kAudioTag : kImageTag, option);
}

void DeserializeChoiceOption(const TiXmlElement& xml, ChoiceOption& option)
{
    kOptionId.Read(xml, option);
    // The first tag found decides: an option with both an audio and an image tag becomes an audio
    // option, and one with neither becomes a text option. The type has to be settled before the
    // text is read, because the test below depends on it.
    if (kOptionMedia.ReadChild(xml, kAudioTag, option))
        option.SetType(ChoiceOptionType::Audio);
    else if (kOptionMedia.ReadChild(xml, kImageTag, option))
        option.SetType(ChoiceOptionType::Image);
    else
        option.SetType(ChoiceOptionType::Text);

    if (option.GetType() != ChoiceOptionType::Image)
        option.SetText(XmlUtility::GetChildNodeChar(xml, kTextTag));
}

} // namespace ztcparser
