/*
 * Drives ComboSelection with Qt mouse, key and enter events and checks its signals, its label and
 * the geometry of its list. Tests on the fixture get a freshly shown box with three rows and no
 * current row; the others build their own, because they need a dialog around it, a fixed width, no
 * rows at first or the editor's style. Inner widgets are found by object name, so renaming
 * "label", "drop_list_container" or "text_label" in the widget breaks the lookups here. Where a
 * test goes on to use a list that a press or key opened, it first waits with spinUntil.
 */
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/combo/combo_selection_item.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using test_support::spinUntil;

class ComboSelectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        combo.resize(160, 28);
        // The data values differ from the row numbers (11 to 13 against 0 to 2), so a mix-up of
        // index and data cannot pass unnoticed.
        combo.addItem("Page 1", 11);
        combo.addItem("Page 2", 12);
        // The leading "- " makes the difference between the two texts of a row: the label drops
        // it, while currentText() keeps it.
        combo.addItem("- Child", 13);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a box
        // that never became active.
        ASSERT_TRUE(test_support::showAndActivate(combo));
    }

    // Both lookups return null if the object name changes, and the tests use the result without a
    // check.
    QFrame* popup() const { return combo.findChild<QFrame*>("drop_list_container"); }
    QLabel* label() const { return combo.findChild<QLabel*>("label"); }

    /// A press that the 20 ms guard after a hide lets through.
    void clickBox(Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::qWait(25);
        QTest::mouseClick(&combo, button, {}, QPoint(10, 10));
    }

    ComboSelection combo;
};

TEST_F(ComboSelectionTest, SelectingShowsTheBareChildNameAndEmitsOnce)
{
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(label()->text().isEmpty());

    QSignalSpy changed(&combo, &ComboSelection::currentIndexChanged);
    // Choosing the row that is already current must stay silent, so two calls give one signal.
    combo.setCurrentIndex(2);
    combo.setCurrentIndex(2);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
    EXPECT_EQ(label()->text(), "Child");
    EXPECT_EQ(combo.currentText(), "- Child");
    EXPECT_EQ(combo.currentData().toInt(), 13);

    // Index -1 drops the current row without a signal and leaves the old text in the label. The
    // label alone therefore does not tell whether a row is current; currentIndex() does.
    combo.setCurrentIndex(-1);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(combo.currentText().isNull());
    EXPECT_EQ(label()->text(), "Child");
    EXPECT_EQ(changed.count(), 1);

    // A text that matches no row leaves the index at -1.
    combo.setCurrentText("Nothing");
    EXPECT_EQ(combo.currentIndex(), -1);
    combo.setCurrentText("Page 2");
    EXPECT_EQ(combo.currentIndex(), 1);

    combo.clear();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(label()->text().isEmpty());
    // Two signals in all: one for row 2 and one for "Page 2". Neither the reset to -1 nor clear()
    // adds one.
    EXPECT_EQ(changed.count(), 2);
}

// A box without rows says, dimmed, what the author can do about it, and only while it has none.
TEST_F(ComboSelectionTest, TheEmptyTextShowsOnlyWhileThereAreNoRows)
{
    combo.setEmptyText("Nothing yet");
    EXPECT_TRUE(label()->text().isEmpty()) << "the box has rows";
    combo.clear();
    EXPECT_EQ(label()->text(), "Nothing yet");
    // The "empty" property tells the placeholder from a row's text, which the label's text alone
    // cannot do.
    EXPECT_TRUE(label()->property("empty").toBool());
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(combo.currentText().isEmpty()) << "the text is no row";

    // A first row removes the placeholder but does not become current, so the label stays blank
    // until setCurrentIndex(0).
    combo.addItem("Page 3");
    EXPECT_TRUE(label()->text().isEmpty());
    EXPECT_FALSE(label()->property("empty").toBool());
    combo.setCurrentIndex(0);
    EXPECT_EQ(label()->text(), "Page 3");

    // Without a placeholder a box without rows shows nothing, and the property must stay false
    // too.
    combo.setEmptyText(QString());
    combo.clear();
    EXPECT_TRUE(label()->text().isEmpty());
    EXPECT_FALSE(label()->property("empty").toBool());
}

