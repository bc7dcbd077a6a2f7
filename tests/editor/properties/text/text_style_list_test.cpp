/*
 * Tests the text style chooser from the box to the popup: the box shows the library style that
 * matches the current text, and the popup lists the styles to apply, add, rename or delete. The
 * courseware's style library is the shared state; the box and the lists have to follow it whether
 * a widget, an undo or the test itself changes it. Tests that count steps create the scoped undo
 * stack before the chooser, so that it is there for every command and outlives the widgets.
 * Renames, layout and popup placement may need the event loop, hence the waits before some checks.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/style_library.h"
#include "editor/properties/text/text_style_list_view.h"
#include "editor/properties/text/text_style_list_view_item.h"
#include "editor/properties/text/text_style_list_widget.h"
#include "editor/undo/undo_stack.h"
#include "model/libraries/text_style.h"
#include "parser/editor_parser.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QUndoStack>

#include <tinyxml.h>

#include <gtest/gtest.h>

namespace {

// Sample and font family are the same for every style made here, so two styles made with the same
// size and colour differ only in name. The matching tests build on that.
ztc::TextStyle makeStyle(const std::string& name, int size, const std::string& colour = "#333333")
{
    ztc::TextStyle style;
    style.name = name;
    style.sample = "Aa";
    style.fontSize = size;
    style.fontColor = colour;
    style.fontFamily = "Source Han Sans CN Regular";
    return style;
}

/// A chooser over a courseware of its own, shown in a window.
struct Chooser
{
    // The application style is set before the window is shown, so that sizes are measured with it.
    explicit Chooser(std::initializer_list<ztc::TextStyle> styles = {})
    {
        EXPECT_TRUE(useEditorStyle());
        for (const ztc::TextStyle& style : styles)
            courseware.styleLibrary()->addTextStyle(style);
        // Adding the styles must not count as an edit: later checks of isModified are about the
        // test's own actions only.
        courseware.setModified(false);
        widget.resize(280, 56);
        EXPECT_TRUE(test_support::showAndActivate(widget));
    }

    // Converts a style from makeStyle into text properties. The family is therefore that of the
    // listed styles, and only size and colour decide whether one of them matches.
    ztc::PropertyText property(int size, const std::string& colour = "#333333")
    {
        ztc::PropertyText text = makeStyle("", size, colour);
        return text;
    }

    void openPopup()
    {
        // A real click on the box, so the popup opens the way it does for a user.
        QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(20, 20));
        // A failure here ends only this helper, not the test that called it.
        ASSERT_TRUE(widget.popup() && widget.popup()->isVisible());
    }

    // The courseware is declared before the widget that points to it, so it is constructed first
    // and destroyed last.
    Courseware courseware;
    TextStyleListWidget widget{&courseware};
};

TEST(TextStyleList, ShowsTheFirstMatchingStyleOrNone)
{
    // "Body" and "Body again" differ only in name, so a text of size 24 matches both and the order
    // in the library has to decide.
    Chooser chooser({makeStyle("Title", 40), makeStyle("Body", 24), makeStyle("Body again", 24)});
    // No style has size 18, so the label takes the place of the style item.
    chooser.widget.setCurrentTextProperty(chooser.property(18));
    EXPECT_TRUE(chooser.widget.noStyleLabel()->isVisible());
    EXPECT_FALSE(chooser.widget.currentItem()->isVisible());

    chooser.widget.setCurrentTextProperty(chooser.property(24));
    EXPECT_FALSE(chooser.widget.noStyleLabel()->isVisible());
    ASSERT_TRUE(chooser.widget.currentItem()->textStyle());
    EXPECT_EQ(chooser.widget.currentItem()->textStyle()->name, "Body");
    test_support::grab(chooser.widget, "text_style_chooser");

    chooser.openPopup();
    const QList<TextStyleListViewItem*>& items = chooser.widget.ownList()->items();
    ASSERT_EQ(items.size(), 3);
    // Only the shown style is checked, not the second one that matches just as well.
    EXPECT_EQ(QList<bool>({items[0]->isChecked(), items[1]->isChecked(), items[2]->isChecked()}),
              QList<bool>({false, true, false}));
    test_support::grab(*chooser.widget.popup(), "text_style_popup");
}

TEST(TextStyleList, TheBoxHoldsItsStyleWhereRoomIsShort)
{
    // A layout short of room gives a box no more than its least height, as the Format tab does in a small window:
    // the box's own minimum where it has one, else the minimum that its contents report.
    Chooser chooser({makeStyle("Body", 24)});
    // Worked out anew on each call, since the height depends on whether the box shows the label or
    // a style.
    const auto leastHeight = [&chooser] {
        const QWidget& box = chooser.widget;
        return box.minimumHeight() > 0 ? box.minimumHeight() : box.minimumSizeHint().height();
    };
    chooser.widget.setCurrentTextProperty(chooser.property(18));
    // Pending layout events have to run first, or the height could still be that of the state
    // before.
    test_support::drainEvents();
    EXPECT_EQ(leastHeight(), 28) << "as high as the other boxes";

    chooser.widget.setCurrentTextProperty(chooser.property(24));
    test_support::drainEvents();
    EXPECT_GE(leastHeight(), chooser.widget.currentItem()->minimumSizeHint().height()) << "the style's name is whole";
}

TEST(TextStyleList, ClickAppliesAndADragDoesNot)
{
    Chooser chooser({makeStyle("Title", 40), makeStyle("Body", 24)});
    chooser.openPopup();
    QStringList applied;
    QObject::connect(&chooser.widget, &TextStyleListWidget::applyRequested,
                     [&applied](const ztc::TextStyle& style) { applied.append(QString::fromStdString(style.name)); });
    TextStyleListView* list = chooser.widget.ownList();
    // Item geometry is relative to the list, and the mouse events below are sent to the list, so
    // the coordinates agree.
    const QRect second = list->items()[1]->geometry();
    QTest::mousePress(list, Qt::LeftButton, {}, second.center());
    // The release lies 4 pixels beyond the distance at which Qt takes a press for a drag, so it
    // must not count as a click, even if it still falls on an item.
    QTest::mouseRelease(list, Qt::LeftButton, {}, second.center() + QPoint(0, QApplication::startDragDistance() + 4));
    EXPECT_EQ(applied.count(), 0);

    QTest::mouseClick(list, Qt::LeftButton, {}, second.center());
    EXPECT_EQ(applied, QStringList({"Body"}));
    // Applying a style also closes the popup; the drag before left it open for this click.
    EXPECT_FALSE(chooser.widget.popup()->isVisible());
}

TEST(TextStyleList, AddingAStyleMarksTheCoursewareAndStartsItsRename)
{
    Chooser chooser({makeStyle("Title", 40)});
    // Size 30 in red matches no style in the library, so the box starts without one.
    chooser.widget.setCurrentTextProperty(chooser.property(30, "#ff0000"));
    chooser.openPopup();
    chooser.widget.onAddClicked();
    EXPECT_TRUE(chooser.courseware.isModified());
    ASSERT_EQ(chooser.courseware.styleLibrary()->count(), 2);
    EXPECT_EQ(chooser.courseware.styleLibrary()->at(1)->fontSize, 30);
    ASSERT_TRUE(chooser.widget.currentItem()->textStyle());
    // Compares pointers: the box shows the library's own entry and not a copy, so a later rename
    // reaches it.
    EXPECT_EQ(chooser.widget.currentItem()->textStyle(), chooser.courseware.styleLibrary()->at(1));

    TextStyleListViewItem* added = chooser.widget.ownList()->items().last();
    QLineEdit* edit = nullptr;
    // The edit field may appear only after some events, so the search is repeated until it
    // succeeds. The lambda stores the pointer and tests it in one go.
    ASSERT_TRUE(test_support::spinUntil([&] { return (edit = added->findChild<QLineEdit*>("edit")) != nullptr; }));
    // The spaces around the name are trimmed when it is stored; the one inside stays.
    edit->setText("  Red heading ");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(chooser.courseware.styleLibrary()->at(1)->name, "Red heading");
    test_support::grab(*chooser.widget.popup(), "text_style_popup_added");
}

TEST(TextStyleList, EscapeClosesThePopupButNotTheRenameInIt)
{
    {
        Chooser chooser({makeStyle("Title", 40)});
        chooser.openPopup();
        // The popup takes no focus: the key goes to the window that has it.
        QTest::keyClick(chooser.widget.window(), Qt::Key_Escape);
        EXPECT_FALSE(chooser.widget.popup()->isVisible());
    }

    // A chooser of its own: a window shown again at once after it was hidden can be lost to the window manager, which
    // may not have withdrawn it yet and then drops the request to map it anew.
    Chooser chooser({makeStyle("Title", 40)});
    chooser.openPopup();
    chooser.widget.onAddClicked();
    QLineEdit* edit = nullptr;
    // The last item is fetched again on every turn, so the search does not hold on to an item that
    // the list might have replaced.
    ASSERT_TRUE(test_support::spinUntil(
        [&] { return (edit = chooser.widget.ownList()->items().last()->findChild<QLineEdit*>("edit")) != nullptr; }));
    // As a click into the name gives it the focus.
    ASSERT_TRUE(test_support::showAndActivate(*chooser.widget.popup()));
    edit->setFocus();
    // With the focus in the field, Escape must not close the popup around it, which would discard
    // the typed name.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(chooser.widget.popup()->isVisible()) << "the name being typed was lost";
    // Return ends the rename first. Only then does Escape, sent to the popup itself, close it.
    QTest::keyClick(edit, Qt::Key_Return);
    test_support::drainEvents();
    QTest::keyClick(chooser.widget.popup(), Qt::Key_Escape);
    EXPECT_FALSE(chooser.widget.popup()->isVisible());
}

// The first style of a courseware is added from a popup that has no list yet: the popup keeps its place under the box
// while it grows to show the new style in its rename, and while the box grows.
TEST(TextStyleList, ThePopupStaysUnderTheBoxWhenItsFirstStyleIsAdded)
{
    Chooser chooser;
    chooser.widget.setCurrentTextProperty(chooser.property(30));
    chooser.openPopup();
    QWidget& popup = *chooser.widget.popup();
    // Computed on each call, because the point moves down when the box grows.
    const auto underTheBox = [&] { return chooser.widget.mapToGlobal(QPoint(0, chooser.widget.height())); };
    ASSERT_TRUE(test_support::spinUntil([&] { return popup.geometry().topLeft() == underTheBox(); }))
        << popup.geometry().topLeft().x() << "," << popup.geometry().topLeft().y();
    // The height without any style, against which the growth is measured below.
    const int closedHeight = popup.height();

    QTest::mouseClick(popup.findChild<QPushButton*>("add_to"), Qt::LeftButton);
    // value(0) returns null for an empty list, so a missing item fails the next check instead of
    // reading past the end.
    TextStyleListViewItem* added = chooser.widget.ownList()->items().value(0);
    ASSERT_TRUE(added);
    QLineEdit* edit = nullptr;
    ASSERT_TRUE(test_support::spinUntil([&] { return (edit = added->findChild<QLineEdit*>("edit")) != nullptr; }));
    ASSERT_TRUE(test_support::spinUntil([&] { return popup.height() > closedHeight; }));
    test_support::drainEvents();
    // spinUntil would stop at the first moment when the place is right. A fixed wait also catches
    // a popup that moves away a little later.
    QTest::qWait(200);
    EXPECT_EQ(popup.geometry().topLeft(), underTheBox());
    // geometry leaves out a window frame and frameGeometry includes it. With both at the same
    // corner, no frame shifts the popup.
    EXPECT_EQ(popup.frameGeometry().topLeft(), underTheBox());
    test_support::grab(popup, "text_style_popup_first");

    // The box grows once it shows the new style, and the popup moves down with it.
    chooser.widget.resize(chooser.widget.width(), chooser.widget.height() + 30);
    EXPECT_TRUE(test_support::spinUntil([&] { return popup.frameGeometry().topLeft() == underTheBox(); }))
        << popup.frameGeometry().topLeft().y() << " for " << underTheBox().y();
}

/// Every stored field of every style, in library order.
QStringList storedStyles(const Courseware& courseware)
{
    QStringList styles;
    const StyleLibrary& library = *courseware.styleLibrary();
    for (int index = 0; index < library.count(); ++index) {
        const ztc::TextStyle& style = *library.at(index);
        // One string per style with bars between the fields, beginning for example with
        // Title|Aa|40|#333333. A failed comparison then prints the field that differs.
        styles << QStringLiteral("%1|%2|%3|%4|%5|%6")
                      .arg(QString::fromStdString(style.name), QString::fromStdString(style.sample))
                      .arg(style.fontSize)
                      .arg(QString::fromStdString(style.fontColor), QString::fromStdString(style.fontFamily))
                      .arg(style.bold);
    }
    return styles;
}

/// The style library as a save writes it.
std::string savedLibrary(const Courseware& courseware)
{
    TiXmlElement root("styleLibrary");
    // Uses the parser's own writer, so comparing two results covers whatever a save stores of the
    // library, not only the fields listed in storedStyles.
    ztcparser::EditorParser::SerializeStyleLibrary(*courseware.styleLibrary()->model(), root);
    TiXmlPrinter printer;
    root.Accept(&printer);
    // The text belongs to the printer; returning a std::string copies it before the printer goes.
    return printer.CStr();
}

/// Picks `text` in the context menu that the next event loop opens.
void pickInNextMenu(const QString& text)
{
    // Must be called before the menu is opened: the menu keeps its caller waiting, and the timer
    // fires inside the menu's event loop. The text is captured by value because this function has
    // returned by then.
    QTimer::singleShot(0, [text] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Without an open menu nothing is picked, and the caller notices it by the unchanged
        // library.
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                action->trigger();
        }
        // The menu is closed even when no action had the text, so that the caller is not left
        // waiting.
        menu->close();
    });
}

TEST(TextStyleList, AddingAndDeletingAStyleAreEachOneStepThatUndoTakesBack)
{
    undo_stack::Scoped undo;
    Chooser chooser({makeStyle("Title", 40), makeStyle("Body", 24)});
    const std::string before = savedLibrary(chooser.courseware);
    chooser.widget.setCurrentTextProperty(chooser.property(30, "#ff0000"));
    chooser.openPopup();
    chooser.widget.onAddClicked();
    // Adding also starts a rename, but with no name entered yet there is just the one step.
    ASSERT_EQ(undo.stack().count(), 1);
    const QStringList added = storedStyles(chooser.courseware);
    ASSERT_EQ(added.size(), 3);
    const std::string saved = savedLibrary(chooser.courseware);

    TextStyleListView* list = chooser.widget.ownList();
    pickInNextMenu(QStringLiteral("Delete"));
    // The position is relative to the list and names the item. The call returns once the menu is
    // closed, so the result can be checked on the next line.
    emit list->customContextMenuRequested(list->items().first()->geometry().center());
    ASSERT_EQ(undo.stack().count(), 2);
    const QStringList deleted = storedStyles(chooser.courseware);
    // Without "Title", the first style, "Body" and the added one remain in their order.
    EXPECT_EQ(deleted, added.mid(1));
    const std::string savedDeleted = savedLibrary(chooser.courseware);

    undo.stack().undo();
    // Undo has to put "Title" back at the front and not at the end: the saved text depends on the
    // order.
    EXPECT_EQ(savedLibrary(chooser.courseware), saved);
    EXPECT_EQ(list->items().size(), 3);
    undo.stack().undo();
    EXPECT_EQ(savedLibrary(chooser.courseware), before);
    EXPECT_EQ(list->items().size(), 2);
    // With both steps taken back, the courseware counts as unchanged again.
    EXPECT_FALSE(chooser.courseware.isModified());
    undo.stack().redo();
    EXPECT_EQ(savedLibrary(chooser.courseware), saved);
    undo.stack().redo();
    EXPECT_EQ(savedLibrary(chooser.courseware), savedDeleted);
}

TEST(TextStyleList, EachRightClickOpensTheMenuOfTheStyleWhereItWasMade)
{
    undo_stack::Scoped undo;
    Chooser chooser({makeStyle("Title", 40), makeStyle("Body", 24), makeStyle("Note", 14)});
    chooser.openPopup();
    TextStyleListView* list = chooser.widget.ownList();
    // The window system may frame the popup so that the list's place on the screen is not where the list thinks:
    // the request's own position names the style, wherever the pointer seems to be.
    QCursor::setPos(chooser.widget.mapToGlobal(QPoint(-200, -200)));
    for (const char* deleted : {"Body", "Note"}) {
        SCOPED_TRACE(deleted);
        const QStringList before = storedStyles(chooser.courseware);
        pickInNextMenu(QStringLiteral("Delete"));
        // Index 1 is right in both rounds: once "Body" is deleted, "Note" moves up into its place.
        // "Title" is left for the last deletion.
        emit list->customContextMenuRequested(list->items().at(1)->geometry().center());
        ASSERT_EQ(storedStyles(chooser.courseware).size(), before.size() - 1);
        EXPECT_FALSE(storedStyles(chooser.courseware).join(' ').contains(QLatin1String(deleted)));
    }
    // The menu icon of an item asks for its own item.
    pickInNextMenu(QStringLiteral("Delete"));
    // Goes through the item's own signal, which carries no position, so the item itself has to say
    // which style is meant.
    emit list->items().first()->contextMenuRequested();
    EXPECT_TRUE(storedStyles(chooser.courseware).isEmpty());
    EXPECT_EQ(undo.stack().count(), 3);
}

TEST(TextStyleList, ARenameAndANewSampleAreEachOneStepThatUndoTakesBack)
{
    undo_stack::Scoped undo;
    Chooser chooser({makeStyle("Title", 40), makeStyle("Body", 24)});
    chooser.widget.setCurrentTextProperty(chooser.property(24));
    chooser.openPopup();
    const std::string before = savedLibrary(chooser.courseware);

    TextStyleListViewItem* body = chooser.widget.ownList()->items().at(1);
    // Started directly and not by adding a style; here the edit field is there at once and needs
    // no wait.
    body->rename();
    auto* edit = body->findChild<QLineEdit*>("edit");
    ASSERT_TRUE(edit);
    edit->setText("Plain");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(undo.stack().count(), 1);
    EXPECT_EQ(chooser.courseware.styleLibrary()->at(1)->name, "Plain");
    // The item is fetched from the list again, as the one held in body need not be the one shown
    // after the change. The box must take the new name too.
    EXPECT_EQ(chooser.widget.ownList()->items().at(1)->findChild<QLabel*>("name")->text(), "Plain");
    EXPECT_EQ(chooser.widget.currentItem()->findChild<QLabel*>("name")->text(), "Plain");
    const std::string renamed = savedLibrary(chooser.courseware);

    test_support::ModalAnswers answers;
    // Registered before onEditSample is called, because the dialog is modal and keeps that call
    // from returning. The second lambda picks the dialog by its line edit.
    answers.answerDialog(
        [](QDialog& dialog) -> QPushButton* {
            dialog.findChild<QLineEdit*>()->setText("  Hello ");
            dialog.accept();
            // The dialog has been accepted already, so there is no button left to press.
            return nullptr;
        },
        [](QDialog& dialog) { return dialog.findChild<QLineEdit*>() != nullptr; });
    chooser.widget.onEditSample(chooser.courseware.styleLibrary()->at(1));
    EXPECT_TRUE(answers.allAnswered());
    ASSERT_EQ(undo.stack().count(), 2);
    // The sample is trimmed like a name: "  Hello " is stored as "Hello".
    EXPECT_EQ(chooser.courseware.styleLibrary()->at(1)->sample, "Hello");
    const std::string sampled = savedLibrary(chooser.courseware);

    undo.stack().undo();
    // Each undo takes back one edit, the sample first and then the name, and the list shows the
    // old name again.
    EXPECT_EQ(savedLibrary(chooser.courseware), renamed);
    undo.stack().undo();
    EXPECT_EQ(savedLibrary(chooser.courseware), before);
    EXPECT_EQ(chooser.widget.ownList()->items().at(1)->findChild<QLabel*>("name")->text(), "Body");
    EXPECT_FALSE(chooser.courseware.isModified());
    undo.stack().redo();
    undo.stack().redo();
    EXPECT_EQ(savedLibrary(chooser.courseware), sampled);
}

TEST(TextStyleList, DeletingTheShownStyleLeavesNoStyle)
{
    Chooser chooser({makeStyle("Title", 40), makeStyle("Body", 24)});
    chooser.widget.setCurrentTextProperty(chooser.property(24));
    chooser.openPopup();
    // Removed in the library and not through the widget, so the box and the list have to hear of
    // it from the library. The box must not keep pointing to the removed style.
    chooser.courseware.styleLibrary()->removeAt(1);
    EXPECT_TRUE(chooser.widget.noStyleLabel()->isVisible());
    EXPECT_FALSE(chooser.widget.currentItem()->textStyle());
    EXPECT_EQ(chooser.widget.ownList()->items().size(), 1);
}

TEST(TextStyleList, ThirtyStylesScrollInsideACappedPopup)
{
    Chooser chooser;
    // Added while the widget already exists, so the list has to keep up with the library. The
    // sizes run from 10 to 39.
    for (int i = 0; i < 30; ++i)
        chooser.courseware.styleLibrary()->addTextStyle(makeStyle("Style " + std::to_string(i), 10 + i));
    chooser.openPopup();
    test_support::drainEvents();
    // The popup stops at exactly the maximum height, while the list inside is higher than the
    // scroll area, so there is something to scroll.
    EXPECT_EQ(chooser.widget.popup()->height(), TextStyleListWidget::kMaximumPopupHeight);
    EXPECT_LE(chooser.widget.scrollArea()->height(), TextStyleListWidget::kMaximumPopupHeight);
    EXPECT_GT(chooser.widget.ownList()->height(), chooser.widget.scrollArea()->height());
}

TEST(TextStyleList, TheSampleIsShownAsTyped)
{
    ztc::TextStyle style = makeStyle("Odd", 24);
    // Holds the characters that could go wrong: "<" and "&" mean something in HTML, and "%1" is a
    // place marker for QString::arg.
    style.sample = "a<b & %1";
    style.bold = true;
    QTextDocument document;
    document.setHtml(TextStyleListViewItem::snapshotHtml(style));
    // Reading the HTML back as plain text must give the sample unchanged, which fails if it was
    // not escaped or if the marker was filled in.
    EXPECT_EQ(document.toPlainText(), "a<b & %1");
}

} // namespace

namespace {

TEST(TextStyleList, TheTemplatesStylesAreListedReadOnly)
{
    // Declared before the chooser, whose courseware is given a pointer to it, so that it outlives
    // both.
    Courseware linked;
    linked.setId("template");
    linked.styleLibrary()->addTextStyle(makeStyle("Template title", 48));
    Chooser chooser({makeStyle("Body", 24)});
    chooser.courseware.setTemplateCourseware(&linked);
    chooser.openPopup();
    TextStyleListView* list = chooser.widget.linkedList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->items().size(), 1);
    EXPECT_FALSE(list->items().first()->menuIcon()) << "read-only items have no menu";
    EXPECT_TRUE(chooser.widget.ownList()->items().first()->menuIcon());

    QStringList applied;
    QObject::connect(&chooser.widget, &TextStyleListWidget::applyRequested,
                     [&applied](const ztc::TextStyle& style) { applied.append(QString::fromStdString(style.name)); });
    // Read-only applies to editing: a click on a template's style still applies it, through the
    // same signal as a style of the courseware's own.
    QTest::mouseClick(list, Qt::LeftButton, {}, list->items().first()->geometry().center());
    EXPECT_EQ(applied, QStringList({"Template title"}));
}

} // namespace
