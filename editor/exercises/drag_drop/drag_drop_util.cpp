/*
 * Free functions that let the exercise widgets agree on which elements may be dragged, how a
 * stored id appears in a combo and how a feedback trigger is created or changed. Id 0 stands for
 * no element. They keep no state between calls: the caller passes in the layer, combo or trigger
 * list and, after editFeedback, stores the returned id itself.
 */
#include "editor/exercises/drag_drop/drag_drop_util.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/triggers/dialog/trigger_edit_dialog.h"
#include "editor/widgets/combo/combo_selection.h"
#include "model/triggers/trigger_list.h"

namespace drag_drop_util {

namespace {

constexpr int kLetters = 26;

} // namespace

QString itemLetters(int index)
{
    if (index < 0)
        return {};
    if (index < kLetters)
        return QString(QChar('A' + index));
    // Index 26 gives rest 0 and "AA", 53 gives rest 27 and "BB", 701 gives "ZZ". The modulo then
    // wraps, so 702 reads "AA" again.
    const int rest = index - kLetters;
    return QString(QChar('A' + (rest / kLetters) % kLetters)) + QChar('A' + rest % kLetters);
}

const Element* listedDragObject(const Layer& layer, int id)
{
    const Element* element = id != 0 ? layer.elementManager()->elementById(id, true) : nullptr;
    if (!element || !element_util::isDragObjectElement(*element) || element_util::isSetMoveEffect(*element))
        return nullptr;
    return element;
}

void highlight(const Layer& layer, int id)
{
    if (const Page* page = layer.page())
        page->selectionModel()->highlightElement(id);
}

// Row 0 of the combo must be the "none" entry, because a missing element falls back to it. The
// former blocking state is put back at the end, so a combo that its caller had already blocked
// stays blocked.
void showStoredElement(ComboSelection& combo, const Layer& layer, int id)
{
    const bool blocked = combo.blockSignals(true);
    int index = 0;
    if (id != 0 && layer.elementManager()->elementById(id, true)) {
        // Found by id, not by name: two elements may share a name, and only the stored one may show.
        index = -1;
        for (int row = 0; row < combo.count(); ++row)
            if (combo.itemData(row).toInt() == id)
                index = row;
    }
    combo.setCurrentIndex(index);
    combo.blockSignals(blocked);
}

bool hasActions(const ztc::Trigger* trigger)
{
    if (!trigger)
        return false;
    for (const ztc::TriggerCase* triggerCase : trigger->GetCases())
        if (triggerCase->GetActions().GetCount() > 0)
            return true;
    return false;
}

int editFeedback(ztc::TriggerList& triggers, int id, const std::function<std::unique_ptr<ztc::Trigger>()>& makeFresh,
                 const DialogMaker& makeDialog)
{
    if (ztc::Trigger* stored = triggers.GetById(id)) {
        const std::unique_ptr<TriggerEditDialog> dialog = makeDialog(*stored, true);
        if (dialog->exec() == QDialog::Accepted)
            if (const std::unique_ptr<ztc::Trigger> edited = dialog->getTrigger())
                *stored = *edited;
        return id;
    }
    // Declared before the dialog and therefore destroyed after it, as the dialog is made over a
    // reference to this trigger.
    const std::unique_ptr<ztc::Trigger> fresh = makeFresh();
    const std::unique_ptr<TriggerEditDialog> dialog = makeDialog(*fresh, false);
    if (dialog->exec() != QDialog::Accepted)
        return id;
    const std::unique_ptr<ztc::Trigger> made = dialog->getTrigger();
    if (!made)
        return id;
    const ztc::Trigger* added = triggers.Add(*made);
    return added ? added->GetId() : id;
}

} // namespace drag_drop_util