TEST_F(ComboSelectionTest, OutOfRangeIndicesGiveEmptyValues)
{
    EXPECT_FALSE(combo.itemData(7).isValid());
    EXPECT_TRUE(combo.itemText(-1).isEmpty());
    EXPECT_EQ(combo.itemAt(3), nullptr);
    // The two setters get a row that does not exist and must do nothing. There is no value to read
    // back, so the check is that the box still takes a row afterwards.
    combo.setItemData(9, 1);
    combo.setItemEnabled(9, false);
    combo.insertItem(0, "First");
    EXPECT_EQ(combo.itemText(0), "First");
    EXPECT_EQ(combo.currentIndex(), -1); // insertion never selects
}

TEST_F(ComboSelectionTest, ClickingARowSelectsItAndClosesTheList)
{
    QSignalSpy opening(&combo, &ComboSelection::showPopupWidget);
    clickBox();
    ASSERT_TRUE(spinUntil([&] { return popup()->isVisible(); }));
    EXPECT_EQ(opening.count(), 1);
    // With these short names the list is exactly as wide as the box, and its top left corner lies
    // on the box's bottom left one, at local (0, 28).
    EXPECT_EQ(popup()->width(), combo.width());
    EXPECT_EQ(popup()->mapToGlobal(QPoint()), combo.mapToGlobal(QPoint(0, combo.height())));
    test_support::grab(*popup(), "combo_selection_popup");

    QSignalSpy changed(&combo, &ComboSelection::currentIndexChanged);
    QTest::mouseClick(combo.itemAt(1), Qt::LeftButton);
    // No wait here: the list must already be hidden when the click on the row returns.
    EXPECT_FALSE(popup()->isVisible());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    auto* text = combo.itemAt(1)->findChild<QLabel*>("text_label");
    // The "selection" property marks the text of the chosen row, and the other rows must not carry
    // it.
    EXPECT_TRUE(text->property("selection").toBool());
    EXPECT_FALSE(combo.itemAt(0)->findChild<QLabel*>("text_label")->property("selection").toBool());
}

TEST_F(ComboSelectionTest, ASecondPressClosesAndOtherButtonsDoNothing)
{
    clickBox(Qt::RightButton);
    EXPECT_FALSE(popup()->isVisible());

    clickBox();
    ASSERT_TRUE(spinUntil([&] { return popup()->isVisible(); }));
    popup()->hide(); // what the toolkit does with the press outside the pop-up
    // Sent directly and not through clickBox(), whose 25 ms wait would outlast the guard. Without
    // the guard this press would open the list again that it has just closed.
    QTest::mouseClick(&combo, Qt::LeftButton, {}, QPoint(10, 10)); // that press, arriving at once
    EXPECT_FALSE(popup()->isVisible());
    clickBox();
    // Read without spinUntil, so the list has to be visible as soon as the press returns.
    EXPECT_TRUE(popup()->isVisible());
    combo.hidePopup();
}

TEST_F(ComboSelectionTest, DisabledRowsNeitherReportNorSelect)
{
    combo.setItemEnabled(0, false);
    QSignalSpy entered(&combo, &ComboSelection::enter);
    QSignalSpy changed(&combo, &ComboSelection::currentIndexChanged);
    clickBox();
    ASSERT_TRUE(spinUntil([&] { return popup()->isVisible(); }));

    // The event goes straight to the rows, so the result does not depend on where the mouse
    // pointer is. sendEvent() does not take ownership, which lets one event on the stack serve
    // both rows.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(combo.itemAt(0), &enter);
    EXPECT_EQ(entered.count(), 0);
    QCoreApplication::sendEvent(combo.itemAt(1), &enter);
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(combo.itemAt(1)->findChild<QLabel*>("text_label")->property("hovered").toBool());

    // A click on a disabled row is swallowed: it neither selects nor closes the list.
    QTest::mouseClick(combo.itemAt(0), Qt::LeftButton);
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(changed.count(), 0);
    combo.hidePopup();
}

