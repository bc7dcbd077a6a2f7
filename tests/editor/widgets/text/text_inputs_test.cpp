/*
 * Checks the text widgets of the editor by sending them keys, focus changes and clicks and then
 * comparing their text, signals and visibility. LineEdit and TextEdit need a shown, active window,
 * since the tests depend on real focus. TextEdit is held to reporting undo, redo and paste as
 * signals while its document stays as it was, so whoever listens has to act on them. The dialog
 * and the menu are tested through child widgets found by object name, which makes those names part
 * of what the tests fix.
 */
#include "editor/widgets/text/input_dialog.h"
#include "editor/widgets/text/line_edit.h"
#include "editor/widgets/text/menu.h"
#include "editor/widgets/text/text_edit.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QBoxLayout>
#include <QIntValidator>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidgetAction>

#include <gtest/gtest.h>

using test_support::showAndActivate;

TEST(LineEditTest, LosingTheFocusReportsFocusAndEndOfEditingEvenForRefusedText)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new LineEdit(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    // A plain QLineEdit holds back editingFinished on a focus loss while its validator refuses the
    // text, so the "finished" below depends on LineEdit reporting it all the same.
    edit->setValidator(new QIntValidator(10, 20, edit));
    ASSERT_TRUE(showAndActivate(window));
    // The focus starts on the other field, so that giving it to the edit later is a real change,
    // seen by the handlers connected in between.
    other->setFocus();

    QStringList order;
    QObject::connect(edit, &LineEdit::focusedIn, [&] { order << "in"; });
    QObject::connect(edit, &LineEdit::focusedOut, [&] { order << "out"; });
    QObject::connect(edit, &QLineEdit::editingFinished, [&] { order << "finished"; });

    edit->setFocus();
    QTest::keyClicks(edit, "5"); // below the validator's range: not acceptable
    other->setFocus();

    ASSERT_GE(order.size(), 3);
    // The order of the first three reports is what counts; more of them afterwards would not fail
    // the test.
    EXPECT_EQ(order.mid(0, 3), (QStringList{"in", "out", "finished"}));
    EXPECT_EQ(edit->contextMenuPolicy(), Qt::NoContextMenu);
}

class TextEditTest : public testing::Test
{
protected:
    void SetUp() override
    {
        edit.resize(300, 200);
        ASSERT_TRUE(showAndActivate(edit));
        edit.setFocus();
    }

    // Replaces the whole text, puts the caret at its end and sends Shift+Tab. setPlainText()
    // leaves the caret at position 0, where it would have no spaces before it, hence the move. Qt
    // reports Shift+Tab as Key_Backtab.
    void typeAndShiftTab(const QString& text)
    {
        edit.setPlainText(text);
        QTextCursor cursor = edit.textCursor();
        cursor.movePosition(QTextCursor::End);
        edit.setTextCursor(cursor);
        QTest::keyClick(&edit, Qt::Key_Backtab, Qt::ShiftModifier);
    }

    TextEdit edit;
};

TEST_F(TextEditTest, ShiftTabRemovesOnlyTwoSpacesBeforeTheCaret)
{
    // Two spaces before the caret go as a pair. A letter before it, or a single space, leaves the
    // text alone.
    typeAndShiftTab("ab  ");
    EXPECT_EQ(edit.toPlainText(), "ab");
    typeAndShiftTab("a b");
    EXPECT_EQ(edit.toPlainText(), "a b");
    typeAndShiftTab(" ");
    EXPECT_EQ(edit.toPlainText(), " ");
}

TEST_F(TextEditTest, TabInsertsTwoSpaces)
{
    edit.setPlainText("x");
    edit.moveCursor(QTextCursor::End);
    QTest::keyClick(&edit, Qt::Key_Tab);
    EXPECT_EQ(edit.toPlainText(), "x  ");
}

TEST_F(TextEditTest, UndoRedoAndPasteGoToTheOwner)
{
    edit.setPlainText("one");
    edit.moveCursor(QTextCursor::End);
    // setPlainText() clears the undo history, so this typing is what the document's own undo would
    // take back. The text staying "onetwo" shows that the shortcut did not reach it.
    QTest::keyClicks(&edit, "two");
    QSignalSpy undo(&edit, &TextEdit::undoPressed);
    QSignalSpy redo(&edit, &TextEdit::redoPressed);
    QSignalSpy paste(&edit, &TextEdit::pastePressed);

    QTest::keyPress(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undo.count(), 0); // only on release
    QTest::keyRelease(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undo.count(), 1);
    EXPECT_EQ(edit.toPlainText(), "onetwo"); // the document's own stack is untouched

    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(redo.count(), 1);

    // Paste is reported on the press already, unlike undo, which waits for the release.
    QTest::keyPress(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(paste.count(), 1);
    EXPECT_EQ(edit.toPlainText(), "onetwo");

    // With undo switched off in the edit, a whole press and release of Ctrl+Z emits nothing, so
    // the count stays at the 1 from before.
    edit.setUndoRedoEnabled(false);
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undo.count(), 1);
}

