#include "editor/widgets/dialogs/file_dialog_look.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLayout>
#include <QListView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

#include <cmath>

namespace {

// The columns of the file system model that the dialog lists.
enum Column { NameColumn = 0, SizeColumn = 1, TypeColumn = 2, DateColumn = 3 };

constexpr char kDressed[] = "velborDressed";
/// Room beside a column's text for the cell's padding and the header's sort mark.
constexpr int kColumnRoom = 28;
/// Room for long file names beside the columns of sizes, types and dates, on a screen that has it.
constexpr QSize kRoomySize(880, 540);
/// The size whose text is the widest of those below a gigabyte.
constexpr qint64 kWidestSize = 1073636966;

/// The file system model as the editor lists it.
class FileListProxy : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || role != Qt::DisplayRole)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case DateColumn:
            return FileDialogLook::shownDate(files->lastModified(source));
        case SizeColumn:
            return files->isDir(source) ? QString() : FileDialogLook::shownSize(files->size(source));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

int columnWidth(const QTreeView& view, int column, const QString& widest)
{
    const QString title = view.model()->headerData(column, Qt::Horizontal).toString();
    const int text =
        std::max(view.fontMetrics().horizontalAdvance(widest), view.header()->fontMetrics().horizontalAdvance(title));
    return text + kColumnRoom;
}

/// The places at the dialog's left show their whole names, as far as a quarter of the dialog allows.
void widenPlaces(QFileDialog& dialog)
{
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!places || !splitter || splitter->count() != 2 || splitter->widget(0) != places)
        return;
    if (dialog.layout())
        dialog.layout()->activate();
    const int total = splitter->width() - splitter->handleWidth();
    const int wanted = places->sizeHintForColumn(0) + 2 * places->frameWidth() + kColumnRoom;
    const int width = qMin(wanted, dialog.width() / 4);
    if (width > splitter->sizes().value(0))
        splitter->setSizes({width, total - width});
}

} // namespace

QString FileDialogLook::shownDate(const QDateTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd hh:mm")) : QString();
}

QString FileDialogLook::shownSize(qint64 bytes)
{
    constexpr double kKilobyte = 1024.0;
    if (bytes < kKilobyte)
        return tr("%n bytes", nullptr, int(bytes));
    // Whole kilobytes, rounded up as the data cache dialog rounds its megabytes; larger sizes to a tenth.
    if (bytes < kKilobyte * kKilobyte)
        return tr("%1 KB").arg(std::ceil(bytes / kKilobyte));
    if (bytes < kKilobyte * kKilobyte * kKilobyte)
        return tr("%1 MB").arg(bytes / (kKilobyte * kKilobyte), 0, 'f', 1);
    return tr("%1 GB").arg(bytes / (kKilobyte * kKilobyte * kKilobyte), 0, 'f', 1);
}

void FileDialogLook::dress(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view || dialog.property(kDressed).toBool())
        return;
    dialog.setProperty(kDressed, true);
    // A dialog that brings its own proxy lists files its own way.
    if (!dialog.proxyModel())
        dialog.setProxyModel(new FileListProxy(&dialog));

    QHeaderView& header = *view->header();
    header.setStretchLastSection(false);
    header.setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    header.resizeSection(SizeColumn, columnWidth(*view, SizeColumn, shownSize(kWidestSize)));
    header.resizeSection(TypeColumn, columnWidth(*view, TypeColumn, QStringLiteral("jpeg File")));
    header.resizeSection(DateColumn,
                         columnWidth(*view, DateColumn, shownDate(QDateTime(QDate(2000, 12, 30), QTime(23, 59)))));

    const QScreen* screen = dialog.screen();
    QSize size = dialog.size().expandedTo(kRoomySize);
    if (screen)
        size = size.boundedTo(screen->availableSize());
    // Over the window that asked for it: at its first show the dialog has not been placed yet.
    const QWidget* asking = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const QPoint centre = asking ? asking->geometry().center() : dialog.geometry().center();
    QRect placed(centre - QPoint(size.width() / 2, size.height() / 2), size);
    if (screen) {
        const QRect available = screen->availableGeometry();
        placed.moveLeft(qBound(available.left(), placed.left(), available.right() + 1 - size.width()));
        placed.moveTop(qBound(available.top(), placed.top(), available.bottom() + 1 - size.height()));
    }
    dialog.setGeometry(placed);
    widenPlaces(dialog);

    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons())
            button->setIcon(QIcon());
    }
}

bool FileDialogLook::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* dialog = qobject_cast<QFileDialog*>(watched))
            dress(*dialog);
    }
    return QObject::eventFilter(watched, event);
}
