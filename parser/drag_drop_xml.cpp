/*
 * Stores a layer's exercise as its "dragDropExercise" child: tables carry the plain attributes,
 * and helpers add the id lists, questions and triggers nested below. Reading follows a fixed
 * order. The exercise's settings and id are settled first, because its triggers take the id as
 * owner and added questions take over its input settings. Each question's own input settings are
 * then read a second time to put them back.
 */
#include "parser/drag_drop_xml.h"

#include "parser/attribute_table.h"
#include "parser/trigger_xml.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace ztcparser {
namespace {

using Exercise = ztc::DragDropExercise;
using Question = Exercise::Question;

// A stored id below this is not taken to be unique.
constexpr int kLowestExerciseId = 100;

/// A fixed number of integers, separated by commas. Missing ones read as 0.
template <int Count>
struct Integers
{
    using Values = std::array<int, Count>;

    void Write(TiXmlElement& element, const char* name, const Values& values) const
    {
        XmlUtility::SetAttrChar(element, name, util::Join({values.begin(), values.end()}));
    }

    // Never answers nullopt, so a row with this codec falls back only when the attribute is
    // absent. For four integers, "5,6" gives 5, 6, 0, 0.
    std::optional<Values> Read(const char* text) const
    {
        std::vector<int> read;
        util::Split(text, read, Count, Count + 1);
        Values values;
        std::copy_n(read.begin(), Count, values.begin());
        return values;
    }
};

// skipPageAllowed and redoDisabled are true when absent. The other rows fall back to their type's
// zero value, except inputAlignment, which becomes Row.
constexpr AttributeTable kExercise{
    Attr("id", &Exercise::id),
    Attr("rejectError", &Exercise::rejectError),
    Attr("rejectOverflow", &Exercise::rejectOverflow),
    Attr("skipPageAllowed", &Exercise::skipPageAllowed, true),
    Attr("redoDisabled", &Exercise::redoDisabled, true),
    Attr("feedbackUniform", &Exercise::feedbackUniform),
    Attr("submitButton", &Exercise::submitButton),
    Attr("resetButton", &Exercise::resetButton),
    Attr("redoButton", &Exercise::redoButton),
    Attr("onSubmit", &Exercise::onSubmit),
    Attr("onReset", &Exercise::onReset),
    Attr("onRedo", &Exercise::onRedo),
    Attr("inputAlignment", &Exercise::inputAlignment, ztc::InputAlignment::Row),
    Attr("inputSorted", &Exercise::inputSorted),
};

// A table of its own because ReadQuestions applies these rows again after the questions are added.
// Here an absent alignment is None, not Row as for the exercise.
constexpr AttributeTable kQuestionInputs{
    Attr("inputSorted", &Question::inputSorted),
    Attr("inputAlignment", &Question::inputAlignment, ztc::InputAlignment::None),
};

// An absent padding or spacing keeps the values a new question starts with, where the plain
// default would set them to zeros.
constexpr AttributeTable kQuestion{
    Attr("id", &Question::id),
    kQuestionInputs,
    Attr("inputPadding", &Question::inputPadding).As(Integers<4>()).KeepWhenAbsent(),
    Attr("inputSpacing", &Question::inputSpacing).As(Integers<2>()).KeepWhenAbsent(),
    Attr("onSubmit", &Question::onSubmit),
};

// Separate from kQuestion because this id sits on a child element, not on the question itself.
constexpr AttributeTable kInputTarget{Attr("id", &Question::inputTarget)};

void WriteElementIds(const std::vector<int>& ids, TiXmlElement& parent)
{
    codec::IdList().Write(XmlUtility::AddChild(parent, "elements"), "ids", ids);
}

// Gives nullopt when the parent, its "elements" or the "ids" is absent, so that callers can leave
// their list as it is. The parent may be null, which lets them pass on a search result unchecked.
std::optional<std::vector<int>> ReadElementIds(const TiXmlElement* parent)
{
    const TiXmlElement* elements = parent ? parent->FirstChildElement("elements") : nullptr;
    const char* ids = elements ? elements->Attribute("ids") : nullptr;
    return ids ? codec::IdList().Read(ids) : std::nullopt;
}

void WriteCorrectInputs(const Question& question, TiXmlElement& xml)
{
    if (question.correctInputs.empty())
        return;

    TiXmlElement& sets = XmlUtility::AddChild(xml, "candidateCorrectInputs");
    // Counts the sets written, not their places in the vector: {1,2}, {}, {3} are stored with
    // index 1 and 2, and the empty set is dropped.
    int written = 0;
    for (const std::vector<int>& inputs : question.correctInputs) {
        if (inputs.empty())
            continue;
        TiXmlElement& set = XmlUtility::AddChild(sets, "correctInputs");
        XmlUtility::SetAttrInt(set, "index", ++written);
        WriteElementIds(inputs, set);
    }
}

void ReadCorrectInputs(const TiXmlElement& xml, Question& question)
{
    const auto readSet = [&question](const TiXmlElement* set) {
        if (auto inputs = ReadElementIds(set))
            question.correctInputs.push_back(std::move(*inputs));
    };

    // Two layouts are read: a list of sets, or a single set directly under the question. A list
    // that is present wins even when it holds no set. Sets keep their document order, as their
    // index is not read.
    if (const TiXmlElement* sets = xml.FirstChildElement("candidateCorrectInputs")) {
        for (const TiXmlElement& set : Children::StartingAt(sets, "correctInputs"))
            readSet(&set);
    } else {
        readSet(xml.FirstChildElement("correctInputs"));
    }
}

void WriteQuestion(const Question& question, int index, TiXmlElement& xml)
{
    XmlUtility::SetAttrInt(xml, "index", index);
    kQuestion.Write(xml, question);
    kInputTarget.WriteChild(xml, "inputTarget", question);
    WriteCorrectInputs(question, xml);
    SerializeTriggerList(question.triggers, xml, TriggerForm::Player);
}

Question ReadQuestion(const TiXmlElement& xml)
{
    Question question;
    kQuestion.Read(xml, question);
    // A question with no id, or with 0, takes its stored index, which counts from 0 in the
    // exercise: the third one gets 2.
    if (question.id == 0)
        question.id = XmlUtility::GetAttrInt(xml, "index");
    kInputTarget.ReadChild(xml, "inputTarget", question);
    ReadCorrectInputs(xml, question);
    DeserializeTriggerList(xml, question.triggers, TriggerForm::Player, KeptTriggers::All);
    return question;
}

void ReadQuestions(const TiXmlElement* list, Exercise& exercise)
{
    std::vector<Question> read;
    // Runs parallel to the questions read, so that each question can be matched with its element
    // after the vector has been moved away.
    std::vector<const TiXmlElement*> stored;
    for (const TiXmlElement& xml : Children::StartingAt(list, "question")) {
        read.push_back(ReadQuestion(xml));
        stored.push_back(&xml);
    }

    // The exercise may already hold questions, and the new ones are expected behind them: with two
    // present and three read, the settings go to positions 2, 3 and 4. Settings absent from an
    // element become None and unsorted there, not the exercise's.
    const size_t first = exercise.questions.size();
    exercise.AddQuestions(std::move(read));
    // Adding a question gives it the exercise's input settings, but a stored one has its own.
    for (size_t i = 0; i < stored.size(); ++i)
        kQuestionInputs.Read(*stored[i], exercise.questions.at(first + i));
}

} // namespace

