/*
 * Drives a table item delegate inside a shown table widget of plain items, with no canvas or
 * document behind it. Some cases call the delegate directly for a bare editor and read its style.
 * Others open the editor through the widget, so that the delegate fills and places it, and then
 * send keys to it and read the document, the geometry or the stored item text. The neighbour and
 * stacking-order helpers are checked on the same items. Cases that open one cell after another
 * must let the old editor go first, because the open editor is found as a child of the viewport.
 */
#include "editor/table/table_item_delegate.h"

#include "editor/undo/table/table_cell_roles.h"

#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// A 2 × 5 table widget with an item per position, edited through the delegate.
struct Delegate : testing::Test
{
    Delegate()
        : table(2, 5)
    {
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 5; ++c)
                table.setItem(r, c, new QTableWidgetItem);
        }
        delegate = new TableItemDelegate(&table);
        table.setItemDelegate(delegate);
        table.resize(600, 200);
        table.show();
        // The window must be exposed before an editor opens, since the later cases read editor
        // visibility, focus and geometry.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&table));
    }
    std::unique_ptr<QTextEdit> editorOf(int row, int column)
    {
        // Calls the delegate without the view, so nothing fills or places the editor: only what
        // creation itself sets can be read. The caller owns the result and must drop it before the
        // table goes. A null editor, or one of another class, comes back as an empty pointer.
        auto* editor =
            delegate->createEditor(table.viewport(), QStyleOptionViewItem(), table.model()->index(row, column));
        return std::unique_ptr<QTextEdit>(qobject_cast<QTextEdit*>(editor));
    }
    /// Opens the editor of a cell as the canvas does, and answers it.
    QTextEdit* openEditor(int row, int column)
    {
        table.editItem(table.item(row, column));
        // Answers the first text editor under the viewport, so an editor left over from an earlier
        // cell could be found in place of the new one.
        return table.viewport()->findChild<QTextEdit*>();
    }

    QTableWidget table;
    TableItemDelegate* delegate = nullptr;
};

} // namespace

TEST_F(Delegate, TheEditorLooksLikeTheCell)
{
    QFont font;
    font.setPointSize(12);
    table.item(0, 0)->setFont(font);
    table.item(0, 0)->setBackground(QColor(10, 20, 30));
    table.item(0, 0)->setForeground(QColor(200, 100, 50));
    const auto styled = editorOf(0, 0);
    ASSERT_TRUE(styled);
    // The colours are the cell's brushes in hex: 10, 20, 30 is 0a, 14, 1e and 200, 100, 50 is c8,
    // 64, 32.
    EXPECT_TRUE(styled->styleSheet().startsWith(QStringLiteral("background:#0a141e;color:#c86432;")));
    EXPECT_TRUE(styled->styleSheet().endsWith(QStringLiteral("font-size:12pt")));
    EXPECT_EQ(styled->wordWrapMode(), QTextOption::WrapAnywhere);

    // This cell has no brushes and no font of its own. Both colours then come out black, and the
    // size falls back to 18pt.
    const auto plain = editorOf(0, 1);
    EXPECT_EQ(plain->styleSheet(),
              QStringLiteral("background:#000000;color:#000000;padding:0;border:none;font-size:18pt;"));
    EXPECT_EQ(delegate->createEditor(table.viewport(), QStyleOptionViewItem(), QModelIndex()), nullptr);
}

