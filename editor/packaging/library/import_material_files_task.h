#pragma once

#include "webapi/task.h"

#include <QList>
#include <QString>

class Courseware;
class ResourceLibrary;

/// Brings resources of the shared library into a courseware's store: the files that are here are added at once, the
/// others are downloaded into the library's folder first. The canvas runs it before it builds the elements of
/// dropped or pasted library materials. Deletes itself when it ends.
class ImportMaterialFilesTask : public ztcb::Task
{
    Q_OBJECT

public:
    /// A resource whose file could be neither found nor added.
    static constexpr int kImportFailed = 1002;

    /// Neither is owned; both must outlive the task.
    ImportMaterialFilesTask(Courseware* courseware, ResourceLibrary* library, const QList<QString>& ids,
                            QObject* parent = nullptr);

    QString statusMessage() const override;

protected:
    void startImpl() override;

private:
    void onDownloadResourcesFinished();
    /// False when the file did not reach the courseware's store.
    bool addToCourseware(const QString& id);
    void failImport();

    Courseware* const m_courseware;
    ResourceLibrary* const m_library;
    QList<QString> m_ids; ///< After the start, those being downloaded.
};
