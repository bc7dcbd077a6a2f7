/*
 * Joins the folder tree, the effect list and the edit pane, and fetches the files a folder needs
 * when it is chosen. A choice runs from left to right: the folder goes to the list, whose current
 * effect goes to the edit pane. The same choice reaches onDirChosen(), which starts a download if
 * files are missing. reload() relies on this when it picks the first folder, and it hides the
 * loading frame itself only if there is nothing to wait for.
 */
#include "editor/effects/library_dialog/effect_library_dialog.h"

#include "editor/effects/library/effect_library.h"
#include "editor/effects/library/effect_library_platform.h"
#include "editor/effects/library/push_effect_library_task.h"
#include "editor/effects/library_dialog/composite_effect_edit.h"
#include "editor/effects/library_dialog/composite_effect_list_widget.h"
#include "editor/effects/library_dialog/effect_dir_widget.h"
#include "editor/services/settings/user_settings.h"
#include "model/effects/composite_effect.h"
#include "model/libraries/effect_dir.h"
#include "model/libraries/effect_library.h"
#include "model/resource_id_set.h"

#include <QDebug>
#include <QSplitter>

namespace {

EffectLibrary* library()
{
    return EffectLibrary::instance();
}

/// The resources of the folder's own effects (not of its sub-folders) that name a file to fetch: known to the
/// library, with an address, and a plain file name.
QList<const ztc::Resource*> fetchableResources(const ztc::EffectDir& dir)
{
    // isDirReady() and downloadDirNecessaryFiles() both use this list, so a resource left out here
    // is neither fetched nor waited for. One without an address would otherwise keep its folder
    // from ever being ready.
    QList<const ztc::Resource*> resources;
    EffectLibrary* shared = library();
    if (!shared)
        return resources;
    ztc::ResourceIdSet ids;
    // Every resource of an effect's tree counts, not only the composite's own.
    for (const ztc::CompositeEffect* effect : dir.GetEffects())
        effect->GetResourceList(ids);
    for (const std::string& id : ids) {
        const ztc::Resource* resource = shared->resourceById(QString::fromStdString(id));
        if (!resource || resource->url.empty())
            continue;
        if (EffectLibrary::safeFileName(*resource).isEmpty()) {
            qWarning().noquote() << "effect library resource without a plain file name is not fetched:"
                                 << QString::fromStdString(resource->id);
            continue;
        }
        resources.append(resource);
    }
    return resources;
}

} // namespace

EffectLibraryDialog::EffectLibraryDialog(QWidget* parent)
    : LibraryDialog(effect_library_platform::shared(library()), parent)
{
    setWindowTitle(tr("Effect Library"));
    setMinimumSize(kMinimumSize);
    setupUi();
}

void EffectLibraryDialog::setupUi()
{
    m_dirWidget = new EffectDirWidget(library(), this);
    m_dirWidget->setObjectName(QStringLiteral("effect_dir"));
    m_effectList = new CompositeEffectListWidget(this);
    m_effectList->setObjectName(QStringLiteral("effect_list"));
    m_effectEdit = new CompositeEffectEdit(this);
    m_effectEdit->setObjectName(QStringLiteral("effect_edit"));
    m_dirWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    m_effectList->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* splitter = new QSplitter;
    splitter->addWidget(m_dirWidget);
    splitter->addWidget(m_effectList);
    splitter->addWidget(m_effectEdit);
    // Only the folder tree can be dragged shut. Extra width goes to the edit pane, the one with a
    // stretch factor, and the sizes 200, 200 and 800 start it at about two thirds of the whole.
    splitter->setCollapsible(0, true);
    splitter->setCollapsible(1, false);
    splitter->setCollapsible(2, false);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 0);
    splitter->setStretchFactor(2, 1);
    splitter->setSizes({200, 200, 800});
    LibraryDialog::setupUi(splitter, m_dirWidget);

    // Qt calls slots in the order they were connected, so the list shows the folder before
    // onDirChosen() starts a download for it.
    connect(m_dirWidget, &EffectDirWidget::currentDirChanged, m_effectList, &CompositeEffectListWidget::setCurrentDir);
    connect(m_dirWidget, &EffectDirWidget::currentDirChanged, this, &EffectLibraryDialog::onDirChosen);
    connect(m_effectList, &CompositeEffectListWidget::currentEffectChanged, m_effectEdit,
            &CompositeEffectEdit::setEffect);
}

void EffectLibraryDialog::releaseFolders()
{
    m_dirWidget->setDir(nullptr);
}

PushLibraryTask* EffectLibraryDialog::newPushTask(bool forced)
{
    return new PushEffectLibraryTask(library(), forced, this);
}

void EffectLibraryDialog::reload()
{
    EffectLibrary* shared = library();
    if (!shared)
        return;
    ztc::EffectDir& root = shared->value()->GetDir();
    releaseFolders();
    // The tree needs its root before a folder is added below, because onSubDirAdded() ignores new
    // folders while none is set.
    m_dirWidget->setDir(&root);
    if (root.GetSubCount() == 0) {
        shared->addSubDir(&root, tr("Dir"));
        m_dirWidget->setCurrentDir(root.GetSubAt(0));
        // A folder just made has no effects and so nothing to fetch; no download will come to hide
        // the frame.
        hideLoadingFrame();
        return;
    }
    // The remembered path may lead to no folder. The first sub-folder then stands in, and it
    // exists because the count was checked above.
    ztc::EffectDir* start = shared->dirByPath(UserSettings::instance()->resLibCurrentPath);
    if (!start)
        start = root.GetSubAt(0);
    // Choosing the folder fetches what it lacks, and the download hides the loading frame when it ends.
    m_dirWidget->setCurrentDir(start);
    if (isDirReady(start))
        hideLoadingFrame();
}

void EffectLibraryDialog::onDirChosen(ztc::EffectDir* dir)
{
    // Null arrives when a folder is about to go and asks for no download.
    if (dir && !isDirReady(dir))
        downloadDirNecessaryFiles(dir);
}

bool EffectLibraryDialog::isDirReady(const ztc::EffectDir* dir) const
{
    return dir && areFilesPresent(fetchableResources(*dir));
}

void EffectLibraryDialog::downloadDirNecessaryFiles(const ztc::EffectDir* dir)
{
    if (dir)
        fetchMissingFiles(dir, fetchableResources(*dir), {});
}
