/*
 * Turns one property kind and a bool into a list of flags with values and writes that list to the
 * page's model. changes() works the list out from m_kind and m_value, accessOf() finds the model's
 * getter and setter for a flag, and the constructor reads the old values of the same flags before
 * redo() changes them. undo() writes those old values back, so a kind that touches several flags
 * needs no code of its own there.
 */
#include "editor/undo/pages/page_change_properties_command.h"

#include "editor/undo/step_names.h"
#include "model/page.h"

namespace undo_cmds {

enum class PageChangePropertiesCommand::Flag {
    ProhibitSkipPage,
    HidePlayControls,
    PipEnabled,
    PageBackwardEnabled,
    PageForwardEnabled,
    SeekEnabled,
    PlayPauseEnabled,
    RecordLeavingStateEnabled,
};

namespace {

using Flag = PageChangePropertiesCommand::Flag;

struct FlagAccess
{
    bool (ztc::Page::*get)() const;
    void (ztc::Page::*set)(bool);
};

// The last flag breaks out of the switch to the return below it, so every path returns a pair; a
// flag added without a case would end up with those same accessors.
FlagAccess accessOf(Flag flag)
{
    switch (flag) {
    case Flag::ProhibitSkipPage:
        return {&ztc::Page::IsProhibitSkipPage, &ztc::Page::SetProhibitSkipPage};
    case Flag::HidePlayControls:
        return {&ztc::Page::IsHidePlayControls, &ztc::Page::SetHidePlayControls};
    case Flag::PipEnabled:
        return {&ztc::Page::IsPipEnabled, &ztc::Page::SetPipEnabled};
    case Flag::PageBackwardEnabled:
        return {&ztc::Page::IsPageBackwardEnabled, &ztc::Page::SetPageBackwardEnabled};
    case Flag::PageForwardEnabled:
        return {&ztc::Page::IsPageForwardEnabled, &ztc::Page::SetPageForwardEnabled};
    case Flag::SeekEnabled:
        return {&ztc::Page::IsSeekEnabled, &ztc::Page::SetSeekEnabled};
    case Flag::PlayPauseEnabled:
        return {&ztc::Page::IsPlayPauseEnabled, &ztc::Page::SetPlayPauseEnabled};
    case Flag::RecordLeavingStateEnabled:
        break;
    }
    return {&ztc::Page::IsRecordLeavingStateEnabled, &ztc::Page::SetRecordLeavingStateEnabled};
}

void write(ztc::Page& page, const QList<QPair<Flag, bool>>& values)
{
    for (const auto& [flag, value] : values)
        (page.*accessOf(flag).set)(value);
}

} // namespace

PageChangePropertiesCommand::PageChangePropertiesCommand(Page& page, bool value, int kind, QUndoCommand* parent)
    : PageUndoCommand(page, parent)
    , m_kind(kind)
    , m_value(value)
{
    setText(stepName("Page Settings"));
    // changes() reads m_kind and m_value, so it works only once the initialisers have set them.
    for (const auto& change : changes())
        m_oldValues.append({change.first, (page.model()->*accessOf(change.first).get)()});
}

QList<QPair<PageChangePropertiesCommand::Flag, bool>> PageChangePropertiesCommand::changes() const
{
    switch (static_cast<PageProperty>(m_kind)) {
    case PageProperty::ProhibitSkipPage:
        return {{Flag::ProhibitSkipPage, m_value}};
    case PageProperty::HidePlayControls:
        // With m_value true, hiding becomes true and the other four false; with m_value false,
        // hiding becomes false and the four true, whatever they were before.
        return {{Flag::HidePlayControls, m_value},
                {Flag::SeekEnabled, !m_value},
                {Flag::PlayPauseEnabled, !m_value},
                {Flag::PageBackwardEnabled, !m_value},
                {Flag::PageForwardEnabled, !m_value}};
    case PageProperty::PipEnabled:
        return {{Flag::PipEnabled, m_value}};
    case PageProperty::PageBackwardEnabled:
        return {{Flag::PageBackwardEnabled, m_value}};
    case PageProperty::PageForwardEnabled:
        return {{Flag::PageForwardEnabled, m_value}};
    case PageProperty::SeekEnabled:
        return {{Flag::SeekEnabled, m_value}};
    case PageProperty::PlayPauseEnabled:
        return {{Flag::PlayPauseEnabled, m_value}};
    case PageProperty::RecordLeavingStateEnabled:
        return {{Flag::RecordLeavingStateEnabled, m_value}};
    }
    // A kind without a case gives an empty list: no flag is recorded or written, though redo()
    // still marks the page modified.
    return {};
}

void PageChangePropertiesCommand::redo()
{
    Page* target = page();
    if (!target)
        return;
    write(*target->model(), changes());
    target->setModified(true);
    announce(*target);
}

void PageChangePropertiesCommand::undo()
{
    Page* target = page();
    if (!target)
        return;
    // These are the recorded values, not the opposites of changes(): if seeking was already off
    // when the controls were hidden, it is still off after undo.
    write(*target->model(), m_oldValues);
    restorePageModified(*target);
    announce(*target);
}

void PageChangePropertiesCommand::announce(Page& page) const
{
    page.announcePropertyChanged(static_cast<PageProperty>(m_kind));
}

} // namespace undo_cmds
