/*
 * Returns an action's description, or its type name when that is empty; a null action skips the
 * fallback, which reads its type.
 */
#include "editor/triggers/shown_action_text.h"

#include "editor/document/triggers/trigger_texts.h"
#include "model/triggers/trigger_action.h"

QString shownActionText(const Page* page, const ztc::TriggerAction* action)
{
    const QString text = trigger_util::actionText(page, action, trigger_util::Missing::Named);
    return text.isEmpty() && action ? trigger_util::getActionTypeStr(static_cast<int>(action->type)) : text;
}
