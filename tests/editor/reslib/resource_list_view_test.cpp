/*
 * Drives a shown ResourceListView with mouse, key, clipboard and drag events, and checks the
 * resulting layout, selection, folder entries and modified flag. A test makes a folder under
 * root(), hands it to the fixture's grid with setDir and then acts on the grid, reading results
 * back through items(), whose indexes stay the same while a search hides items. Added files arrive
 * in the folder only after events have run, so tests wait with spinUntil before counting them.
 * Editing depends on setEditorRight, which some tests switch off. The last test builds single
 * items without the grid and checks how they scale their pictures.
 */
#include "base/widgets/toast_label.h"
#include "editor/reslib/resource_list_view.h"
#include "editor/reslib/resource_list_view_item.h"
#include "editor/undo/clipboard/material_mime_data.h"
#include "editor/widgets/text/line_edit.h"
#include "model/libraries/resource_dir.h"
#include "tests/editor/reslib/reslib_fixture.h"
#include "tests/support/files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace reslib_test;
using test_support::drainEvents;
using test_support::FileSizeLimit;
using test_support::scratchPath;

namespace {

// Returns the ids, not the display names, of the items that a search has left, in the order of
// items().
QStringList shownNames(const ResourceListView& grid)
{
    QStringList names;
    for (const ResourceListViewItem* item : grid.items()) {
        // isHidden tells of the item's own state; isVisible would also be false whenever a parent
        // is not on screen.
        if (!item->isHidden())
            names << item->id();
    }
    return names;
}

// Holds one grid over the library of LibraryTest. The base class is built before the grid and
// destroyed after it, so what it provides outlives the view.
class ResourceListViewTest : public LibraryTest
{
protected:
    // A failed wait is reported with EXPECT because the ASSERT macros return from the function,
    // which a constructor does not allow.
    ResourceListViewTest()
    {
        grid.resize(600, 400);
        grid.show();
        // The window manager's answer to the first showing would otherwise undo a resize that a test makes.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    /// A folder of picture entries, each with its own resource.
    ztc::ResourceDir* pictureFolder(const QStringList& names)
    {
        ztc::ResourceDir* dir = root().AddSub("Pictures");
        for (const QString& name : names) {
            // The prefix keeps id and name apart: "dog" is stored under "id_dog", so a check on an
            // id cannot pass with a name.
            const ztc::Resource& resource = addStoredPicture(library, "id_" + name, name);
            dir->AddFile(resource.id, {}, {});
        }
        return dir;
    }
    // Presses 20 pixels inside the item and releases releaseOffset away from there. Both events go
    // to the grid in its own coordinates, so its search for the item under the cursor is tested
    // too. The index counts hidden items as well.
    void clickItem(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPoint releaseOffset = {})
    {
        QWidget* item = grid.items().at(index);
        const QPoint at = item->mapTo(&grid, QPoint(20, 20));
        QTest::mousePress(&grid, Qt::LeftButton, modifiers, at);
        QTest::mouseRelease(&grid, Qt::LeftButton, modifiers, at + releaseOffset);
    }
    // One flag for each entry of items(), hidden ones included, so the result can be compared by
    // position.
    QList<bool> selection() const
    {
        QList<bool> selected;
        for (const ResourceListViewItem* item : grid.items())
            selected << item->isSelected();
        return selected;
    }

    // Given the library's address, so the grid works on the same object whose modified flag the
    // tests read.
    ResourceListView grid{&library};
};

TEST_F(ResourceListViewTest, ItemsFillTheRowsAndSearchingShowsOnlyMatchingNames)
{
    ztc::ResourceDir* dir = pictureFolder({"wildcat", "dog", "Catfish", "bird", "horse"});
    grid.setDir(dir);
    ASSERT_EQ(grid.items().size(), 5);
    // The item width is measured rather than written down, so the expected positions follow from
    // it and only the margin of 4 and the gap of 10 are fixed.
    const int width = grid.items().first()->width();
    ASSERT_GT(width, 0);
    // Three columns exactly: (W + 2) div (width + 10) is 3.
    const int threeColumns = 3 * (width + 10) - 2;
    grid.resize(threeColumns, 400);
    // A shown window takes its new size when the window system has made it.
    ASSERT_TRUE(test_support::spinUntil([&] { return grid.width() == threeColumns; }));
    drainEvents();
    // Columns start at 4 and advance by width + 10; rows start at 0 and advance by height + 10.
    // Five items in three columns leave two for the second row.
    const QList<QPoint> expected = {{4, 0},
                                    {4 + width + 10, 0},
                                    {4 + 2 * (width + 10), 0},
                                    {4, grid.items().first()->height() + 10},
                                    {4 + width + 10, grid.items().first()->height() + 10}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(grid.items().at(i)->pos(), expected.at(i)) << i;
    test_support::grab(grid, "reslib-grid");

    // The spaces and capitals must not matter: the text has to find "cat" at the end of "wildcat"
    // and at the start of "Catfish". The signal is emitted by hand because nothing here presses
    // Return or takes the focus away.
    grid.searchEdit()->setText("  CAT ");
    emit grid.searchEdit()->editingFinished();
    EXPECT_EQ(shownNames(grid), QStringList({"id_wildcat", "id_Catfish"}));
    // Catfish keeps index 2 but is now the second item shown, so it moves from the third column to
    // the second.
    EXPECT_EQ(grid.items().at(2)->pos(), QPoint(4 + width + 10, 0)) << "shown items close up";
    // The field tells of every loss of focus, as when a dialog opens: the same text again keeps what was chosen.
    grid.items().at(2)->setSelected(true);
    emit grid.searchEdit()->editingFinished();
    EXPECT_TRUE(grid.items().at(2)->isSelected());
    EXPECT_EQ(shownNames(grid), QStringList({"id_wildcat", "id_Catfish"}));

    // Select All takes what is shown, so the Del that follows removes nothing hidden.
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_Delete);
    drainEvents();
    // Five entries less the two matches leave three. Had the hidden items been selected too, the
    // folder would be empty.
    EXPECT_EQ(dir->GetFileCount(), 3);
    EXPECT_FALSE(dir->ContainsFile("id_wildcat"));
    EXPECT_TRUE(dir->ContainsFile("id_dog"));
    EXPECT_TRUE(library.modified);

    // An empty search brings back the items that are left, and dog moves up to the first place.
    grid.searchFiles({});
    EXPECT_EQ(shownNames(grid), QStringList({"id_dog", "id_bird", "id_horse"}));
    EXPECT_EQ(grid.items().at(0)->pos(), QPoint(4, 0));
}

TEST_F(ResourceListViewTest, ClicksBandsAndControlClicksSelectAsOnADesktop)
{
    grid.setDir(pictureFolder({"a", "b", "c", "d"}));
    using L = QList<bool>;
    // The steps build on one another: the plain click selects b alone, and the Control click then
    // adds d without dropping b.
    clickItem(1);
    EXPECT_EQ(selection(), L({false, true, false, false}));
    clickItem(3, Qt::ControlModifier);
    EXPECT_EQ(selection(), L({false, true, false, true}));
    clickItem(1); // a click on a selected item keeps the selection for a drag
    EXPECT_EQ(selection(), L({false, true, false, true}));
    // d is selected here, so a counted click would switch it off. A release 5 pixels away leaves
    // it selected, while the one below, a single pixel off each way, still counts and leaves only
    // b.
    clickItem(3, Qt::ControlModifier, QPoint(5, 0)); // moved too far to count as a click
    EXPECT_EQ(selection(), L({false, true, false, true}));
    clickItem(3, Qt::ControlModifier, QPoint(1, 1));
    EXPECT_EQ(selection(), L({false, true, false, false}));

    // A band from empty space below the items over the first two.
    const QPoint start = grid.items().at(0)->mapTo(&grid, QPoint(0, grid.items().at(0)->height() + 5));
    const QPoint end = grid.items().at(1)->mapTo(&grid, QPoint(10, 10));
    QTest::mousePress(&grid, Qt::LeftButton, {}, start);
    // Built by hand so that it reports the left button as held. The changed button is NoButton,
    // since a move neither presses nor releases one.
    QMouseEvent move(QEvent::MouseMove, end, grid.mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &move);
    EXPECT_TRUE(grid.findChild<QFrame*>("select_box")->isVisible());
    test_support::grab(grid, "reslib-grid-band");
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, end);
    EXPECT_EQ(selection(), L({true, true, false, false}));
    EXPECT_FALSE(grid.findChild<QFrame*>("select_box")->isVisible());
    // What a drag of the selection carries under the cursor.
    test_support::grab(*grid.items().at(0), "reslib-drag-picture");

