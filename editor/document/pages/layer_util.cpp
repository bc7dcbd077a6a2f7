/*
 * Works on the model of a layer: converts it to and from XML, picks a colour for a new one,
 * collects its elements and the variables it uses, and renumbers it. The mapNew... functions take
 * a finished table of old to new ids and share one path: elements go to element_util, then the
 * layer's remaining trigger lists go through forEachTriggerList() to trigger_util. References that
 * the exercise or the layer holds itself are changed here. renewTriggerIds() needs no table, as it
 * draws the new ids itself.
 */
#include "editor/document/pages/layer_util.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/triggers/trigger_util.h"
#include "model/elements/drag_drop_exercise.h"
#include "model/layer.h"
#include "model/page.h"
#include "model/triggers/trigger.h"
#include "model/triggers/trigger_list.h"
#include "parser/fragments.h"

#include <QStringList>

namespace {

// The order matters: getNewColor() hands the colours out from the front. The text is split at bare
// commas once, on first use, so an entry must have no spaces around it.
const QStringList& palette()
{
    static const QStringList colors =
        QStringLiteral("#999999,#ECE050,#ED5799,#5FC2AC,#F3AD3A,#FF7C8C,#AD71E1,#C08047,#4A8A00,#E7E2A1,#C77796,"
                       "#7BB9CA,#FFBD82,#38918A,#C46A5A,#42658F,#94A33B,#DAC36B,#B6DEE3,#C89BBE")
            .split(QLatin1Char(','));
    return colors;
}

} // namespace

namespace layer_util {

QString toXml(const Layer& layer, bool cut)
{
    const Page* page = layer.page();
    // The courseware's id crosses as Latin-1, but the XML comes back as UTF-8, since it holds
    // names and HTML.
    return QString::fromStdString(
        ztcparser::util::ConvertLayerToXml(toLatin1(page->courseware()->id()), page->id(), *layer.model(), cut));
}

bool initFormXml(ztc::Layer& layer, const QString& xml, ztc::ElementFactoryManager& factories, ztc::PageManager& pages,
                 int width, int height)
{
    return ztcparser::util::InitLayerFromXml(layer, xml.toStdString(), factories, pages, width, height);
}

QString getNewColor(const Page* page)
{
    // Colours are compared as text, so "#ece050" does not count as "#ECE050". On a page whose
    // layers use #999999 and #ED5799, the result is #ECE050. When all twenty are taken, the first
    // is given again.
    QSet<QString> used;
    for (const ztc::Layer* layer : page->model()->GetLayers())
        used.insert(QString::fromStdString(layer->GetColor()));
    for (const QString& color : palette()) {
        if (!used.contains(color))
            return color;
    }
    return palette().front();
}

void enumElements(const ztc::Layer& layer, QSet<ztc::Element*>& out,
                  const std::function<bool(const ztc::Element&)>& filter)
{
    // An empty filter accepts everything.
    const auto accept = [&](ztc::Element* element) {
        if (!filter || filter(*element))
            out.insert(element);
    };
    for (ztc::Element* element : layer.GetElements()) {
        accept(element);
        // Children are tested on their own, even if the filter refused their parent. The search
        // ends at this level, and the set gives no order.
        for (ztc::Element* child : element->GetChildren())
            accept(child);
    }
}

} // namespace layer_util

namespace {

using Ids = QHash<int, int>;

int mapped(int id, const Ids& ids)
{
    // An id that the table lacks stays as it is, and so does one mapped to 0, so a table cannot
    // clear a reference. The look-up is done once and follows no chain: with 5 to 6 and 6 to 7, 5
    // becomes 6.
    const int next = ids.value(id, 0);
    return next != 0 ? next : id;
}

/// The lists of triggers of a layer after its elements: the layer's own, each question's, then the exercise's.
template <class LayerModel, class Visit>
void forEachTriggerList(LayerModel& layer, Visit visit)
{
    // LayerModel may be const, in which case visit receives const lists; relatedVariables()
    // depends on this. A new list of triggers in the layer or its exercise has to be added here,
    // or every renumbering passes it by.
    visit(layer.GetTriggers());
    auto& exercise = layer.GetExercise();
    for (auto& question : exercise.questions)
        visit(question.triggers);
    visit(exercise.triggers);
}

template <class Visit>
void forEachTrigger(ztc::TriggerList& triggers, Visit visit)
{
    for (ztc::Trigger* trigger : triggers)
        visit(*trigger);
}

int renewed(ztc::TriggerList& triggers, int oldId, const QHash<int, int>& renewals)
{
    // Call it after the triggers have their new ids, because the list is searched for the new one.
    // If trigger 40 became 91, a handler 40 becomes 91; a handler that names no trigger of this
    // list keeps its value.
    return triggers.GetById(renewals.value(oldId, 0)) ? renewals.value(oldId) : oldId;
}

} // namespace