TEST_F(ComboSelectionTest, KeysChooseEnabledRowsAndOpenAndCloseTheList)
{
    // With row 1 disabled only rows 0 and 2 can be chosen, so each step between them has to jump
    // over one.
    combo.setItemEnabled(1, false);
    QSignalSpy changed(&combo, &ComboSelection::currentIndexChanged);
    // Keys go to whatever widget has the focus, so the same helper serves the closed box and the
    // open list.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    // Visibility is not enough: a key sent before the focus has moved into the list would reach
    // the box instead.
    const auto listHasTheKeys = [this] {
        return popup()->isVisible() && popup()->isAncestorOf(QApplication::focusWidget());
    };

    // A click hands the keys to the box; the list it opened closes with Escape and leaves them there.
    clickBox();
    ASSERT_TRUE(spinUntil(listHasTheKeys));
    press(Qt::Key_Escape);
    // Waits for the focus as well, because the arrow keys below must reach the closed box.
    ASSERT_TRUE(spinUntil([&] { return !popup()->isVisible() && QApplication::focusWidget() == &combo; }));

    // On the closed box a key chooses at once. From -1 the five keys lead to 0, 2, 2, 0 and 2; the
    // third changes nothing and emits nothing, which leaves the four signals 0, 2, 0, 2.
    press(Qt::Key_Down);
    press(Qt::Key_Down); // past the disabled row
    press(Qt::Key_Down); // nothing further down
    press(Qt::Key_Up);
    press(Qt::Key_End);
    QList<int> chosen;
    for (const QList<QVariant>& signal : qAsConst(changed))
        chosen.append(signal.at(0).toInt());
    EXPECT_EQ(chosen, QList<int>({0, 2, 0, 2}));
    EXPECT_EQ(label()->text(), "Child");

    // Each round ends with the list closed, so the next key starts from the closed box again.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Space, Qt::NoModifier}, std::pair{Qt::Key_F4, Qt::NoModifier},
          std::pair{Qt::Key_Down, Qt::AltModifier}}) {
        press(key, modifiers);
        ASSERT_TRUE(spinUntil(listHasTheKeys)) << key;
        EXPECT_TRUE(combo.itemAt(2)->isHovered()) << "the list opens at the current row";
        press(Qt::Key_Escape);
        ASSERT_TRUE(spinUntil([&] { return !popup()->isVisible(); }));
    }
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(changed.count(), 4) << "Escape chooses nothing";

    // In the open list the arrows move the highlight, past disabled rows, and Return takes it.
    press(Qt::Key_Space);
    ASSERT_TRUE(spinUntil(listHasTheKeys));
    // The highlight goes from row 2 to row 0, past the disabled row 1. It is separate from the
    // current index, which moves only with Return.
    press(Qt::Key_Up);
    EXPECT_TRUE(combo.itemAt(0)->isHovered());
    EXPECT_FALSE(combo.itemAt(2)->isHovered());
    EXPECT_EQ(combo.currentIndex(), 2) << "moving the highlight chooses nothing yet";
    press(Qt::Key_Return);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(combo.currentIndex(), 0);
    // The four signals of the arrow keys and one for Return.
    EXPECT_EQ(changed.count(), 5);
    EXPECT_FALSE(combo.itemAt(0)->isHovered()) << "no highlight is left for the next opening";
}