    // After a search, a press where a hidden item lay hits nothing.
    grid.searchFiles("d");
    // The hidden item still reports its old position, which is used here to aim. The band had left
    // a selected, so the last check also shows that a does not stay selected behind the search.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.items().at(0)->mapTo(&grid, QPoint(20, 20)));
    EXPECT_TRUE(grid.items().at(3)->isSelected()) << "d now lies where a was";
    EXPECT_FALSE(grid.items().at(0)->isSelected());
}

TEST_F(ResourceListViewTest, FilesAreTakenUpToTheirLimitsAndEachTooLargeKindIsToldOnce)
{
    ztc::ResourceDir* dir = root().AddSub("Files");
    grid.setDir(dir);
    // The limit is inclusive: 5 * 1024 * 1024 is 5242880 bytes and is taken, while one byte more
    // is refused.
    const QString exact = writePicture(scratchPath("exact.png"), {64, 48}, 5 * 1024 * 1024);
    const QStringList tooLarge = {writePicture(scratchPath("big1.png"), {8, 8}, 5 * 1024 * 1024 + 1),
                                  writePicture(scratchPath("big2.png"), {8, 8}, 5 * 1024 * 1024 + 1),
                                  writePicture(scratchPath("big3.jpg"), {8, 8}, 5 * 1024 * 1024 + 1)};
    // The capital suffix must still count as a GIF, or this file would get the picture message or
    // none.
    const QString gif = writePicture(scratchPath("LARGE.GIF"), {8, 8}, 5 * 1024 * 1024 + 1);
    const QString text = writeFile(scratchPath("notes.txt"), 10);
    grid.addFiles(QStringList{exact, text, gif} + tooLarge);
    ASSERT_TRUE(test_support::spinUntil([&] { return dir->GetFileCount() == 1; }));
    const QStringList shown = toasts(grid);
    // Three pictures are too large but share one message, and the GIF has its own. The total of
    // two shows that the text file is passed over without a word.
    EXPECT_EQ(shown.count("A picture larger than 5 MB was left out."), 1);
    EXPECT_EQ(shown.count("A GIF larger than 5 MB was left out."), 1);
    EXPECT_EQ(shown.size(), 2);
    ASSERT_EQ(grid.items().size(), 1);
    EXPECT_TRUE(grid.items().first()->isSelected());
    EXPECT_TRUE(library.modified);
    const ztc::Resource* stored = library.resourceById(grid.items().first()->id());
    ASSERT_NE(stored, nullptr);
    // The stored name is the file name without its suffix.
    EXPECT_EQ(stored->name, "exact");

    // The same file again is shown and selected rather than added twice.
    grid.clearSelection();
    grid.addFiles({exact});
    ASSERT_TRUE(test_support::spinUntil([&] { return grid.items().first()->isSelected(); }));
    EXPECT_EQ(dir->GetFileCount(), 1);
    EXPECT_EQ(grid.items().size(), 1);
}

TEST_F(ResourceListViewTest, FilesThatCannotBeStoredAreToldAndLeftOut)
{
    ztc::ResourceDir* dir = root().AddSub("Files");
    grid.setDir(dir);
    // Both sources are written before the limit begins, since it would hinder writing them as
    // well.
    const QString picture = writePicture(scratchPath("sky.png"), {64, 48}, 64 * 1024, Qt::blue);
    const QString tone = writeFile(scratchPath("tone.mp3"), 64 * 1024);
    {
        // The limit lasts as long as this object, so the closing brace must come before the second
        // attempt.
        const FileSizeLimit fullDisk(16);
        grid.addFiles({picture, tone});
    }
    // Two files fail but one message covers both, and the folder, the items and the modified flag
    // stay as they were.
    EXPECT_EQ(toasts(grid), QStringList{"The files could not be added."});
    EXPECT_EQ(dir->GetFileCount(), 0);
    EXPECT_TRUE(grid.items().isEmpty());
    EXPECT_FALSE(library.modified);

    // With room again, the same files go in, and nothing more is said.
    for (QWidget* toast : grid.findChildren<ztcb::ToastLabel*>())
        delete toast;
    grid.addFiles({picture, tone});
    ASSERT_TRUE(test_support::spinUntil([&] { return dir->GetFileCount() == 2; }));
    EXPECT_TRUE(toasts(grid).isEmpty());
}

TEST_F(ResourceListViewTest, PastingComposites_AndFileAddresses_IntoEmptyFolders)
{
    const ztc::Resource& snapshot = addStoredPicture(library, "snap", "Preview");
    ztc::ResourceDir* composites = root().AddSub("Composites");
    grid.setDir(composites);
    std::unique_ptr<QMimeData> list(
        MaterialCompositeMimeData::toQMimeData({{"Star", "0a0b", "snap", "snap"}, {"Moon", "0c0d", "", "snap"}}));
    // The clipboard takes ownership of the data, so the unique_ptr has to let go of it.
    QApplication::clipboard()->setMimeData(list.release());
    EXPECT_FALSE(grid.paste()) << "only file addresses answer true";
    ASSERT_EQ(composites->GetFileCount(), 2);
    const ztc::ResourceFile& star = composites->GetFiles().front();
    EXPECT_EQ(star.kind, ztc::ResourceFileKind::Composite);
    // The entry does not hold the four characters of "0a0b" itself but a reference 32 characters
    // long; copying further down gives the content back.
    EXPECT_EQ(star.res.size(), 32u);
    EXPECT_EQ(star.name, "Star");
    EXPECT_EQ(star.snapshot, snapshot.id);
    // Pasted entries come out selected, ready for the next action.
    EXPECT_EQ(grid.selectedItems().size(), 2);
    EXPECT_TRUE(library.modified);

    // Copy gives the composites back; Ctrl+A and Ctrl+C work for everybody.
    setEditorRight(false);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    QList<MaterialCompositeMimeItem> copied;
    ASSERT_TRUE(MaterialCompositeMimeData::extractFromMimeData(*QApplication::clipboard()->mimeData(), copied));
    ASSERT_EQ(copied.size(), 2);
    EXPECT_EQ(copied.at(1).name, "Moon");
    EXPECT_EQ(copied.at(1).content, "0c0d");
    // Without the right, neither paste nor delete changes anything.
    QTest::keyClick(&grid, Qt::Key_Delete);
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    drainEvents();
    EXPECT_EQ(composites->GetFileCount(), 2);
    // The paste of file addresses below needs the right again.
    setEditorRight(true);

    // File addresses into another empty folder add files.
    ztc::ResourceDir* files = root().AddSub("Files");
    grid.setDir(files);
    auto* addresses = new QMimeData;
    addresses->setUrls({QUrl::fromLocalFile(writePicture(scratchPath("pasted 猫.png"), {20, 10}))});
    QApplication::clipboard()->setMimeData(addresses);
    EXPECT_TRUE(grid.paste());
    // paste answers before the file is in the folder, hence the wait.
    ASSERT_TRUE(test_support::spinUntil([&] { return files->GetFileCount() == 1; }));
    EXPECT_EQ(files->GetFiles().front().kind, ztc::ResourceFileKind::File);

    // Files that were never uploaded give data without entries: a page could not fetch them elsewhere.
    grid.selectAll();
    // The caller owns the returned data. Extraction succeeds even with no entries: the format is
    // present, only its list is empty.
    std::unique_ptr<QMimeData> data(grid.genSelectionMimeData());
    ASSERT_NE(data, nullptr);
    QList<MaterialFileMimeItem> entries;
    ASSERT_TRUE(MaterialFileMimeData::extractFromMimeData(*data, entries));
    EXPECT_TRUE(entries.isEmpty());
    // Once the resource has an address, the same selection yields one entry.
    library.setResourceUrl(grid.items().first()->id(), "/local/res/x.png", "tag");
    data.reset(grid.genSelectionMimeData());
    ASSERT_TRUE(MaterialFileMimeData::extractFromMimeData(*data, entries));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().name, "pasted 猫") << "names are kept as typed, in any script";
}