namespace layer_util {

void mapNewElementId(ztc::TriggerList& triggers, const QHash<int, int>& ids)
{
    forEachTrigger(triggers, [&ids](ztc::Trigger& trigger) { trigger_util::mapNewElementId(trigger, ids); });
}

void mapNewElementId(ztc::Layer& layer, const QHash<int, int>& ids)
{
    for (ztc::Element* element : layer.GetElements())
        element_util::mapNewElementId(*element, ids);
    // Targets, inputs and buttons name elements and are mapped here. The handlers, such as
    // onSubmit, name triggers and are left to renewTriggerIds().
    ztc::DragDropExercise& exercise = layer.GetExercise();
    // A pasted exercise keeps its buttons.
    for (int* button : {&exercise.submitButton, &exercise.resetButton, &exercise.redoButton})
        *button = mapped(*button, ids);
    for (ztc::DragDropExercise::Question& question : exercise.questions) {
        question.inputTarget = mapped(question.inputTarget, ids);
        for (std::vector<int>& inputs : question.correctInputs) {
            for (int& input : inputs)
                input = mapped(input, ids);
        }
    }
    // The candidates are a list apart from the questions' inputs and need the same table, or the
    // two would name different elements.
    for (int& input : exercise.candidateInputs)
        input = mapped(input, ids);
    forEachTriggerList(layer, [&ids](ztc::TriggerList& triggers) { mapNewElementId(triggers, ids); });
}

void mapNewEffectId(ztc::TriggerList& triggers, const QHash<int, int>& ids)
{
    forEachTrigger(triggers, [&ids](ztc::Trigger& trigger) { trigger_util::mapNewEffectId(trigger, ids); });
}

void mapNewEffectId(ztc::Layer& layer, const QHash<int, int>& ids)
{
    for (ztc::Element* element : layer.GetElements())
        element_util::mapNewEffectId(*element, ids);
    // The lambda's call picks the overload for a list of triggers, not this function again.
    forEachTriggerList(layer, [&ids](ztc::TriggerList& triggers) { mapNewEffectId(triggers, ids); });
}

void mapNewStateId(ztc::Layer& layer, const QHash<int, int>& ids)
{
    for (ztc::Element* element : layer.GetElements())
        element_util::mapNewStateId(*element, ids);
    forEachTriggerList(layer, [&ids](ztc::TriggerList& triggers) {
        forEachTrigger(triggers, [&ids](ztc::Trigger& trigger) { trigger_util::mapNewStateId(trigger, ids); });
    });
}

void mapNewVariableId(ztc::Layer& layer, const QHash<int, int>& ids, const QHash<QString, QString>& names)
{
    // Variables are referred to by id and by name, so both tables travel together to elements and
    // triggers.
    for (ztc::Element* element : layer.GetElements())
        element_util::mapNewVariableId(*element, ids, names);
    forEachTriggerList(layer, [&](ztc::TriggerList& triggers) {
        forEachTrigger(triggers, [&](ztc::Trigger& trigger) { trigger_util::mapNewVariableId(trigger, ids, names); });
    });
}

void mapNewLayerId(ztc::Layer& layer, const QHash<int, int>& ids)
{
    // The layer's own id changes together with the references to it, so that actions which show or
    // hide this very layer still find it.
    layer.SetId(mapped(layer.GetId(), ids));
    // The show-layer and hide-layer actions of elements name layers too.
    for (ztc::Element* element : layer.GetElements())
        element_util::mapNewLayerId(*element, ids);
    forEachTriggerList(layer, [&ids](ztc::TriggerList& triggers) {
        forEachTrigger(triggers, [&ids](ztc::Trigger& trigger) { trigger_util::mapNewLayerId(trigger, ids); });
    });
}

void renewTriggerIds(ztc::Layer& layer)
{
    for (ztc::Element* element : layer.GetElements())
        element_util::renewTriggerIds(*element);
    // No table of old ids is kept for these, as the handlers mapped below are looked up only in
    // the lists of the questions and the exercise.
    for (ztc::Trigger* trigger : layer.GetTriggers())
        trigger->SetId(ztc::Trigger::GetNewId());

    // The exercise names its handlers by id, and must go on naming them.
    ztc::DragDropExercise& exercise = layer.GetExercise();
    for (ztc::DragDropExercise::Question& question : exercise.questions) {
        // One table for each question, since onSubmit names a trigger of its own question. Equal
        // old ids in two questions therefore do not mix.
        QHash<int, int> renewals;
        for (ztc::Trigger* trigger : question.triggers) {
            const int id = ztc::Trigger::GetNewId();
            // The old id must be read before SetId() overwrites it.
            renewals.insert(trigger->GetId(), id);
            trigger->SetId(id);
        }
        question.onSubmit = renewed(question.triggers, question.onSubmit, renewals);
    }
    QHash<int, int> renewals;
    for (ztc::Trigger* trigger : exercise.triggers) {
        const int id = ztc::Trigger::GetNewId();
        renewals.insert(trigger->GetId(), id);
        trigger->SetId(id);
    }
    // All three handlers are looked up in the exercise's own list; two that named the same trigger
    // still share it afterwards.
    for (int* handler : {&exercise.onSubmit, &exercise.onReset, &exercise.onRedo})
        *handler = renewed(exercise.triggers, *handler, renewals);
}

void relatedVariables(const Layer& layer, QSet<int>& ids)
{
    // Adds to what the set already holds, so a caller can gather several layers in one set.
    for (const Element* element : layer.elements())
        element_util::relatedVariables(*element, ids);
    // Reached through the page and dereferenced unchecked, so the layer's page must have its
    // courseware by now.
    const Courseware& courseware = *layer.courseware();
    const auto visit = [&](const ztc::TriggerList& triggers) {
        for (const ztc::Trigger* trigger : triggers)
            trigger_util::relatedVariables(courseware, *trigger, ids);
    };
    forEachTriggerList(*layer.model(), visit);
}

} // namespace layer_util
