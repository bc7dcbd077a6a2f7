/*
 * Helpers over pages for display names, neighbours in a story, XML, id renumbering and trigger
 * operands. Neighbours are looked up in the story selected in the courseware, so a page used in
 * several stories has those of the selected one. The lookups that return an id give 0 when they
 * find nothing. Operands are repaired in two ways: repairTriggerOperands() deduces a type from the
 * operand's id and content, while repairExerciseOperands() overwrites the left operands of an
 * exercise's guards according to the owner of the triggers.
 */
#include "editor/document/pages/page_util.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/layer_util.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/triggers/trigger_util.h"
#include "model/constants.h"
#include "model/elements/drag_drop_exercise.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_action.h"
#include "model/triggers/trigger_case.h"
#include "model/triggers/trigger_condition.h"
#include "parser/fragments.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRegularExpression>

namespace {

using ztc::OperandType;

// Reserved ids that name a direction and not a page; fullPageTitle() answers them before it
// searches.
constexpr Id kNextPage = 9999;
constexpr Id kPreviousPage = -9999;
constexpr char kResult[] = "result";

const Story* currentStory(const Page& page)
{
    const Courseware* courseware = page.courseware();
    return courseware ? courseware->selectionModel()->currentStory() : nullptr;
}

Id modelPageIdAt(const Story& story, int index)
{
    const Page* page = story.findPageAt(index);
    return page ? page->id() : 0;
}

bool holdsExercise(const ztc::Page& page, Id id)
{
    for (const ztc::Layer* layer : page.GetLayers()) {
        const ztc::DragDropExercise& exercise = layer->GetExercise();
        // An exercise without questions counts as absent, even when its id matches.
        if (!exercise.questions.empty() && exercise.id == id)
            return true;
    }
    return false;
}

void repairOperand(const ztc::Page& page, ztc::Operand& operand, const char* what)
{
    const OperandType type = page_util::deduceOperandTargetType(page, operand);
    if (type == operand.type)
        return;
    // Logged before the assignment, while the operand still has its old type.
    qDebug() << what << "operand" << operand.id << "of type" << static_cast<int>(operand.type) << "becomes"
             << static_cast<int>(type);
    operand.type = type;
}

} // namespace