TEST_F(ResourceListViewTest, OnlyEditorsTakeDropsOfFiles)
{
    ztc::ResourceDir* dir = root().AddSub("Files");
    // Tells whether the grid would take a dragged file. Both conditions count: Qt offers drags
    // only to widgets with acceptDrops on, and the widget must then accept this one. The data is
    // declared before the event because the event only points to it.
    const auto accepts = [&] {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(writePicture(scratchPath("dropped.png"), {20, 10}))});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &enter);
        return grid.acceptDrops() && enter.isAccepted();
    };
    grid.setDir(dir);
    EXPECT_TRUE(accepts());
    // The folder is taken away before the right changes, so the next setDir is a real change of
    // folder made without the right.
    grid.setDir(nullptr);
    setEditorRight(false);
    grid.setDir(dir);
    EXPECT_FALSE(accepts());
}

TEST_F(ResourceListViewTest, PicturesFitTheirLabelWithoutGrowing)
{
    // Pictures shrink to the tighter side and keep their shape: 400 x 200 is scaled by 92 / 400 to
    // 92 x 46, and 100 x 400 to 23 x 92. The 50 x 40 picture already fits and keeps its size.
    const struct
    {
        QSize picture;
        QSize label;
        QSize shown;
    } cases[] = {
        {{400, 200}, {92, 92}, {92, 46}},
        {{50, 40}, {92, 92}, {50, 40}},
        {{100, 400}, {92, 92}, {23, 92}},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file, so the item is built only after its picture is
        // written.
        const QString path = writePicture(scratchPath("fit.png"), c.picture);
        ResourceListViewImageItem item("id", "A name long enough to wrap over several lines", path);
        auto* label = item.findChild<QLabel*>("img");
        ASSERT_NE(label, nullptr);
        // The item's height leaves the label the room of the case.
        item.setFixedSize(c.label.width() + 8, item.sizeHint().height());
        // The layout is settled first and the label's size fixed after it, so that refresh fits
        // the picture to exactly the size of the case.
        item.layout()->activate();
        label->setFixedSize(c.label);
        item.refresh();
        ASSERT_FALSE(label->pixmap(Qt::ReturnByValue).isNull());
        EXPECT_EQ(label->pixmap(Qt::ReturnByValue).size(), c.shown) << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(item.findChild<QWidget*>("text")->toolTip(), "A name long enough to wrap over several lines");
    }
    // A video whose poster is missing shows its name only.
    ResourceListViewVideoItem video("id", "clip.mp4", scratchPath("clip.mp4"), scratchPath("missing.png"));
    video.adjustSize();
    video.refresh();
    EXPECT_TRUE(video.findChild<QLabel*>("img")->pixmap(Qt::ReturnByValue).isNull());
}

} // namespace
