/*
 * Adapts the generic folder tree to the effect library. Most overrides answer the base class's
 * questions about the Published folder, which is recognised by comparing pointers with the
 * library's own. The library's signals keep the items in step with folders added or removed
 * elsewhere, and currentDirChanged tells the host which folder to show.
 */
#include "editor/effects/library_dialog/effect_dir_widget.h"

#include "editor/effects/library/effect_library.h"
#include "model/libraries/effect_library.h"

EffectDirWidget::EffectDirWidget(EffectLibrary* library, QWidget* parent)
    : LibraryDirWidget({/*keysAlwaysTaken=*/true, /*refusedNameStaysOpen=*/true, /*importsFolders=*/false}, parent)
    , m_library(library)
{
    if (library) {
        connect(library, &EffectLibrary::subDirAdded, this, &EffectDirWidget::onSubDirAdded);
        connect(library, &EffectLibrary::subDirAboutToBeRemoved, this, &EffectDirWidget::onSubDirAboutToBeRemoved);
    }
}

const ztc::EffectDir* EffectDirWidget::publishedDir() const
{
    return m_library ? m_library->value()->GetPublishedDir() : nullptr;
}

void EffectDirWidget::announce(ztc::EffectDir* dir)
{
    emit currentDirChanged(dir);
}

void EffectDirWidget::markModified()
{
    if (m_library)
        m_library->modified = true;
}

void EffectDirWidget::aboutToDelete(ztc::EffectDir*, ztc::EffectDir*)
{
    // Null is announced rather than the parent, so that listeners let go of the folder and its
    // effects.
    emit currentDirChanged(nullptr);
}

ztc::EffectDir* EffectDirWidget::emptyPressDir() const
{
    return nullptr;
}

void EffectDirWidget::addFixedItems()
{
    if (const ztc::EffectDir* published = publishedDir())
        addItem(const_cast<ztc::EffectDir*>(published), nullptr);
}

bool EffectDirWidget::isFixedDir(const ztc::EffectDir* dir) const
{
    return dir && dir == publishedDir();
}

bool EffectDirWidget::isFixed(const QTreeWidgetItem* item) const
{
    return item && item->type() == PublishedItem;
}

int EffectDirWidget::itemType(const ztc::EffectDir* dir) const
{
    return isFixedDir(dir) ? PublishedItem : DirItem;
}

QString EffectDirWidget::itemText(const ztc::EffectDir& dir) const
{
    return isFixedDir(&dir) ? tr("Published") : LibraryDirWidget::itemText(dir);
}

void EffectDirWidget::onSubDirAdded(ztc::EffectDir* dir, ztc::EffectDir* sub)
{
    // The parameter hides the member function dir(), hence this->. While the tree has no root
    // folder, nothing is added.
    if (dir && sub && this->dir())
        addItems(sub, itemOf(dir));
}

void EffectDirWidget::onSubDirAboutToBeRemoved(ztc::EffectDir*, ztc::EffectDir* sub)
{
    QTreeWidgetItem* item = itemOf(sub);
    if (!item)
        return;
    // Listeners drop the folder before its item is removed, whichever folder was current.
    emit currentDirChanged(nullptr);
    removeItem(item);
    updateRootIsDecorated();
}
