#pragma once

#include "editor/document/read_only_list.h"

#include <QList>
#include <QtGlobal>
#include <utility>

class Effect;
class EffectManager;

namespace ztc {
class Effect;
}

/// Effects of a page that start together: at one time on the page's time line, or, untimed (-1), when something plays
/// the group. It owns its handles, and keeps the grouping fields of their model effects in step. Times are
/// milliseconds.
class EffectGroup
{
public:
    EffectGroup(int id, EffectManager* manager);
    EffectGroup(const EffectGroup&) = delete;
    EffectGroup& operator=(const EffectGroup&) = delete;
    ~EffectGroup();

    EffectManager* manager() { return m_manager; }
    const EffectManager* manager() const { return m_manager; }
    int id() const { return m_id; }
    /// -1 for trigger groups; views show one more.
    int number() const { return m_number; }
    void setNumber(int number);
    qint64 absoluteTime() const { return m_absoluteTime; }
    /// Also tells the manager, which finds the group's slice of primary media.
    void setAbsoluteTime(qint64 time);
    /// The slice of primary media that holds the time, or -1.
    int reference() const { return m_reference; }
    void setReference(int reference);
    /// From the start of the reference slice. The media commands write it directly.
    qint64 relativeTime() const { return m_relativeTime; }
    void setRelativeTime(qint64 time) { m_relativeTime = time; }

    /// The first member's purpose; 0 when empty.
    int purpose() const;
    int count() const { return m_effects.size(); }
    const QList<Effect*>& effects() { return m_effects; }
    ReadOnlyList<Effect> effects() const { return ReadOnlyList<Effect>(m_effects); }
    Effect* effectAt(int index) { return m_effects.value(index); }
    const Effect* effectAt(int index) const { return m_effects.value(index); }
    const Effect* effectById(int id) const;
    Effect* effectById(int id) { return const_cast<Effect*>(std::as_const(*this).effectById(id)); }
    /// Searches from the last member; -1 when none wraps `effect`.
    int indexOf(const ztc::Effect* effect) const;

    /// True for at most one effect.
    static bool isSameGroup(const QList<Effect*>& effects);
    static bool isSamePurpose(const QList<Effect*>& effects);

    /// Takes the handle; out of range, it is appended.
    void insert(int pos, Effect* effect);
    void updateEffectIndexes(int from);
    /// Deletes the handle, never its model effect.
    void removeAt(int index);

private:
    void stamp(Effect* effect, int index) const;

    EffectManager* m_manager;
    int m_id;
    int m_number = -1;
    qint64 m_absoluteTime = -1;
    int m_reference = -1;
    qint64 m_relativeTime = -1;
    QList<Effect*> m_effects;
};
