/*
 * Checks how FileDialogLook changes Qt's own file dialog while it is installed as an event filter
 * on the application. The first test lists a file of known size and date and reads the cells,
 * column widths, sidebar, position and buttons of the shown dialog. The second calls the static
 * text functions directly with values at the edges of their units.
 */
#include "editor/widgets/dialogs/file_dialog_look.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using namespace test_support;

TEST(FileDialogLook, ListsDatesToTheMinuteAndSizesInWholeColumns)
{
    ASSERT_TRUE(useEditorStyle());
    const QString folder = scratchPath("media");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile narration(folder + "/Evaporation narration.mp3");
    ASSERT_TRUE(narration.open(QIODevice::WriteOnly));
    // 16527 bytes are a little over 16 KB (16384), so the size column must round up to 17 KB.
    narration.write(QByteArray(16527, 'x'));
    // The 40 seconds are there to be dropped: the cell reads 14:25 and is not rounded to 14:26.
    ASSERT_TRUE(
        narration.setFileTime(QDateTime(QDate(2026, 11, 3), QTime(14, 25, 40)), QFileDevice::FileModificationTime));
    narration.close();

    const QString term = scratchPath("Lessons of the spring term");
    ASSERT_TRUE(QDir().mkpath(term));

    FileDialogLook look;
    // Installed before the dialog exists, so the filter sees its events from the start.
    qApp->installEventFilter(&look);
    QWidget editor;
    editor.setGeometry(300, 200, 1280, 768);
    ASSERT_TRUE(showAndActivate(editor));
    QFileDialog dialog(&editor, "Choose Media Files", folder);
    // A native dialog has no Qt widgets inside, and the lookups of "treeView" and "sidebar" would
    // find nothing.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setSidebarUrls({QUrl::fromLocalFile(folder), QUrl::fromLocalFile(term)});
    ASSERT_TRUE(showAndActivate(dialog));
    auto* view = dialog.findChild<QTreeView*>("treeView");
    ASSERT_NE(view, nullptr);
    QModelIndex row;
    // The file system model fills in the folder from another thread, so the first row arrives some
    // time after the dialog is shown.
    ASSERT_TRUE(spinUntil([&] {
        const QModelIndex root = view->rootIndex();
        if (view->model()->rowCount(root) == 0)
            return false;
        row = view->model()->index(0, 0, root);
        return true;
    }));
    grab(dialog, "file_dialog");

    // Column 1 holds the size and column 3 the date.
    const auto cell = [&](int column) { return row.sibling(row.row(), column); };
    EXPECT_EQ(cell(3).data().toString(), "2026-11-03 14:25");
    EXPECT_EQ(cell(1).data().toString(), "17 KB");
    // Each text has the room of its column, with its padding.
    for (int column = 1; column <= 3; ++column) {
        const QString text = cell(column).data().toString();
        EXPECT_GE(view->header()->sectionSize(column), view->fontMetrics().horizontalAdvance(text) + 16)
            << text.toStdString();
    }
    // Long names have room beside the three columns, and so have the places at the left.
    EXPECT_GE(dialog.width(), 880);
    auto* places = dialog.findChild<QListView*>("sidebar");
    ASSERT_NE(places, nullptr);
    EXPECT_GE(places->viewport()->width(), places->sizeHintForColumn(0));
    // It opens over the window that asked for it.
    EXPECT_LE((dialog.geometry().center() - editor.geometry().center()).manhattanLength(), 4);
    // The date column ends exactly at the view's right edge, with no gap and nothing to scroll.
    EXPECT_EQ(view->header()->sectionPosition(3) + view->header()->sectionSize(3), view->viewport()->width());
    for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
        EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
    qApp->removeEventFilter(&look);
}

TEST(FileDialogLook, NamesSizesInTheUnitsOfTheEditor)
{
    // Kilobytes are whole and rounded up: 1024 gives 1 KB, and one byte more gives 2 KB. Larger
    // units keep one decimal: 1572864 / 1048576 = 1.5.
    EXPECT_EQ(FileDialogLook::shownSize(900), "900 bytes");
    EXPECT_EQ(FileDialogLook::shownSize(1024), "1 KB");
    EXPECT_EQ(FileDialogLook::shownSize(1025), "2 KB");
    EXPECT_EQ(FileDialogLook::shownSize(1572864), "1.5 MB");
    EXPECT_EQ(FileDialogLook::shownSize(3221225472), "3.0 GB");
    // An invalid date gives an empty text.
    EXPECT_EQ(FileDialogLook::shownDate(QDateTime()), "");
}

} // namespace
