#pragma once

#include "editor/document/courseware/courseware.h"
#include "editor/document/id.h"
#include "editor/document/pages/page.h"
#include "editor/undo/step_names.h"
#include "editor/undo/undo_command.h"

#include <QList>

#include <type_traits>

namespace undo_cmds {

/// The frame of a value command whose property names none: the page by id, with its modified flag at construction.
class PageValueFrame : public UndoCommand
{
public:
    template <typename Target>
    PageValueFrame(Page& page, const QList<Target*>& /*targets*/, QUndoCommand* parent)
        : UndoCommand(*page.courseware(), parent)
        , m_pageId(page.id())
        , m_pageFlag(recordFlag(page.isModified()))
    {}

    /// Null once the courseware or the page is gone.
    Page* page() const
    {
        Courseware* document = courseware();
        return document ? document->pageById(m_pageId) : nullptr;
    }

    /// Gives the page its flag as recorded, unless a save or a change outside undo came between.
    void restoreModifiedFlags()
    {
        if (Page* target = page())
            restoreModified(*target, m_pageFlag);
    }

private:
    Id m_pageId;
    RecordedFlag m_pageFlag;
};

namespace detail {

template <typename Property, typename = void>
struct FrameOf
{
    using Type = PageValueFrame;
};

template <typename Property>
struct FrameOf<Property, std::void_t<typename Property::Frame>>
{
    using Type = typename Property::Frame;
};

} // namespace detail

/// The command of every edit that only swaps one value of some targets on a page. `Property` says how:
///
///     using Target = Layer;                                  // what carries the value, found on the page by id
///     using Value = QString;
///     static Target* find(Page&, Id);
///     static Value get(const Target&);
///     static void set(Target&, const Value&);
///     static const char* name(const Value&);                // the step's name, as stepName() takes it
///     using Frame = ...;                                     // optional, PageValueFrame by default
///
/// The frame is the command's base: it is built from (page, targets, parent), offers page() and restoreModifiedFlags(),
/// and is what builders see of the command (the element frames carry the element command kinds, and each target's
/// modified flag). Redo gives every target the new value and marks the page modified; undo gives each target its own
/// former value and the flags back as the frame recorded them. A target that is gone is skipped.
template <typename Property>
class ChangeValueCommand : public detail::FrameOf<Property>::Type
{
public:
    using Frame = typename detail::FrameOf<Property>::Type;
    using Target = typename Property::Target;
    using Value = typename Property::Value;

    ChangeValueCommand(Page& page, const QList<Target*>& targets, const Value& value, QUndoCommand* parent = nullptr)
        : Frame(page, existing(targets), parent)
        , m_value(value)
    {
        this->setText(stepName(Property::name(value)));
        for (const Target* target : existing(targets)) {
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
        Page* page = this->page();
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
        Page* page = this->page();
        if (!page)
            return;
        for (int i = 0; i < m_ids.size(); ++i) {
            if (Target* target = Property::find(*page, m_ids.at(i)))
                Property::set(*target, m_oldValues.at(i));
        }
        this->restoreModifiedFlags();
    }

private:
    static QList<Target*> find(Page& page, const QList<Id>& ids)
    {
        QList<Target*> targets;
        for (const Id id : ids)
            targets.append(Property::find(page, id));
        return targets;
    }

    static QList<Target*> existing(QList<Target*> targets)
    {
        targets.removeAll(nullptr);
        return targets;
    }

    Value m_value;
    QList<Id> m_ids; // With the value each had at construction, at the same index.
    QList<Value> m_oldValues;
};

} // namespace undo_cmds
