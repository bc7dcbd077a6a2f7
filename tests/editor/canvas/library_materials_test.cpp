/*
 * Checks the ways between the resource library and the canvas: library pictures and composites are
 * added, pasted or dropped as elements, and selected elements are stored in a library folder as a
 * composite. The fixture holds one canvas and one library. Tests compare element counts, undo
 * steps and folder contents before and after an action. A composite carries its elements as hex
 * text of ElementMimeData, plus a comma-separated list of the resource ids that it needs. The
 * failure tests check that an element or composite is not added when its files cannot be brought
 * along.
 */
#include "base/deployment.h"
#include "editor/canvas/menus/page_context_menu.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/resources/resource_library.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/clipboard/element_mime_data.h"
#include "editor/undo/clipboard/material_mime_data.h"
#include "model/libraries/resource_dir.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/support/files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QUndoStack>

#include <memory>

#include <gtest/gtest.h>

namespace {

using canvas_test::CanvasFixture;

// GoogleTest builds a new object for each test, so the library, the canvas and the count of closed
// boxes start afresh.
struct LibraryMaterials : testing::Test
{
    // Runs after the members are built and before the test's body, so the folder is set by the
    // time a picture is added.
    LibraryMaterials() { library.setRootDir(courseware_folders::coursewareResDir()); }

    int elementCount() { return canvas.layer().elementManager()->elements().size(); }

    /// A library picture whose file lies in the shared resource folder.
    QString addPicture(Qt::GlobalColor color)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(color);
        const QString path = test_support::scratchPath(QStringLiteral("library.png"));
        EXPECT_TRUE(image.save(path, "PNG"));
        return library.add(path, ztc::ResourceLocation::Local).id();
    }

    /// A library record that was never uploaded and whose file is gone.
    QString addLostRecord()
    {
        ztc::Resource lost;
        lost.id = "0000000000000000000000000000lost";
        lost.extension = "png";
        lost.size = 100;
        // The record goes straight into the library's data, because library.add() starts from a
        // file and there is none here.
        library.value()->Add(lost);
        return QString::fromStdString(lost.id);
    }

    /// Closes the boxes that report failed imports as they show, and counts them.
    void closeFailureBoxes()
    {
        // Polling every 20 ms also works while a box blocks its caller, since the box's own event
        // loop runs the timer. Start it before the action that may open a box.
        QObject::connect(&boxCloser, &QTimer::timeout, [this] {
            // With no modal widget, or one that is not a dialog, the cast gives null and the tick
            // does nothing.
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                box->reject();
                ++closedBoxes;
            }
        });
        boxCloser.start(20);
    }

    // Declared first, so it is destroyed after the library and the timer.
    CanvasFixture canvas;
    ResourceLibrary library;
    QTimer boxCloser;
    int closedBoxes = 0;
};

} // namespace

TEST_F(LibraryMaterials, LibraryFilesBecomeElementsWithTheirResourcesInTheCourseware)
{
    const QString picture = addPicture(Qt::darkGreen);
    const int before = elementCount();
    // One id is known and one is not. The unknown one is passed over without spoiling the other:
    // one element and one undo step are expected.
    canvas.view().addMaterialResources({{picture, "Meadow"}, {"not-in-the-library", "Nothing"}});
    ASSERT_EQ(elementCount(), before + 1);
    EXPECT_TRUE(canvas.layer().elementManager()->elements().last()->isType("image"));
    EXPECT_TRUE(canvas.courseware().resourceManager()->contains(picture));
    EXPECT_EQ(canvas.stack().count(), 1);
}

TEST_F(LibraryMaterials, NothingIsAddedWhenAFileCannotReachTheCourseware)
{
    const QString lost = addLostRecord();
    const int before = elementCount();
    closeFailureBoxes();
    canvas.view().addMaterialResources({{lost, "Lost"}});
    EXPECT_EQ(elementCount(), before);
    EXPECT_EQ(canvas.stack().count(), 0);

    // The content is a valid element taken from the page, so the missing resource is what stops
    // the composite.
    MaterialCompositeMimeItem composite;
    composite.content =
        QString::fromLatin1(ElementMimeData(constParts(canvas.layer().elementManager()->elements().mid(0, 1)), false)
                                .toByteArray()
                                .toHex());
    composite.relatedResources = lost;
    canvas.view().addMaterialComposites({composite}, nullptr);
    // One box is expected for the lost picture and one for the composite. A box may show only
    // after its call has returned, hence the wait before the counts are checked again.
    EXPECT_TRUE(test_support::spinUntil([this] { return closedBoxes == 2; }));
    EXPECT_EQ(elementCount(), before);
    EXPECT_EQ(canvas.stack().count(), 0);
}