TEST_F(TextEditTest, TheKeyOfAnUndoOrRedoPressActsWhenLetGoAfterItsModifiers)
{
    QSignalSpy undo(&edit, &TextEdit::undoPressed);
    QSignalSpy redo(&edit, &TextEdit::redoPressed);

    // Ctrl let go before Z, as many people type and as a key tool sends Ctrl+Z.
    QTest::keyPress(&edit, Qt::Key_Z, Qt::ControlModifier);
    // Letting go of Ctrl alone emits nothing: the signal waits for Z, whose release no longer
    // carries a modifier here.
    QTest::keyRelease(&edit, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(undo.count(), 0);
    QTest::keyRelease(&edit, Qt::Key_Z, Qt::NoModifier);
    EXPECT_EQ(undo.count(), 1);

    // Shift let go first makes what is left Ctrl+Z, yet the press was a redo.
    QTest::keyPress(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyRelease(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(redo.count(), 1);
    EXPECT_EQ(undo.count(), 1);

    // A release without its press, or a second one, is a letter's.
    QTest::keyRelease(&edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyRelease(&edit, Qt::Key_Z, Qt::NoModifier);
    EXPECT_EQ(undo.count(), 1);
    EXPECT_EQ(redo.count(), 1);
}

TEST_F(TextEditTest, CharacterRectsAndQuietLoading)
{
    edit.setPlainText("abc");
    EXPECT_TRUE(edit.characterRect(-1).isNull());
    // characterCount() includes the closing paragraph separator, so for "abc" it is 4, the first
    // position past the end.
    EXPECT_TRUE(edit.characterRect(edit.document()->characterCount()).isNull());
    const QRectF first = edit.characterRect(0);
    const QRectF second = edit.characterRect(1);
    EXPECT_EQ(first.width(), 1);
    EXPECT_GT(first.height(), 0);
    EXPECT_GT(second.x(), first.x());
    EXPECT_FALSE(edit.isRTL());

    QSignalSpy changed(&edit, &QTextEdit::textChanged);
    edit.setHtml2("<b>bold</b>");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(edit.toPlainText(), "bold");
    // The load is silent but must not leave the signals blocked, or later edits would go
    // unreported.
    EXPECT_FALSE(edit.signalsBlocked());
}

TEST_F(TextEditTest, BackgroundColourReachesEveryCharacterAndKeepsTheSelection)
{
    edit.setPlainText("abcd");
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(1);
    // The anchor at 1 and the caret at 2 select "b", which has to survive the colouring of the
    // whole text.
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);

    edit.setBackgroundColor(Qt::red);

    EXPECT_EQ(edit.textCursor().selectionStart(), 1);
    EXPECT_EQ(edit.textCursor().selectionEnd(), 2);
    QTextCursor probe(edit.document());
    for (int position = 1; position <= 4; ++position) {
        // charFormat() describes the character before the cursor, so positions 1 to 4 cover the
        // four letters; position 0 has none before it.
        probe.setPosition(position);
        EXPECT_EQ(probe.charFormat().background().color(), QColor(Qt::red)) << position;
    }
}

TEST(InputDialogTest, OkNeedsTextThatIsNotBlank)
{
    InputDialog dialog("Name", "   ");
    auto* ok = dialog.findChild<QPushButton*>("confirm");
    auto* edit = dialog.findChild<QLineEdit*>("normal");
    ASSERT_TRUE(ok && edit);
    dialog.show();

    ok->click();
    EXPECT_TRUE(dialog.isVisible());
    // QDialog::Rejected is 0 as well, so the result alone would not tell an open dialog from a
    // cancelled one; the visibility above does.
    EXPECT_EQ(dialog.result(), 0);

    edit->setText("  word ");
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Blanks count only for the decision whether OK is accepted: the text comes back untrimmed.
    EXPECT_EQ(dialog.inputText(), "  word ");
}

TEST(MenuTest, PasteRowEmitsItsOptionAndClosesTheMenu)
{
    Menu menu;
    menu.addAction("Cut");
    QWidgetAction* action = menu.addPasteFormatTextAction(false);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->shortcut(), QKeySequence(QKeySequence::Paste));
    QWidget* container = action->defaultWidget();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->objectName(), "text_paste_container");
    EXPECT_FALSE(container->isEnabled());
    // A button inside a disabled widget is disabled too and ignores click(), so the row is enabled
    // by hand first.
    container->setEnabled(true);

    QSignalSpy pasted(&menu, &Menu::pasteTriggered);
    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(test_support::spinUntil([&] { return menu.isVisible(); }));
    auto* none = container->findChild<QPushButton*>("paste_none");
    ASSERT_TRUE(none);
    none->click();

    ASSERT_EQ(pasted.count(), 1);
    EXPECT_EQ(pasted.at(0).at(0).value<TextPasteOption>(), TextPasteOption::PasteNone);
    EXPECT_FALSE(menu.isVisible());
}
