#pragma once

#include "editor/document/id.h"
#include "editor/undo/effect_uses.h"
#include "editor/undo/kept_resources.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QUndoCommand>
#include <QtGlobal>

class Courseware;
class EffectGroup;
class EffectManager;
class Page;

namespace ztc {
struct MediaResource;
}

namespace undo_cmds {

/// The base of the commands that change a page's primary media or its timers. It holds the page's courseware
/// weakly and finds the page again by id on every step; once either is gone a step does nothing. It records the
/// modified flags of the page and of its slice list as they were at construction.
class MediaUndoCommand : public QUndoCommand
{
public:
    explicit MediaUndoCommand(Page& page, QUndoCommand* parent = nullptr);

    /// Null once the courseware or the page is gone.
    Page* page() const;
    Courseware* courseware() const;

    /// Moves a group to a time on the page's time line and finds its slice again, also when the time stays.
    static void placeGroup(EffectGroup& group, qint64 time);

    /// Whether the steps that can take groups off the time line count the page's effect uses (see EffectUses); a
    /// command made of several such steps on one page counts once for them.
    bool recountsEffects() const { return m_recountsEffects; }
    void setRecountsEffects(bool recount) { m_recountsEffects = recount; }

protected:
    Id pageId() const { return m_pageId; }

    /// Every group of a page by id, with its time on the page's time line.
    using GroupTimes = QList<QPair<int, qint64>>;
    static GroupTimes groupTimes(const Page& page);
    /// Puts the groups that still exist back at their times.
    static void restoreGroupTimes(Page& page, const GroupTimes& times);

    /// After a slice of `length` went in at `index`: later timers name their slice's new index, and the groups from
    /// that slice on move later by the length. `groupsFromLast` walks the groups from the last.
    static void followInsertion(Page& page, int index, qint64 length, bool groupsFromLast);
    /// After the slice of `length` at `index` went: its timers go and its groups are no longer placed; later
    /// timers name their slice's new index and later groups move earlier by the length.
    static void followRemoval(Page& page, int index, qint64 length);
    /// After the track grew or shrank at its end: a group placed past the last slice holds no slice, so it takes the
    /// slice that now lies under its time, and a group that the track left behind lets its slice go. Their times stay.
    static void followTrackEnd(Page& page);

    /// Puts back the flags of the page and of its slice list. After a save since construction, both count as
    /// modified instead, for the document no longer matches what was saved.
    void restoreFlags(Page& page) const;
    /// Only the page's flag.
    void restorePageFlag(Page& page) const;

    /// At the start of a redo that can take groups off the time line, at its end, and at the end of its undo; nothing
    /// unless the command recounts.
    void keepEffectUses(const Page& page);
    void recountEffects(Page& page) const;
    void restoreEffectUses(Page& page) const;

    /// Keeps the records of the resources that the slice plays, to add them again when a save dropped them.
    void keepResourcesOf(const ztc::MediaResource& slice);
    /// Takes the kept records again where the courseware has them and adds the missing ones, before a step brings a
    /// slice back (KeptResources::renew()).
    void restoreResources();
    /// Only takes them again, before a step that takes a slice away (KeptResources::refresh()).
    void refreshResources();

private:
    bool flagToRestore(bool modified) const;

    QPointer<Courseware> m_courseware;
    Id m_pageId = 0;
    bool m_pageModified = false;
    bool m_mediaModified = false;
    int m_epoch = 0; // Courseware::flagEpoch() when the step was made.
    KeptResources m_resources;
    bool m_recountsEffects = true;
    EffectUses m_effectUses;
};

} // namespace undo_cmds