TEST_F(LibraryMaterials, ACompositeIsPastedWithItsElements)
{
    const QString picture = addPicture(Qt::darkBlue);
    const QList<Element*> elements = canvas.layer().elementManager()->elements();
    // With no element, mid(0, 1) would give an empty list and the composite would hold nothing to
    // paste.
    ASSERT_FALSE(elements.isEmpty());
    MaterialCompositeMimeItem composite;
    composite.name = "Pair";
    composite.content =
        QString::fromLatin1(ElementMimeData(constParts(elements.mid(0, 1)), false).toByteArray().toHex());
    // The outer commas leave empty parts on both sides of the id when the list is split, and the
    // picture must still reach the courseware.
    composite.relatedResources = "," + picture + ",";
    auto* data = MaterialCompositeMimeData::toQMimeData({composite});
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    const int before = elementCount();
    ASSERT_TRUE(canvas.view().paste(TextPasteOption::PasteTarget));
    EXPECT_EQ(elementCount(), before + 1);
    EXPECT_TRUE(canvas.courseware().resourceManager()->contains(picture));
}

TEST_F(LibraryMaterials, TheLibraryGridsDragsAreTakenAndDroppedAsElements)
{
    const QString picture = addPicture(Qt::darkRed);
    // Drag events do not own their data, so this pointer keeps it alive through both the enter and
    // the drop.
    std::unique_ptr<QMimeData> data(MaterialFileMimeData::toQMimeData({{picture, "Meadow"}}));
    QWidget* viewport = canvas.view().viewport();
    const QPoint at = viewport->rect().center();
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    const int before = elementCount();
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    ASSERT_EQ(elementCount(), before + 1);
    EXPECT_TRUE(canvas.courseware().resourceManager()->contains(picture));

    // Only the enter event is sent for this composite, so its content, a single byte, is not
    // pasted.
    std::unique_ptr<QMimeData> composites(MaterialCompositeMimeData::toQMimeData({{"Pair", "00", "", ""}}));
    QDragEnterEvent compositeEnter(at, Qt::MoveAction, composites.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &compositeEnter);
    EXPECT_TRUE(compositeEnter.isAccepted());
}

TEST_F(LibraryMaterials, SelectedElementsBecomeACompositeInAFolderThatTakesComposites)
{
    // The menu offers the library only to a user who may edit it. The setting belongs to a shared
    // instance that outlives the test, so each test that needs the entry sets it first.
    UserSettings::instance()->editorUser = QString::number(ztcb::Deployment::kLocalDefaultUserId);
    // Composites is empty and Nested holds only an empty folder, so both are offered. Files holds
    // a file itself and Filled holds one a level down, so neither is.
    ztc::ResourceDir& root = library.value()->GetDir();
    ztc::ResourceDir* files = root.AddSub("Files");
    files->AddFile(addPicture(Qt::gray).toStdString(), {}, {});
    ztc::ResourceDir* composites = root.AddSub("Composites");
    root.AddSub("Nested")->AddSub("Inner");
    root.AddSub("Filled")->AddSub("Pictures")->AddFile("picture", {}, {});

    canvas.select({101});
    PageContextMenu menu(false, &canvas.view());
    QMenu* offered = nullptr;
    for (QAction* action : menu.actions()) {
        if (action->text() == "Add to Resource Library")
            offered = action->menu();
    }
    ASSERT_NE(offered, nullptr);
    QStringList entries;
    for (const QAction* action : offered->actions())
        entries << action->text();
    // The root holds no entries, so it takes composites itself; a folder of files and a tree of them do not.
    EXPECT_EQ(entries, QStringList({".", "Composites", "Nested"}));

    ASSERT_TRUE(menu.addCompositeToLibrary(*composites, "Pair"));
    ASSERT_EQ(composites->GetFileCount(), 1);
    const ztc::ResourceFile& composite = composites->GetFiles().front();
    EXPECT_EQ(composite.kind, ztc::ResourceFileKind::Composite);
    EXPECT_EQ(composite.name, "Pair");
    EXPECT_EQ(composite.res.size(), 32u);
    // Decodes the stored hex back into elements, the reverse of how the tests above build a
    // composite's content.
    EXPECT_FALSE(ElementMimeData(QByteArray::fromHex(QByteArray::fromStdString(composite.content))).elements.isEmpty());
    ASSERT_FALSE(composite.snapshot.empty());
    const QImage snapshot(library.resourceLocalFileName(QString::fromStdString(composite.snapshot)));
    ASSERT_FALSE(snapshot.isNull());
    EXPECT_LE(snapshot.width(), 98);
    // An empty list of related ids passes too; each id that is listed must be in the library.
    for (const QString& id : QString::fromStdString(composite.related).split(',', Qt::SkipEmptyParts))
        EXPECT_TRUE(library.contains(id)) << id.toStdString();
    EXPECT_TRUE(library.modified);

    // Someone who may not edit the library is not offered it.
    UserSettings::instance()->editorUser = QStringLiteral("-1");
    // A new menu is needed, as the first one was filled while the other user was set.
    PageContextMenu other(false, &canvas.view());
    for (const QAction* action : other.actions())
        EXPECT_NE(action->text(), "Add to Resource Library");
}

