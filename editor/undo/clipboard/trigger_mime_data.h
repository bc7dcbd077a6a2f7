#pragma once

#include "editor/undo/clipboard/mime_data.h"

namespace ztc {
class Trigger;
class TriggerCase;
struct TriggerAction;
} // namespace ztc

/// Triggers, cases and actions on the clipboard of the trigger editors. They carry the variables that their content
/// uses, but no resources, no pages and no courseware id: a paste always asks about clashing variables.
template <typename Model, typename Item>
class TriggerRecord : public MimeData
{
public:
    /// Empty for null.
    TriggerRecord(const Courseware& courseware, Model* object)
    {
        if (object)
            add(courseware, {object});
    }
    /// No null entries.
    TriggerRecord(const Courseware& courseware, const QList<Model*>& objects) { add(courseware, objects); }
    explicit TriggerRecord(const QByteArray& bytes) { readBlock(Block::Trigger, bytes, m_items); }

    /// Appends the objects, and those of their variables that the record does not carry yet.
    void add(const Courseware& courseware, const QList<Model*>& objects);

    QByteArray toByteArray() const { return writeBlock(Block::Trigger, m_items); }

protected:
    const QList<Item>& items() const { return m_items; }

private:
    QList<Item> m_items;
};

class TriggerMimeData : public TriggerRecord<ztc::Trigger, TriggerMimeItem>
{
public:
    static const QString kType;
    using TriggerRecord::TriggerRecord;

    /// Triggers without an event are left out.
    const QList<TriggerMimeItem>& triggerDataList() const { return items(); }
    /// The caller owns it.
    QMimeData* toQMimeData() const { return wrap(kType, toByteArray()); }
};

class TriggerCaseMimeData : public TriggerRecord<ztc::TriggerCase, TriggerCaseMimeItem>
{
public:
    static const QString kType;
    using TriggerRecord::TriggerRecord;

    const QList<TriggerCaseMimeItem>& triggerCaseDataList() const { return items(); }
    /// The caller owns it.
    QMimeData* toQMimeData() const { return wrap(kType, toByteArray()); }
};

class TriggerActionMimeData : public TriggerRecord<ztc::TriggerAction, TriggerActionMimeItem>
{
public:
    static const QString kType;
    using TriggerRecord::TriggerRecord;

    const QList<TriggerActionMimeItem>& triggerActionDataList() const { return items(); }
    /// The caller owns it.
    QMimeData* toQMimeData() const { return wrap(kType, toByteArray()); }
};

extern template class TriggerRecord<ztc::Trigger, TriggerMimeItem>;
extern template class TriggerRecord<ztc::TriggerCase, TriggerCaseMimeItem>;
extern template class TriggerRecord<ztc::TriggerAction, TriggerActionMimeItem>;
