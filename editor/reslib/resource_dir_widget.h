#pragma once

#include "editor/packaging/library/library_dir_widget.h"
#include "model/libraries/resource_dir.h"

#include <QMetaType>

class ResourceLibrary;

Q_DECLARE_METATYPE(ztc::ResourceDir*)

/// The left pane of the resource library's window (see LibraryDirWidget): it tells which folder is current and asks
/// for imports of folders of the disk. A press on empty space chooses the root, whose own entries the grid shows.
class ResourceDirWidget : public LibraryDirWidget<ztc::ResourceDir>
{
    Q_OBJECT

public:
    explicit ResourceDirWidget(ResourceLibrary* library, QWidget* parent = nullptr);

    void importFiles() override;

signals:
    void currentDirChanged(ztc::ResourceDir* dir);
    void importRequested(ztc::ResourceDir* dir);
    /// For the host; the widget does not emit it.
    void pullRequested();
    /// The folder and all below it are about to go; `parent` holds it.
    void dirAboutToBeDeleted(ztc::ResourceDir* dir, ztc::ResourceDir* parent);

protected:
    void announce(ztc::ResourceDir* dir) override;
    void markModified() override;
    void aboutToDelete(ztc::ResourceDir* dir, ztc::ResourceDir* parent) override;

private:
    ResourceLibrary* m_library;
};
