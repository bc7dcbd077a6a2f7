#pragma once

#include "editor/packaging/library/push_library_task.h"

#include <QPointer>

class EffectLibrary;

/// Pushes the shared effect library (see PushLibraryTask): the sounds that its effects play are its files. The
/// library is borrowed.
class PushEffectLibraryTask : public PushLibraryTask
{
    Q_OBJECT

public:
    PushEffectLibraryTask(EffectLibrary* library, bool forced, QObject* parent = nullptr);

protected:
    ResourceManager* store() const override;
    QString libraryId() const override;
    void clean() override;
    QString toXml() const override;
    int latestVersion() const override;
    void setLatestVersion(int version) override;
    void markSaved(int version) override;

private:
    QPointer<EffectLibrary> m_library;
};
