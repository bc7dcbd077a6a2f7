#pragma once

#include "editor/packaging/library/library_dialog.h"

class QTimer;
class ResourceDirWidget;
class ResourceListView;

namespace ztc {
class ResourceDir;
}

/// The window of the shared resource library: its folders beside the entries of the current folder, under the Tool
/// menu of every library window (see LibraryDialog). Choosing a folder fetches the pictures it shows, and an hourly
/// check learns of newer versions. It works on ResourceLibrary::instance_.
class ResourceLibraryDialog : public LibraryDialog
{
    Q_OBJECT

public:
    static constexpr QSize kMinimumSize{800, 480};
    static constexpr int kVersionCheckMs = 60 * 60 * 1000;

    explicit ResourceLibraryDialog(QWidget* parent = nullptr);

    ResourceDirWidget* dirWidget() const { return m_dirWidget; }
    ResourceListView* listView() const { return m_listView; }

    void reload() override;
    /// Asks for a folder of the disk and imports it into `dir`.
    void importLocalDir(ztc::ResourceDir* dir);
    /// Imports the folder `path` into `dir`.
    void importDir(ztc::ResourceDir* dir, const QString& path);

    bool isDirReady(const ztc::ResourceDir* dir) const;
    void downloadDirNecessaryFiles(const ztc::ResourceDir* dir);

protected:
    void releaseFolders() override;
    PushLibraryTask* newPushTask(bool forced) override;

private:
    void setupUi();
    void onCurrentDirChanged(ztc::ResourceDir* dir);
    /// The folder on show, or one that holds it, is about to go: its parent is shown instead.
    void onDirAboutToBeDeleted(ztc::ResourceDir* dir, ztc::ResourceDir* parent);

    ResourceDirWidget* m_dirWidget = nullptr;
    ResourceListView* m_listView = nullptr;
    QTimer* m_versionTimer = nullptr;
};