TEST_F(Delegate, TheFilledEditorKeepsTheCellsAlignmentAndFont)
{
    QFont font;
    font.setBold(true);
    font.setItalic(true);
    // The empty text leaves a single block with no characters to carry the font, while the second
    // text makes two blocks that must both be aligned.
    for (const QString& text : {QString(), QStringLiteral("two\nlines")}) {
        SCOPED_TRACE(text.toStdString());
        table.item(1, 0)->setText(text);
        table.item(1, 0)->setFont(font);
        table.item(1, 0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QTextEdit* editor = openEditor(1, 0);
        ASSERT_TRUE(editor);
        const auto expectTheCellsLook = [&](const char* moment) {
            SCOPED_TRACE(moment);
            for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
                EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            EXPECT_EQ(editor->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            EXPECT_TRUE(editor->currentFont().bold());
            EXPECT_TRUE(editor->currentFont().italic());
        };
        expectTheCellsLook("filled");
        // Its undo takes back what is typed, never the look that the cell gave it.
        EXPECT_FALSE(editor->document()->isUndoAvailable());
        // With nothing to undo, this call must leave alignment and font alone. A look applied as
        // an undoable edit would be lost here.
        editor->undo();
        expectTheCellsLook("undone");
        table.closePersistentEditor(table.item(1, 0));
        delegate->destroyEditor(editor, table.model()->index(1, 0));
    }
}

TEST_F(Delegate, TheEditorsTextStandsWhereTheDrawnCellPutsIt)
{
    // The drawn text fills the cell less 5 pixels on every side, aligned both ways (ElementTableWidget::drawItem).
    table.setRowHeight(1, 90);
    table.setColumnWidth(4, 200);
    QFont font;
    font.setPointSize(14);
    struct Case
    {
        Qt::Alignment vertical;
        const char* name;
    };
    // Only the vertical part changes from round to round. The row is much taller than one line, so
    // the three expected positions lie well apart.
    for (const Case& alignment :
         {Case{Qt::AlignTop, "top"}, Case{Qt::AlignVCenter, "centre"}, Case{Qt::AlignBottom, "bottom"}}) {
        SCOPED_TRACE(alignment.name);
        QTableWidgetItem& cell = *table.item(1, 4);
        cell.setText(QStringLiteral("Ice"));
        cell.setFont(font);
        cell.setTextAlignment(Qt::AlignLeft | alignment.vertical);
        QTextEdit* editor = openEditor(1, 4);
        ASSERT_TRUE(editor);
        // The geometry below can be read only once the editor is visible and its pending events
        // have been handled.
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isVisible(); }));
        QCoreApplication::processEvents();

        const QRect text = table.visualItemRect(&cell).adjusted(5, 5, -5, -5);
        const int lineHeight = QFontMetrics(font).height();
        // With a text box from 5 to 84, 80 pixels high, and a line of 20, the tops are 5, 35 and
        // 65. QRect::bottom() is the last row inside the box, hence the 1 added.
        const int drawnTop = alignment.vertical == Qt::AlignTop      ? text.top()
                             : alignment.vertical == Qt::AlignBottom ? text.bottom() + 1 - lineHeight
                                                                     : text.top() + (text.height() - lineHeight) / 2;
        // The caret at the start of the document marks the first line's top left corner in the
        // editor's viewport, which is then mapped to the table's so that both sides share one
        // origin.
        const QRect caret = editor->cursorRect(QTextCursor(editor->document()));
        const QPoint line = editor->viewport()->mapTo(table.viewport(), caret.topLeft());
        EXPECT_NEAR(line.x(), text.left(), 1);
        EXPECT_NEAR(line.y(), drawnTop, 2);
        QTest::keyClick(editor, Qt::Key_Escape);
        // Delivers the pending deletion now, so that the next round's search of the viewport does
        // not meet this editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Delegate, TheEditorsUndoAndRedoStepThroughTheTypingAlone)
{
    // A centred text placed anew as it grows a line: each undo takes back some of the typing, and the redo all of it.
    table.setRowHeight(1, 120);
    QTableWidgetItem& cell = *table.item(1, 1);
    cell.setText(QStringLiteral("Ice"));
    cell.setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QTextEdit* editor = openEditor(1, 1);
    ASSERT_TRUE(editor);
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("a"));
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor, QStringLiteral("b"));
    QCoreApplication::processEvents();
    const QString typed = editor->toPlainText();
    ASSERT_NE(typed, QStringLiteral("Ice"));

    // The bound of 10 ends the loop if the editor keeps offering an undo that changes nothing.
    for (int undos = 0; editor->document()->isUndoAvailable() && undos < 10; ++undos) {
        const QString before = editor->toPlainText();
        editor->undo();
        QCoreApplication::processEvents();
        EXPECT_NE(editor->toPlainText(), before) << "undo " << undos + 1 << " takes back no typing";
    }
    // Undone to the end, the document holds the cell's own text and is not empty: filling the
    // editor is no undo step.
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Ice"));
    for (int redos = 0; editor->document()->isRedoAvailable() && redos < 10; ++redos) {
        editor->redo();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(editor->toPlainText(), typed);
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Delegate, ReturnStoresThePlainTextAndShiftReturnBreaksTheLine)
{
    // Text that looks like markup must show its tags in the editor and come back with them. Read
    // as rich text, it would lose them.
    table.item(0, 2)->setText(QStringLiteral("<b>bold</b>"));
    QTextEdit* editor = openEditor(0, 2);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("<b>bold</b>"));
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral(" x"));
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor, QStringLiteral("y"));
    EXPECT_TRUE(table.viewport()->findChild<QTextEdit*>());
    QTest::keyClick(editor, Qt::Key_Return);
    // The typing lands after the existing text, and the line break is stored as a newline.
    EXPECT_EQ(table.item(0, 2)->text(), QStringLiteral("<b>bold</b> x\ny"));
}

TEST_F(Delegate, TheKeypadsEnterStoresTheTextAsReturnDoes)
{
    QTextEdit* editor = openEditor(1, 3);
    ASSERT_TRUE(editor);
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("42"));
    // The keypad's keys carry the keypad modifier.
    QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(table.item(1, 3)->text(), QStringLiteral("42"));
}

TEST_F(Delegate, NeighboursStepOverTheCellsOwnSpan)
{
    // The span covers columns 1 to 3 of row 0. The right neighbour of its first cell is therefore
    // at column 1 + 3 = 4, while the left neighbour of column 4 is the covered item at column 3.
    table.setSpan(0, 1, 1, 3);
    EXPECT_EQ(TableItemDelegate::rightNeighbor(table, *table.item(0, 1)), table.item(0, 4));
    EXPECT_EQ(TableItemDelegate::leftNeighbor(table, *table.item(0, 4)), table.item(0, 3));
    EXPECT_EQ(TableItemDelegate::leftNeighbor(table, *table.item(0, 0)), nullptr);
    EXPECT_EQ(TableItemDelegate::topNeighbor(table, *table.item(1, 1)), table.item(0, 1));
    EXPECT_EQ(TableItemDelegate::bottomNeighbor(table, *table.item(1, 1)), nullptr);
    // With four columns left, 1 + 3 = 4 lies past the last one, so there is no right neighbour.
    table.setColumnCount(4);
    EXPECT_EQ(TableItemDelegate::rightNeighbor(table, *table.item(0, 1)), nullptr);

    table.item(1, 0)->setData(ZOrderRole, 3);
    table.item(1, 1)->setData(ZOrderRole, 3);
    // Equal orders compare as false both ways, as a strict ordering for sorting must.
    EXPECT_FALSE(itemLessThan(table.item(1, 0), table.item(1, 1)));
    EXPECT_FALSE(itemLessThan(table.item(1, 1), table.item(1, 0)));
    table.item(1, 1)->setData(ZOrderRole, 4);
    EXPECT_TRUE(itemLessThan(table.item(1, 0), table.item(1, 1)));
}
