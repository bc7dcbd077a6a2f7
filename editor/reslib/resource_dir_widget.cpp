/*
 * Fills in the hooks of LibraryDirWidget for resource folders: changes of the current folder,
 * deletions and import requests go out as signals for the window to act on, and edits mark the
 * library as modified.
 */
#include "editor/reslib/resource_dir_widget.h"

#include "editor/document/resources/resource_library.h"

ResourceDirWidget::ResourceDirWidget(ResourceLibrary* library, QWidget* parent)
    : LibraryDirWidget({/*keysAlwaysTaken=*/false, /*refusedNameStaysOpen=*/false, /*importsFolders=*/true}, parent)
    , m_library(library)
{}

void ResourceDirWidget::announce(ztc::ResourceDir* dir)
{
    emit currentDirChanged(dir);
}

void ResourceDirWidget::markModified()
{
    if (m_library)
        m_library->modified = true;
}

void ResourceDirWidget::aboutToDelete(ztc::ResourceDir* dir, ztc::ResourceDir* parent)
{
    emit dirAboutToBeDeleted(dir, parent);
}

void ResourceDirWidget::importFiles()
{
    if (ztc::ResourceDir* dir = dirOf(selectedItem()))
        emit importRequested(dir);
}