void WriteDragDropExercise(const Exercise& exercise, TiXmlElement& layer)
{
    // Without questions nothing is stored, neither the exercise's settings nor its triggers.
    if (exercise.questions.empty())
        return;

    TiXmlElement& xml = kExercise.WriteChild(layer, "dragDropExercise", exercise);
    if (!exercise.candidateInputs.empty())
        WriteElementIds(exercise.candidateInputs, XmlUtility::AddChild(xml, "candidateInputs"));

    TiXmlElement& questions = XmlUtility::AddChild(xml, "questions");
    int index = 0;
    for (const Question& question : exercise.questions)
        WriteQuestion(question, index++, XmlUtility::AddChild(questions, "question"));
    SerializeTriggerList(exercise.triggers, xml, TriggerForm::Player);
}

void ReadDragDropExercise(const TiXmlElement& layer, Exercise& exercise)
{
    // A layer without the element leaves the exercise untouched.
    const TiXmlElement* xml = kExercise.ReadChild(layer, "dragDropExercise", exercise);
    if (!xml)
        return;

    // An absent id reads as 0 and is replaced, as 99 would be, while 100 is kept. This must come
    // before the triggers are given their owner.
    if (exercise.id < kLowestExerciseId)
        exercise.id = Exercise::GenUniqueId();
    exercise.triggers.SetOwnerId(exercise.id);
    // The table wrote both fields directly, so they are passed through their setters as well. This
    // precedes ReadQuestions, so that it cannot override the settings read there.
    exercise.SetInputAlignment(exercise.inputAlignment);
    exercise.SetInputSorted(exercise.inputSorted);

    // Candidates already in the exercise stay when the document stores no list.
    if (auto candidates = ReadElementIds(xml->FirstChildElement("candidateInputs")))
        exercise.candidateInputs = std::move(*candidates);
    ReadQuestions(xml->FirstChildElement("questions"), exercise);
    DeserializeTriggerList(*xml, exercise.triggers, TriggerForm::Player, KeptTriggers::All);
}

} // namespace ztcparser
