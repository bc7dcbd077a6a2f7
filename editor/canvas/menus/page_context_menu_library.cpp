// The page menu's way into the shared resource library: the selection becomes a composite in one of its folders.

#include "base/util.h"
#include "base/widgets/toast_label.h"
#include "editor/canvas/menus/page_context_menu.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/pages/layer.h"
#include "editor/document/resources/resource_library.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/services/settings/user_rights.h"
#include "editor/services/settings/user_settings.h"
#include "editor/services/util/files.h"
#include "editor/services/util/images.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/widgets/text/input_dialog.h"
#include "model/libraries/resource_dir.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QStringList>

#include <optional>

namespace {

constexpr QSize kNameDialogSize(400, 160);
/// Snapshots wider than the library grid's pictures are scaled to this width.
constexpr int kSnapshotWidth = 98;
constexpr int kFullQuality = 100;
// Lossless as every PNG, in a fraction of the bytes that quality 100, uncompressed, takes.
constexpr int kDefaultCompression = -1;
constexpr int kToastMsecs = 2000;

bool mayEditLibrary()
{
    bool ok = false;
    const int userId = UserSettings::instance()->editorUser.toInt(&ok);
    return ok && UserRights::isEditorOfResLib(userId);
}

/// The picture of the elements as the library shows it, stored in the library: its resource id, empty when the
/// elements show nothing, and none when the picture could not be stored (on a full disk, say).
std::optional<QString> storeSnapshot(ResourceLibrary& library, const QPixmap& grabbed)
{
    if (grabbed.isNull())
        return QString();
    QPixmap snapshot = grabbed;
    if (snapshot.width() > kSnapshotWidth)
        snapshot = snapshot.scaled(kSnapshotWidth, int(double(snapshot.height()) / snapshot.width() * kSnapshotWidth),
                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString picture = util::snapshotTempFileName(QStringLiteral("png"));
    // The writer reports no error that only closing the file meets, as on a full disk: the picture must read back.
    if (!snapshot.save(picture, "PNG", kDefaultCompression) || QImage(picture).isNull()) {
        QFile::remove(picture);
        return std::nullopt;
    }
    QString chosen = picture;
    QString compressed;
    const int quality = util::calcImageCompressQuality(picture);
    if (quality < kFullQuality) {
        compressed = util::snapshotTempFileName(QStringLiteral("png"));
        if (util::compressImage(picture, quality, compressed, QStringLiteral("png")) && !QImage(compressed).isNull())
            chosen = compressed;
        else
            qWarning("Failed to compress element pixmap.");
    }
    const Resource stored = library.add(chosen, ztc::ResourceLocation::Local);
    QFile::remove(picture);
    if (!compressed.isEmpty())
        QFile::remove(compressed);
    if (!stored)
        return std::nullopt;
    return stored.id();
}

} // namespace

void PageContextMenu::addResourceLibraryActions()
{
    if (!mayEditLibrary())
        return;
    ResourceLibrary* library = ResourceLibrary::instance_;
    ztc::ResourceDir* root = library ? &library->value()->GetDir() : nullptr;
    if (!root || root->GetSubCount() == 0) {
        addAction(tr("Add to Resource Library"))->setEnabled(false);
        return;
    }
    auto* submenu = new QMenu(tr("Add to Resource Library"), this);
    addResourceDirMenu(submenu, *root);
    addMenu(submenu);
}

void PageContextMenu::addResourceDirMenu(QMenu* menu, ztc::ResourceDir& folder)
{
    constexpr auto kComposites = ztc::ResourceFileKind::Composite;
    // Only folders that hold composites alone, or nothing, take one. The actions name the folders by path: a pull
    // of the library window may replace the tree while this menu or the name dialog is open.
    if (folder.AreSameFiles(kComposites)) {
        menu->addAction(QStringLiteral("."), this,
                        [this, path = ResourceLibrary::pathOf(folder)] { addElementCompositeToLibrary(path); });
    }
    for (ztc::ResourceDir* sub : folder.GetSubs()) {
        const QString name = QString::fromStdString(sub->GetName());
        if (sub->GetSubCount() > 0) {
            if (!sub->ContainsSameSubDir(kComposites))
                continue;
            auto* submenu = new QMenu(name, this);
            menu->addMenu(submenu);
            addResourceDirMenu(submenu, *sub);
        } else if (sub->AreSameFiles(kComposites)) {
            menu->addAction(name, this,
                            [this, path = ResourceLibrary::pathOf(*sub)] { addElementCompositeToLibrary(path); });
        }
    }
}

void PageContextMenu::addElementCompositeToLibrary(const QString& folderPath)
{
    InputDialog dialog(tr("Name:"), tr("composite"), m_view->window());
    dialog.resize(kNameDialogSize);
    dialog.setWindowTitle(tr("Add composite"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    ResourceLibrary* library = ResourceLibrary::instance_;
    ztc::ResourceDir* folder = library ? library->dirByPath(folderPath) : nullptr;
    if (!folder) {
        ztcb::ToastLabel::showMessage(tr("The folder is no longer in the resource library."), m_view->window(),
                                      kToastMsecs);
        return;
    }
    if (!addCompositeToLibrary(*folder, dialog.inputText()))
        ztcb::ToastLabel::showMessage(tr("Failed to add to resource library."), m_view->window(), kToastMsecs);
}

bool PageContextMenu::addCompositeToLibrary(ztc::ResourceDir& folder, const QString& name)
{
    ResourceLibrary* library = ResourceLibrary::instance_;
    const Layer* layer = m_view->page() ? m_view->currentLayer() : nullptr;
    if (!library || !layer)
        return false;
    const QList<const Element*> elements = layer->selectionModel()->selectedElements();
    if (elements.isEmpty())
        return false;
    const ElementMimeData record(elements, false);
    ztc::ResourceFile file;
    file.kind = ztc::ResourceFileKind::Composite;
    file.name = name.toStdString();
    file.res = ztcb::util::generateUuidString().toStdString();
    file.content = record.toByteArray().toHex().toStdString();
    QStringList related;
    for (const ResourceMimeItem& resource : record.relatedResources) {
        if (library->add(resource))
            related.append(resource.id);
    }
    file.related = related.join(QLatin1Char(',')).toLatin1().toStdString();
    // A composite without the picture that its elements show would be pushed to every editor like that.
    const std::optional<QString> snapshot = storeSnapshot(*library, m_view->grabElementsSnapshot(elements));
    if (!snapshot)
        return false;
    file.snapshot = snapshot->toLatin1().toStdString();
    library->addResourceFile(folder, file);
    return true;
}