// Return on a closed box is the dialog's, as with any combo box: it presses the default button and opens nothing.
TEST(ComboSelectionDialogTest, ReturnOnAClosedBoxPressesTheDefaultButton)
{
    QDialog dialog;
    auto* combo = new ComboSelection(&dialog);
    combo->addItem(QStringLiteral("One"));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(combo);
    layout->addWidget(ok);
    dialog.show();
    combo->setFocus();
    ASSERT_TRUE(spinUntil([&] { return QApplication::focusWidget() == combo; }));
    QSignalSpy finished(&dialog, &QDialog::finished);

    // The key is sent to the box itself, so it reaches the dialog only if the box leaves it
    // unaccepted; Qt then passes it on to the parent. A box that took the key would leave the
    // dialog open.
    QTest::keyClick(combo, Qt::Key_Return);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Accepted);
    EXPECT_FALSE(combo->findChild<QFrame*>("drop_list_container")->isVisible());
}

TEST(ComboSelectionElideTest, ATextTooLongForTheBoxEndsInAnEllipsis)
{
    const QString text = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    ComboSelection combo;
    // The fixed width keeps the box from growing to fit its text.
    combo.setFixedWidth(120);
    combo.addItem(text);
    combo.setCurrentIndex(0);
    ASSERT_TRUE(test_support::showAndActivate(combo));
    auto* label = combo.findChild<QLabel*>("label");
    // Makes sure the text does not fit; with a narrower font the checks below would prove nothing.
    ASSERT_LT(label->width(), label->fontMetrics().horizontalAdvance(text));
    EXPECT_EQ(label->text(), text) << "readers get the whole text";
    EXPECT_LE(combo.width(), 120);

    // Clipped, the last W would run into the right edge; elided, the ellipsis ends before it.
    const QImage picture = test_support::grab(*label, "combo_selection_elided");
    // The top right corner lies outside the letters and stands for the background in both counts.
    const QColor background = picture.pixelColor(picture.width() - 1, 0);
    int inked = 0;
    // Looks at the last two pixel columns only.
    for (int x = picture.width() - 2; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            inked += !test_support::isNear(picture.pixelColor(x, y), background, 40);
    EXPECT_EQ(inked, 0);
    // An empty label would pass the check above as well, so the left half has to contain drawn
    // text.
    int textInk = 0;
    for (int x = 0; x < picture.width() / 2; ++x)
        for (int y = 0; y < picture.height(); ++y)
            textInk += !test_support::isNear(picture.pixelColor(x, y), background, 40);
    EXPECT_GT(textInk, 20) << "the text is drawn";
}

TEST(ComboSelectionHeightTest, ThePopupGrowsWithItsRowsUpToTwoHundredPixels)
{
    ComboSelection combo;
    QSignalSpy opening(&combo, &ComboSelection::showPopupWidget);
    combo.show();
    // The box has no rows yet: the signal still goes out, which gives a listener the chance to add
    // some, but no list appears.
    QTest::mouseClick(&combo, Qt::LeftButton);
    EXPECT_EQ(opening.count(), 1); // told, though there is nothing to show
    EXPECT_FALSE(combo.findChild<QFrame*>("drop_list_container")->isVisible());

    combo.addItem("one");
    auto* list = combo.findChild<QFrame*>("drop_list");
    EXPECT_EQ(combo.popupHeight(), list->layout()->sizeHint().height() + 3);
    // With 101 rows the height stops at the limit instead of following the layout.
    for (int row = 0; row < 100; ++row)
        combo.addItem(QString::number(row));
    EXPECT_EQ(combo.popupHeight(), ComboSelection::kMaxPopupHeight);
}

TEST(ComboSelectionIconTest, RowsMadeAfterTheSettingReserveAnIconPlace)
{
    ComboSelection combo;
    combo.addItem("plain");
    combo.setUseIcon(true);
    combo.addItem("with icon");
    // The setting does not reach back: the row made before it has no icon label at all.
    EXPECT_EQ(combo.itemAt(0)->findChild<QLabel*>("icon_label"), nullptr);
    EXPECT_TRUE(combo.itemAt(0)->icon().isNull());
    // No icon was set for this row, yet it reports one of 16 by 16, which keeps the place
    // reserved.
    EXPECT_EQ(combo.itemAt(1)->icon().size(), QSize(16, 16));

    combo.setItemEnabled(1, false);
    // Disabling a row stops the user, not the code: setCurrentIndex() still selects it. Its icon
    // then shows the selection, but its text does not.
    combo.setCurrentIndex(1);
    EXPECT_TRUE(combo.itemAt(1)->findChild<QLabel*>("icon_label")->property("selection").toBool());
    EXPECT_FALSE(combo.itemAt(1)->findChild<QLabel*>("text_label")->property("selection").toBool());
}

TEST(ComboSelectionWidthTest, TheListIsAsWideAsItsNamesNeedWithinTheScreen)
{
    // A trigger's target list names elements after their layers, wider than the box that the dialog gives it.
    ASSERT_TRUE(useEditorStyle());
    const QString longest = QStringLiteral("Base Layer-Rounded Rectangle");
    QWidget window;
    window.resize(400, 200);
    auto* combo = new ComboSelection(&window);
    combo->setGeometry(20, 20, 120, 28);
    for (const QString& name : {QStringLiteral("Base Layer-Cloud"), longest, QStringLiteral("Base Layer-Sun")})
        combo->addItem(name);
    combo->setCurrentIndex(1);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

    // The first position leaves room to the right. The second puts the box 60 pixels from the
    // screen's right edge, so a list that began at the box's left edge would run off the screen
    // and has to move.
    for (const int left : {screen.left() + 20, screen.right() - 60}) {
        SCOPED_TRACE(left);
        // The box sits at x = 20 in the window, so moving the window to left - 20 brings the box
        // to left.
        window.move(left - 20, screen.top() + 40);
        ASSERT_TRUE(test_support::showAndActivate(window));
        // In the second round the list was closed only just before, and the guard would swallow an
        // early press.
        QTest::qWait(25);
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(10, 10));
        auto* popup = combo->findChild<QFrame*>("drop_list_container");
        ASSERT_TRUE(spinUntil([&] { return popup->isVisible(); }));
        test_support::grab(*popup, "combo_selection_wide");
        EXPECT_GT(popup->width(), combo->width());
        EXPECT_TRUE(screen.contains(popup->frameGeometry())) << "the list stays on the screen";

        // Every name reads whole in the list's view, from its first letter to its last.
        auto* view = combo->findChild<QScrollArea*>("scroll_area")->viewport();
        for (int row = 0; row < combo->count(); ++row) {
            auto* text = combo->itemAt(row)->findChild<QLabel*>("text_label");
            // The text's rectangle in the coordinates of the viewport, so a name that is scrolled
            // or cut off at either side shows up as out of range.
            const QRect shown(text->mapTo(view, text->contentsRect().topLeft()), text->contentsRect().size());
            EXPECT_GE(shown.left(), 0) << row;
            // QRect::right() is left + width - 1, so the last visible column is width - 1.
            EXPECT_LE(shown.right(), view->width() - 1) << row;
            EXPECT_GE(text->contentsRect().width(), text->fontMetrics().horizontalAdvance(text->text())) << row;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(spinUntil([&] { return !popup->isVisible(); }));
        window.hide();
    }
}

TEST(ComboSelectionWidthTest, ShortNamesKeepTheBoxsWidth)
{
    ASSERT_TRUE(useEditorStyle());
    ComboSelection combo;
    combo.resize(160, 28);
    combo.addItem("One");
    combo.addItem("Two");
    ASSERT_TRUE(test_support::showAndActivate(combo));
    // Opened by a direct call at the box's bottom left corner, in global coordinates, so neither
    // the guard nor a press plays a part.
    combo.showPopup(combo.mapToGlobal(QPoint(0, combo.height())));
    EXPECT_EQ(combo.findChild<QFrame*>("drop_list_container")->width(), 160);
    combo.hidePopup();
}
