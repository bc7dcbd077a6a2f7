#include "editor/table/table_item_delegate.h"

#include "editor/undo/table/table_cell_roles.h"
#include "editor/widgets/text/typing_undo.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

/// The cell's editor. It puts its text where the drawn cell has it: 5 pixels inside the cell, which its geometry
/// gives, with no document margin of its own, and aligned vertically as the cell aligns it, where a text edit starts
/// every text at its top. The room above the text is a margin of the view, not of the document, whose every change
/// would be a step of its undo, between the typed ones and in place of a redo.
class CellEditor : public QTextEdit
{
public:
    CellEditor(Qt::Alignment alignment, QWidget* parent)
        : QTextEdit(parent)
        , m_vertical(alignment & Qt::AlignVertical_Mask)
    {
        document()->setDocumentMargin(0);
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { placeText(); });
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QTextEdit::resizeEvent(event);
        placeText();
    }

private:
    void placeText()
    {
        const qreal room = contentsRect().height() - document()->size().height();
        qreal top = 0;
        if (m_vertical & Qt::AlignVCenter)
            top = room / 2;
        else if (m_vertical & Qt::AlignBottom)
            top = room;
        const int margin = int(std::max<qreal>(0, std::floor(top)));
        if (margin != viewportMargins().top())
            setViewportMargins(0, margin, 0, 0);
    }

    Qt::Alignment m_vertical;
};

} // namespace

TableItemDelegate::TableItemDelegate(QWidget* parent)
    : QStyledItemDelegate(parent)
{}

void TableItemDelegate::paint(QPainter* /*painter*/, const QStyleOptionViewItem& /*option*/,
                              const QModelIndex& /*index*/) const
{}

QWidget* TableItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                         const QModelIndex& index) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !index.model())
        return nullptr;
    auto* editor = new CellEditor(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()), parent);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    const QVariant backgroundValue = index.data(Qt::BackgroundRole);
    const QColor background = backgroundValue.canConvert<QBrush>() && backgroundValue.type() == QVariant::Brush
                                  ? backgroundValue.value<QBrush>().color()
                                  : backgroundValue.value<QColor>();
    const QColor foreground = index.data(Qt::ForegroundRole).value<QBrush>().color();
    QString style =
        QStringLiteral("background:%1;color:%2;padding:0;border:none;").arg(background.name(), foreground.name());
    const QVariant font = index.data(Qt::FontRole);
    if (font.canConvert<QFont>()) {
        QTextCharFormat format;
        format.setFont(font.value<QFont>());
        editor->mergeCurrentCharFormat(format);
        style += QStringLiteral("font-size:%1pt").arg(font.value<QFont>().pointSize());
    } else {
        style += QStringLiteral("font-size:18pt;");
    }
    editor->setStyleSheet(style);
    editor->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    editor->setWordWrapMode(QTextOption::WrapAnywhere);
    return editor;
}

void TableItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* text = qobject_cast<QTextEdit*>(editor);
    if (!text)
        return;
    // Plain, so that a text that looks like markup keeps its tags when it is stored back.
    text->setPlainText(index.data(Qt::EditRole).toString());
    // A new text is a new document: the cell's alignment and font go onto every line of it again, and onto what is
    // typed after it.
    QTextCursor all(text->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask);
    all.mergeBlockFormat(block);
    QTextCharFormat character;
    const QVariant font = index.data(Qt::FontRole);
    if (font.canConvert<QFont>())
        character.setFont(font.value<QFont>());
    all.mergeCharFormat(character);
    text->moveCursor(QTextCursor::End);
    text->mergeCurrentCharFormat(character);
    // The cell's look is where the editor starts: its undo takes back typing, not the look.
    text->document()->clearUndoRedoStacks();
}

void TableItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* text = qobject_cast<QTextEdit*>(editor))
        model->setData(index, text->toPlainText(), Qt::EditRole);
}

void TableItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& /*index*/) const
{
    const QRect& r = option.rect;
    editor->setGeometry(QRect(QPoint(r.left() + 5, r.top() + 5), QPoint(r.right() - 5, r.bottom() - 5)));
}

bool TableItemDelegate::eventFilter(QObject* object, QEvent* event)
{
    // The item views close an editor that loses the focus, which stores its typing as a step.
    if (event->type() == QEvent::FocusOut && !TypingUndo::focusOutEndsTyping(static_cast<const QFocusEvent&>(*event)))
        return false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* editor = qobject_cast<QWidget*>(object);
        // The keypad's Enter carries the keypad modifier, which is no modifier that the author holds.
        const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
        if (editor && held == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
        // Tab and Shift+Tab go on to the next and the previous cell, as in any table; a text edit would type a tab.
        const bool back = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && held == Qt::ShiftModifier);
        if (editor && (held & ~Qt::ShiftModifier) == Qt::NoModifier && (back || key->key() == Qt::Key_Tab)) {
            emit commitData(editor);
            emit closeEditor(editor, back ? EditPreviousItem : EditNextItem);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

QTableWidgetItem* TableItemDelegate::leftNeighbor(const QTableWidget& table, const QTableWidgetItem& cell)
{
    return cell.column() > 0 ? table.item(cell.row(), cell.column() - 1) : nullptr;
}

QTableWidgetItem* TableItemDelegate::topNeighbor(const QTableWidget& table, const QTableWidgetItem& cell)
{
    return cell.row() > 0 ? table.item(cell.row() - 1, cell.column()) : nullptr;
}

QTableWidgetItem* TableItemDelegate::rightNeighbor(const QTableWidget& table, const QTableWidgetItem& cell)
{
    const int next = cell.column() + table.columnSpan(cell.row(), cell.column());
    return next < table.columnCount() ? table.item(cell.row(), next) : nullptr;
}

QTableWidgetItem* TableItemDelegate::bottomNeighbor(const QTableWidget& table, const QTableWidgetItem& cell)
{
    const int next = cell.row() + table.rowSpan(cell.row(), cell.column());
    return next < table.rowCount() ? table.item(next, cell.column()) : nullptr;
}

bool itemLessThan(const QTableWidgetItem* a, const QTableWidgetItem* b)
{
    return a->data(ZOrderRole).toInt() < b->data(ZOrderRole).toInt();
}