namespace page_util {

// Reserved ids come first, so they get a name even without a courseware. Any other id yields an
// empty title when no story holds the page.
QString fullPageTitle(const Courseware* courseware, Id pageId)
{
    if (pageId == kNextPage)
        return QCoreApplication::translate("Trigger", "Next Page");
    if (pageId == ztc::Constants::kActionCurPageId)
        return QCoreApplication::translate("Trigger", "Cur Page");
    if (pageId == kPreviousPage)
        return QCoreApplication::translate("Trigger", "Prev Page");
    QString title;
    if (!courseware)
        return title;
    for (int i = 0; i < courseware->storyCount(); ++i) {
        const Story* story = courseware->storyAt(i);
        // Both numbers count from 1: the third page of the second story, titled Intro, becomes
        // "2.3 Intro". The title is filled in last, so a "%1" inside it is not taken for a
        // placeholder.
        for (int j = 0; j < story->pageCount(); ++j) {
            const Page* page = story->findPageAt(j);
            if (!page || modelPageIdAt(*story, j) != pageId)
                continue;
            // A page in several stories is named after the last of them.
            title = QStringLiteral("%1.%2 %3").arg(i + 1).arg(j + 1).arg(page->title());
            // Ends the search of this story only; the later stories are still searched.
            break;
        }
    }
    return title;
}

Id storyIdByPage(const Courseware* courseware, Id pageId)
{
    if (!courseware)
        return 0;
    // The first story that holds the page wins, unlike in fullPageTitle(), where the last one
    // does.
    for (const Story* story : courseware->stories()) {
        if (story->findPage(pageId))
            return story->id();
    }
    return 0;
}

// 0 stands for a missing story, an empty one and a first entry without a page alike.
Id storyFirstPage(const Courseware* courseware, Id storyId)
{
    const Story* story = courseware ? courseware->storyById(storyId) : nullptr;
    if (!story || story->pageCount() == 0)
        return 0;
    const ztc::PageRef first = story->model()->GetPageAt(0);
    return first.page ? first.page->GetId() : 0;
}

bool canGotoPrevPage(const Page& page)
{
    const Courseware* courseware = page.courseware();
    if (!courseware || courseware->storyPageCount() < 2)
        return false;
    const Story* story = currentStory(page);
    return story && story->pageIndexById(page.id()) != 0;
}

bool canGotoNextPage(const Page& page)
{
    const Story* story = currentStory(page);
    if (!story || story->pageCount() <= 1)
        return false;
    return story->pageIndexById(page.id()) != story->pageCount() - 1;
}

Id prevPageId(const Page& page)
{
    const Story* story = currentStory(page);
    if (!story || story->pageCount() <= 1)
        return 0;
    const int index = story->pageIndexById(page.id());
    return index > 0 ? modelPageIdAt(*story, index - 1) : 0;
}

Id nextPageId(const Page& page)
{
    const Story* story = currentStory(page);
    if (!story || story->pageCount() <= 1)
        return 0;
    const int index = story->pageIndexById(page.id());
    // The lower bound matters, since an index of -1 would otherwise lead to the page at 0. In a
    // story of three pages, index 1 gives the page at 2, and index 2 gives 0.
    return index >= 0 && index < story->pageCount() - 1 ? modelPageIdAt(*story, index + 1) : 0;
}

QString toXml(const Page& page)
{
    return QString::fromStdString(ztcparser::util::ConvertPageToXml(*page.model()));
}

void relatedVariables(const Page& page, QSet<int>& ids)
{
    // A layer's own lists include its exercise's and questions' triggers.
    for (const Layer* layer : page.layers())
        layer_util::relatedVariables(*layer, ids);
    for (const ztc::Trigger* trigger : page.model()->GetTriggers())
        trigger_util::relatedVariables(*page.courseware(), *trigger, ids);
}

void mapNewVariableId(ztc::Page& page, const QHash<int, int>& ids, const QHash<QString, QString>& names)
{
    // Triggers inside layers are left to layer_util; only the page's own are mapped here.
    for (ztc::Layer* layer : page.GetLayers())
        layer_util::mapNewVariableId(*layer, ids, names);
    for (ztc::Trigger* trigger : page.GetTriggers())
        trigger_util::mapNewVariableId(*trigger, ids, names);
}

void mapNewPageId(QString& xml, const QHash<int, int>& pageIds)
{
    if (pageIds.isEmpty())
        return;
    // One pass, so that a new id that equals another old one is not replaced again.
    static const QRegularExpression reference(QStringLiteral("ref=\"(-?\\d+)\""));
    QString result;
    int last = 0;
    // With 1 to 2 and 2 to 3 in the map, ref="1" ref="2" becomes ref="2" ref="3", and not 3 twice.
    // `last` marks the end of the text already copied.
    QRegularExpressionMatchIterator matches = reference.globalMatch(xml);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        bool isNumber = false;
        const int id = match.captured(1).toInt(&isNumber);
        const auto found = pageIds.constFind(id);
        // Digits too large for an int make toInt() return 0, so without the flag they would be
        // taken for id 0. A skipped reference is copied unchanged with the next stretch of text.
        if (!isNumber || found == pageIds.constEnd())
            continue;
        result += xml.midRef(last, match.capturedStart() - last);
        result += QStringLiteral("ref=\"%1\"").arg(*found);
        last = match.capturedEnd();
    }
    // The text after the last replaced reference, or all of it when none was replaced.
    result += xml.midRef(last);
    xml = result;
}

bool isLayerId(const ztc::Page& page, Id id)
{
    return page.GetLayerById(id) != nullptr;
}

bool isExercise(const ztc::Page& page, Id id)
{
    return holdsExercise(page, id);
}

bool isElementId(const ztc::Page& page, Id id)
{
    return page.GetElementById(id, true) != nullptr;
}

