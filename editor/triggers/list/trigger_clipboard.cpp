/*
 * Writes triggers, cases and actions to the system clipboard as typed records and turns such
 * records back into undo commands. Each kind has its own format, so asking what the clipboard
 * holds is mostly a test for a format name. A paste goes through fixed steps: test the format,
 * read the bytes into a record, ask how to resolve variables, build the command. It answers null
 * before any question is asked if the first test fails.
 */
#include "editor/triggers/list/trigger_clipboard.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/pages/page.h"
#include "editor/document/triggers/trigger_texts.h"
#include "editor/services/util/system.h"
#include "editor/undo/clipboard/trigger_mime_data.h"
#include "editor/undo/triggers/trigger_action_commands.h"
#include "editor/undo/triggers/trigger_case_commands.h"
#include "editor/undo/triggers/trigger_commands.h"
#include "model/object.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>

namespace trigger_clipboard {

namespace {

// The object belongs to the clipboard and may become invalid when the content changes, so it is
// fetched at each use and not kept.
const QMimeData* clipboardData()
{
    return QApplication::clipboard()->mimeData();
}

bool holds(const QString& type)
{
    const QMimeData* data = clipboardData();
    // The clipboard may have no data object at all, which counts as not holding the type.
    return data && data->hasFormat(type);
}

template <typename Record>
void put(const Record& record)
{
    // The clipboard takes ownership of the data object, so nothing here deletes it.
    QApplication::clipboard()->setMimeData(record.toQMimeData());
}

QList<int> conditionKinds(const TriggerMimeData& record)
{
    QList<int> kinds;
    for (const TriggerMimeItem& item : record.triggerDataList())
        kinds.append(item.conditionType);
    return kinds;
}

// The kinds of all triggers in the record go into one check, so a record is accepted or refused as
// a whole and not trigger by trigger.
bool canFire(const ztc::Object& object, const TriggerMimeData& record)
{
    return trigger_util::areSupportedConditions(static_cast<int>(object.GetObjectType()), conditionKinds(record));
}

// Serves all three kinds of record, which need only have coursewareId and relatedVariables in
// common.
template <typename Record>
ResolveConflictMethod askAboutVariables(const Page& page, const Record& record, QWidget* parent)
{
    return courseware_util::getResolveConflictMethod(*page.courseware(), record.coursewareId, record.relatedVariables,
                                                     parent);
}

} // namespace

// Copy and paste follow the key bindings of the platform; a key that is neither these nor a delete
// key gives None.
EditKey editKey(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Copy))
        return EditKey::Copy;
    if (event.matches(QKeySequence::Paste))
        return EditKey::Paste;
    return util::isDeleteKey(event) ? EditKey::Delete : EditKey::None;
}

void copyTriggers(const Page& page, const QList<ztc::Trigger*>& triggers)
{
    put(TriggerMimeData(*page.courseware(), triggers));
}

void copyCase(const Page& page, ztc::TriggerCase* triggerCase)
{
    put(TriggerCaseMimeData(*page.courseware(), triggerCase));
}

void copyAction(const Page& page, ztc::TriggerAction* action)
{
    put(TriggerActionMimeData(*page.courseware(), action));
}

bool holdsTriggers()
{
    return holds(TriggerMimeData::kType);
}

bool holdsCases()
{
    return holds(TriggerCaseMimeData::kType);
}

bool holdsActions()
{
    return holds(TriggerActionMimeData::kType);
}

// The format is tested first, so the record is read only when a data object with that format
// exists.
bool holdsTriggersFor(const ztc::Object& object)
{
    return holdsTriggers() && canFire(object, TriggerMimeData(clipboardData()->data(TriggerMimeData::kType)));
}

QUndoCommand* pasteTriggers(Page& page, const ztc::Object& object, QWidget* parent)
{
    if (!holdsTriggers())
        return nullptr;
    const TriggerMimeData record(clipboardData()->data(TriggerMimeData::kType));
    // Tested before the question about variables, so that the user is not asked about a paste that
    // will not take place.
    if (!canFire(object, record))
        return nullptr;
    const ResolveConflictMethod method = askAboutVariables(page, record, parent);
    return new undo_cmds::AddTriggersCommand(page, object, record, method);
}

QUndoCommand* pasteCases(Page& page, const ztc::Trigger& trigger, int index, QWidget* parent)
{
    if (!holdsCases())
        return nullptr;
    const TriggerCaseMimeData record(clipboardData()->data(TriggerCaseMimeData::kType));
    const ResolveConflictMethod method = askAboutVariables(page, record, parent);
    return new undo_cmds::AddTriggerCasesCommand(page, trigger, index, record, method);
}

// caseIndex picks the case and index the place among its actions: a case with 3 actions that
// passes 3 has the new ones put at its end.
QUndoCommand* pasteActions(Page& page, const ztc::Trigger& trigger, int caseIndex, int index, QWidget* parent)
{
    if (!holdsActions())
        return nullptr;
    const TriggerActionMimeData record(clipboardData()->data(TriggerActionMimeData::kType));
    const ResolveConflictMethod method = askAboutVariables(page, record, parent);
    return new undo_cmds::AddTriggerActionsCommand(page, trigger, caseIndex, index, record, method);
}

} // namespace trigger_clipboard
