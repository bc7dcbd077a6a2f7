#pragma once

#include <QList>
#include <QSharedMemory>
#include <QString>

/// The place where resource stores report the ids that they use, for editors that share one resource folder.
/// Only one editor runs at a time, so the table is never attached and records nothing.
class GlobalResourceUsageTable : public QSharedMemory
{
public:
    static GlobalResourceUsageTable* instance()
    {
        static GlobalResourceUsageTable table;
        return &table;
    }

    void addResource(const QString& /*id*/) {}
    void addResources(const QList<QString>& /*ids*/) {}
    void removeResource(const QString& /*id*/) {}
    void removeResources(const QList<QString>& /*ids*/) {}
    void clear() {}

    bool contains(const QString& /*id*/) const { return false; }
    /// Leaves in `ids` those that the table does not list.
    void unusedResources(QList<QString>& /*ids*/) const {}

private:
    GlobalResourceUsageTable()
        : QSharedMemory(QStringLiteral("zt.tyv.editor.resource.usage.table"))
    {}
};