ztc::OperandType deduceOperandTargetType(const ztc::Page& page, const ztc::Operand& operand)
{
    // Types 3 and 4 both ask this: the id must be that of an exercise with questions, and the
    // content must be `result`.
    const bool isExerciseResult = holdsExercise(page, operand.id) && operand.content == kResult;
    // The stored type narrows the choice, and the id, content or extra decides within it. Values
    // not listed keep their type.
    switch (static_cast<int>(operand.type)) {
    case 1:
        return isLayerId(page, operand.id) ? OperandType::LayerProperty : OperandType::ElementProperty;
    case 2:
        if (!isElementId(page, operand.id))
            return OperandType::Expression;
        // The id of an element is not enough: without content the operand becomes an expression.
        return operand.content.empty() ? OperandType::Expression : OperandType::ElementProperty;
    case 3:
        return isExerciseResult ? OperandType::ExerciseResult : OperandType::Expression;
    case 4:
        return isExerciseResult ? OperandType::ExerciseResult : OperandType::QuestionResult;
    case 5:
        if (!holdsExercise(page, operand.id))
            return OperandType::Boolean;
        // An extra of 0 or more is needed to tell which question is meant, as
        // repairExerciseOperands() puts the question's id there.
        return operand.content == kResult && operand.extra >= 0 ? OperandType::QuestionResult : OperandType::Boolean;
    case 6:
        // The comparison is with the exact text: 0 and 1 give Boolean, while 2 or 01 gives Number.
        return operand.content == "0" || operand.content == "1" ? OperandType::Boolean : OperandType::Number;
    case 7:
        // A double quote anywhere in the content makes it Text; a bare 12 gives Number.
        return operand.content.find('"') != std::string::npos ? OperandType::Text : OperandType::Number;
    case 8:
        return OperandType::Text;
    case 9:
        return OperandType::StateName;
    default:
        return operand.type;
    }
}

void repairTriggerOperands(const ztc::Page& page, const ztc::TriggerList& triggers)
{
    for (const ztc::Trigger* trigger : triggers) {
        for (ztc::TriggerCase* triggerCase : trigger->GetCases()) {
            // A case may have no guard. Of a guard, the direct subs are visited and both of their
            // sides repaired; of the actions, assignments alone carry operands to repair here.
            if (ztc::ExpressionCondition* guard = triggerCase->GetExpressionCondition()) {
                for (ztc::Expression* comparison : guard->expression.GetSubs()) {
                    repairOperand(page, comparison->lvalue, "Guard:");
                    repairOperand(page, comparison->rvalue, "Guard:");
                }
            }
            for (ztc::TriggerAction* action : triggerCase->GetActions()) {
                if (auto* assignment = action->As<ztc::AssignmentAction>()) {
                    repairOperand(page, assignment->lvalue, "Assignment:");
                    repairOperand(page, assignment->rvalue, "Assignment:");
                }
            }
        }
    }
}

void repairExerciseOperands(const ztc::Page* /*page*/, ztc::DragDropExercise& exercise)
{
    // `extra` is a pointer so that null can mean that the operand's own value stays, as it does
    // for the triggers of the exercise itself.
    const auto repair = [](const ztc::TriggerList& triggers, OperandType type, int id, const int* extra) {
        for (const ztc::Trigger* trigger : triggers) {
            for (ztc::TriggerCase* triggerCase : trigger->GetCases()) {
                ztc::ExpressionCondition* guard = triggerCase->GetExpressionCondition();
                if (!guard)
                    continue;
                for (ztc::Expression* comparison : guard->expression.GetSubs()) {
                    // The left side is set whatever it held before, while the right side of the
                    // comparison is left as it is.
                    comparison->lvalue.type = type;
                    comparison->lvalue.id = id;
                    if (extra)
                        comparison->lvalue.extra = *extra;
                }
            }
        }
    };
    repair(exercise.triggers, OperandType::ExerciseResult, exercise.id, nullptr);
    // For question 3 of exercise 7, the left operands become QuestionResult with id 7 and extra 3.
    for (ztc::DragDropExercise::Question& question : exercise.questions)
        repair(question.triggers, OperandType::QuestionResult, exercise.id, &question.id);
}

void repairOperands(ztc::Page& page)
{
    // Visits the exercises of the layers and not the page's own triggers; a list of those can be
    // given to repairTriggerOperands().
    for (ztc::Layer* layer : page.GetLayers()) {
        ztc::DragDropExercise& exercise = layer->GetExercise();
        if (!exercise.triggers.IsEmpty())
            repairExerciseOperands(nullptr, exercise);
    }
}

} // namespace page_util