TEST_F(LibraryMaterials, ACompositeGoesToTheFolderThatItsPathNamesWhenTheNameIsGiven)
{
    UserSettings::instance()->editorUser = QString::number(ztcb::Deployment::kLocalDefaultUserId);
    library.value()->GetDir().AddSub("Composites");
    // Taken while the folder is still empty. Loading it later gives an empty Composites again, so
    // the one file found below must have been added after the load.
    const QString pulled = library.toXml();
    canvas.select({101});
    PageContextMenu menu(false, &canvas.view());
    QAction* composites = nullptr;
    for (QAction* action : menu.actions()) {
        // An action without a submenu yields an empty list and is passed over.
        for (QAction* entry : action->menu() ? action->menu()->actions() : QList<QAction*>()) {
            if (entry->text() == "Composites")
                composites = entry;
        }
    }
    ASSERT_NE(composites, nullptr);

    // While the name is asked for, a pull of the library window replaces the tree: the folder is a new one.
    test_support::ModalAnswers answers;
    // The callback runs while the name dialog is open, which puts the change of the tree between
    // choosing the folder and confirming. The button it returns is the one to press.
    answers.answerDialog([&](QDialog& dialog) {
        EXPECT_TRUE(ResourceLibrary::loadFromXml(pulled, library.value()));
        return dialog.findChild<QPushButton*>("confirm");
    });
    composites->trigger();
    // Looked up from the root again, because the load replaced the folders.
    ztc::ResourceDir* folder = library.value()->GetDir().GetSub("Composites");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->GetFileCount(), 1);

    // A pull that drops the folder leaves nothing to add to, and says so.
    answers.answerDialog([&](QDialog& dialog) {
        EXPECT_TRUE(ResourceLibrary::loadFromXml("<resourceLibrary/>", library.value()));
        return dialog.findChild<QPushButton*>("confirm");
    });
    composites->trigger();
    EXPECT_EQ(library.value()->GetDir().GetSubCount(), 0);
    test_support::drainEvents();
    QStringList toasts;
    for (const QLabel* toast : canvas.view().window()->findChildren<QLabel*>("toast"))
        toasts << toast->text();
    // Comparing the whole list also shows that the first, successful trigger left no toast.
    EXPECT_EQ(toasts, QStringList{"That folder is no longer in the resource library, so nothing was added."});
}

TEST_F(LibraryMaterials, ACompositeWhosePictureCannotBeStoredIsNotAdded)
{
    UserSettings::instance()->editorUser = QString::number(ztcb::Deployment::kLocalDefaultUserId);
    ztc::ResourceDir* composites = library.value()->GetDir().AddSub("Composites");
    canvas.select({101});
    PageContextMenu menu(false, &canvas.view());
    {
        const test_support::FileSizeLimit fullDisk(16);
        EXPECT_FALSE(menu.addCompositeToLibrary(*composites, "Pair"));
    }
    EXPECT_EQ(composites->GetFileCount(), 0);
    // A failed attempt must not mark the library as changed.
    EXPECT_FALSE(library.modified);

    EXPECT_TRUE(menu.addCompositeToLibrary(*composites, "Pair"));
    ASSERT_EQ(composites->GetFileCount(), 1);
    EXPECT_FALSE(composites->GetFiles().front().snapshot.empty()) << "the elements show a picture";
}
