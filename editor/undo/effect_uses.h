#pragma once

#include "editor/document/id.h"
#include "model/effects/effect.h"

#include <QHash>

class Page;

namespace undo_cmds {

/// The used times and purposes of a page's effects: how many trigger actions play each one, and whether it plays on
/// the time line or when a trigger says. They are counted from the page's triggers, its groups and their times, but an
/// effect of a placed group keeps what it had when the group was placed, so a count cannot tell what they were before
/// a step. A step that changes what they are counted from keeps them first, counts at its end, and its undo puts the
/// kept ones back.
class EffectUses
{
public:
    /// Before the step changes anything.
    void keep(const Page& page);
    /// After the step: counts them, as the page's effect manager does.
    static void count(Page& page);
    /// After the step's undo: the effects of the page get what they had, and the groups are numbered and the changes
    /// told as after a count.
    void restore(Page& page) const;

private:
    struct Use
    {
        int usedTime = 0;
        ztc::EffectPurpose purpose = ztc::EffectPurpose::Timeline;
    };
    QHash<Id, Use> m_uses;
};

} // namespace undo_cmds
