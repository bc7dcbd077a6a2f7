#pragma once

#include "editor/document/courseware/courseware.h"
#include "editor/document/id.h"
#include "editor/document/pages/page.h"
#include "editor/undo/undo_command.h"

#include <QList>

namespace undo_cmds {

/// The command of every edit that only swaps one value of some targets on a page. `Property` says how:
///
///     using Target = Layer;                                  // what carries the value, found on the page by id
///     using Value = QString;
///     static Target* find(const Page&, Id);
///     static Value get(const Target&);
///     static void set(Target&, const Value&);
///
/// Redo gives every target the new value, undo each its own former one; a target that is gone is skipped. Redo marks
/// the page modified, and undo restores the page's flag as it was at construction unless a manual save came between.
template <typename Property>
class ChangeValueCommand : public UndoCommand
{
public:
    using Target = typename Property::Target;
    using Value = typename Property::Value;

    ChangeValueCommand(Page& page, const QList<Target*>& targets, const Value& value, QUndoCommand* parent = nullptr)
        : UndoCommand(*page.courseware(), parent)
        , m_pageId(page.id())
        , m_pageWasModified(recordFlag(page.isModified()))
        , m_value(value)
    {
        for (const Target* target : targets) {
            if (!target)
                continue;
            m_ids.append(target->id());
            m_oldValues.append(Property::get(*target));
        }
    }

    /// The same for the targets of those ids; an id that the page does not know is left out.
    static ChangeValueCommand* forIds(Page& page, const QList<Id>& ids, const Value& value,
                                      QUndoCommand* parent = nullptr)
    {
        return new ChangeValueCommand(page, find(page, ids), value, parent);
    }

    void redo() override
    {
        Page* page = targetPage();
        if (!page)
            return;
        for (const Id id : qAsConst(m_ids)) {
            if (Target* target = Property::find(*page, id))
                Property::set(*target, m_value);
        }
        page->setModified(true);
    }

    void undo() override
    {
        Page* page = targetPage();
        if (!page)
            return;
        for (int i = 0; i < m_ids.size(); ++i) {
            if (Target* target = Property::find(*page, m_ids.at(i)))
                Property::set(*target, m_oldValues.at(i));
        }
        restoreModified(*page, m_pageWasModified);
    }

private:
    static QList<Target*> find(const Page& page, const QList<Id>& ids)
    {
        QList<Target*> targets;
        for (const Id id : ids)
            targets.append(Property::find(page, id));
        return targets;
    }

    Page* targetPage() const
    {
        Courseware* document = courseware();
        return document ? document->pageById(m_pageId) : nullptr;
    }

    Id m_pageId;
    RecordedFlag m_pageWasModified;
    Value m_value;
    QList<Id> m_ids; // With the value each had at construction, at the same index.
    QList<Value> m_oldValues;
};

} // namespace undo_cmds
