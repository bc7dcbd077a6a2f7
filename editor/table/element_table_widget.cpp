/*
 * Draws a table's cells on a painter given by the caller and turns presses, keys and clipboard
 * content into selections, cell editors or signals. draw() fills grounds and text first and stamps
 * the cells it visits with the position of the area covering them; the borders come after and read
 * those stamps, then the selection outline. The cover map goes by the model's spans, while
 * selection rectangles and clipboard records go by the view's, so both must agree. The map is
 * built on demand and has to be invalidated when spans change. Pastes are only announced by
 * signals.
 */
#include "editor/table/element_table_widget.h"

#include "base/util.h"
#include "editor/services/util/system.h"
#include "editor/table/table_item_delegate.h"
#include "editor/undo/table/table_cell_roles.h"
#include "model/elements/element_table.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

enum Side { kLeft, kRight, kTop, kBottom };

// A role that was never set reads as 0, so a cell without a border thickness draws no border.
// Where 0 is a real value, as with the covering row, -1 has to be written explicitly.
int roleInt(const QTableWidgetItem& cell, int role)
{
    return cell.data(role).toInt();
}

/// The points of a page's text at the 96 dpi at which pages are made, as the table's picture is drawn: a painter counts
/// them at its device's, and a screen of another resolution would draw the cells' letters larger or smaller.
QFont inPagePixels(QFont font)
{
    constexpr double kPagePixelsAPoint = 96.0 / 72.0;
    // A font sized in pixels reports a point size of -1 and passes through unchanged; 12 points
    // become 16 pixels.
    if (font.pointSizeF() > 0)
        font.setPixelSize(qRound(font.pointSizeF() * kPagePixelsAPoint));
    return font;
}

} // namespace

ElementTableWidget::ElementTableWidget(ztc::ElementTable& table, QWidget* parent)
    : QTableWidget(parent)
    , m_table(table)
{
    // The cells never scroll inside their frame, whichever road (a drag's auto-scroll, a wheel, a key) moves a bar:
    // the content is a few pixels larger than the viewport, and every cell drawn would move by them.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        // Setting the minimum emits valueChanged once more, but then the value equals the minimum
        // and the recursion ends.
        connect(bar, &QScrollBar::valueChanged, this, [bar](int value) {
            if (value != bar->minimum())
                bar->setValue(bar->minimum());
        });
    }
}

void ElementTableWidget::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

void ElementTableWidget::paintEvent(QPaintEvent* /*event*/) {}

void ElementTableWidget::scrollTo(const QModelIndex& /*index*/, ScrollHint /*hint*/) {}

void ElementTableWidget::commitEditing()
{
    if (state() != EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // The order matters: closing releases the editor, and text not yet committed would go with
        // it.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool ElementTableWidget::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The base also returns true when it only gives focus to an editor already open or when the
    // delegate consumed the event. Comparing the cell's widget before and after tells a newly
    // opened editor from those cases.
    QWidget* before = indexWidget(index);
    if (!QTableWidget::edit(index, trigger, event))
        return false;
    if (indexWidget(index) != before)
        emit editorChanged();
    return true;
}

QTableWidgetItem* ElementTableWidget::editedItem() const
{
    return state() == EditingState ? currentItem() : nullptr;
}

// Hints other than next and previous go to Qt unchanged. For those two the base gets NoHint, or Qt
// would move on by its own rules as well, and the step is made here so that it passes over covered
// positions.
void ElementTableWidget::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool onward = hint == QAbstractItemDelegate::EditNextItem;
    if (!onward && hint != QAbstractItemDelegate::EditPreviousItem) {
        QTableWidget::closeEditor(editor, hint);
        emit editorChanged();
        return;
    }
    const QModelIndex from = currentIndex();
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    emit editorChanged();
    QTableWidgetItem* next = nextCell(from.row(), from.column(), onward);
    if (!next)
        next = item(from.row(), from.column());
    if (!next)
        return;
    // The cell must be current before it is edited, because editedItem(), commitEditing() and
    // storeEditing() find the open editor through the current cell.
    setCurrentItem(next);
    editItem(next);
}

// Treats the table as one sequence numbered row * columns + column: with 3 columns, position 2
// (row 0, column 2) is followed by 3 (row 1, column 0). The last cell does not wrap to the first.
// In a table without cells the upper bound is -1, so the loop and its divisions never run.
QTableWidgetItem* ElementTableWidget::nextCell(int row, int column, bool onward) const
{
    const int columns = columnCount();
    const int last = rowCount() * columns - 1;
    const int step = onward ? 1 : -1;
    for (int position = row * columns + column + step; position >= 0 && position <= last; position += step) {
        if (!isConvered(position / columns, position % columns))
            return item(position / columns, position % columns);
    }
    return nullptr;
}

void ElementTableWidget::storeEditing()
{
    if (state() != EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex()))
        commitData(editor);
}

void ElementTableWidget::openCellOnNextPress()
{
    m_openOnPress = true;
    // A zero timer fires once the events already waiting are handled, so a later, unrelated press
    // finds the flag down again.
    QTimer::singleShot(0, this, [this] { m_openOnPress = false; });
}

void ElementTableWidget::mousePressEvent(QMouseEvent* event)
{
    // Any press uses the flag up, also one with another button or beside the cells.
    const bool open = std::exchange(m_openOnPress, false);
    // Qt's press must run first: the view opens an editor on a double click only for the cell it
    // last saw pressed.
    QTableWidget::mousePressEvent(event);
    if (!open || event->button() != Qt::LeftButton || !indexAt(event->pos()).isValid())
        return;
    // The double click that Qt would have made of it, had the cells had the first click too.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, event->localPos(), event->windowPos(), event->screenPos(),
                            event->button(), event->buttons(), event->modifiers(), event->source());
    QTableWidget::mouseDoubleClickEvent(&doubleClick);
}

// A cell covers the position when its span is larger than the distance to it: a span of 3 at
// column 1 reaches column 3 (3 > 2) but not column 4 (3 > 3 fails). Positions outside the table
// give -1, just like uncovered ones.
int ElementTableWidget::coveredColumn(int row, int column) const
{
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount())
        return -1;
    for (int i = 0; i < column; ++i) {
        if (m_table.GetColumnSpan(row, i) > column - i)
            return i;
    }
    return -1;
}

// The same test down a column: a row span of 2 at row 4 covers row 5 (2 > 1).
int ElementTableWidget::coveredRow(int row, int column) const
{
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount())
        return -1;
    for (int i = 0; i < row; ++i) {
        if (m_table.GetRowSpan(i, column) > row - i)
            return i;
    }
    return -1;
}

// Scans in row order, so an area's top-left cell is met before the positions it covers. With 4
// columns, a 2 by 2 area at row 1, column 1 has anchor 5 and writes 5 to positions 6, 9 and 10,
// while position 5 itself stays -1.
void ElementTableWidget::updateCoverMap() const
{
    const int rows = rowCount();
    const int columns = columnCount();
    m_cover.fill(-1, rows * columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (m_cover[r * columns + c] >= 0)
                continue;
            // Spans that reach past the table are cut at its edge, as the writes below would
            // otherwise leave the map or run into the next row. A span of 4 at row 3 of 5 rows
            // counts as 2.
            const int rowSpan = std::min(m_table.GetRowSpan(r, c), rows - r);
            const int columnSpan = std::min(m_table.GetColumnSpan(r, c), columns - c);
            if (rowSpan <= 1 && columnSpan <= 1)
                continue;
            for (int i = r; i < r + rowSpan; ++i) {
                for (int j = c; j < c + columnSpan; ++j) {
                    if ((i != r || j != c) && m_cover[i * columns + j] < 0)
                        m_cover[i * columns + j] = r * columns + c;
                }
            }
        }
    }
}

int ElementTableWidget::anchorAt(int row, int column) const
{
    const int columns = columnCount();
    // The size only reveals a cleared map or a different number of cells. Spans that change in a
    // table of the same size need invalidateCoverMap(), or old anchors are returned.
    if (m_cover.size() != rowCount() * columns)
        updateCoverMap();
    return m_cover.value(row * columns + column, -1);
}

QTableWidgetItem* ElementTableWidget::overlayItem(int row, int column) const
{
    // The check cannot be left to the map: with 4 columns, row 0 and column 4 would read position
    // 4, which is row 1, column 0.
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    const int anchor = anchorAt(row, column);
    if (anchor < 0)
        return nullptr;
    return item(anchor / columnCount(), anchor % columnCount());
}

// Needs at least one cell; with an empty list the start values remain and the rectangle means
// nothing. A cell at row 1, column 2 with a column span of 2 gives x 2, y 1, width 2, height 1.
QRect ElementTableWidget::itemsRangeRect(const QList<QTableWidgetItem*>& items) const
{
    int left = INT_MAX;
    int top = INT_MAX;
    int right = -1;
    int bottom = -1;
    for (const QTableWidgetItem* cell : items) {
        const int r = cell->row();
        const int c = cell->column();
        left = std::min(left, c);
        top = std::min(top, r);
        right = std::max(right, c + columnSpan(r, c) - 1);
        bottom = std::max(bottom, r + rowSpan(r, c) - 1);
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Compares areas only, so the size has to be the bounding size of these same cells, as
// itemsRangeRect() gives it. Three single cells in an L are bounded by 2 by 2 and fail with 3
// against 4.
bool ElementTableWidget::isRectRange(const QList<QTableWidgetItem*>& items, const QSize& size) const
{
    qint64 cells = 0;
    for (const QTableWidgetItem* cell : items)
        cells += qint64(rowSpan(cell->row(), cell->column())) * columnSpan(cell->row(), cell->column());
    return cells == qint64(size.width()) * size.height();
}

const QTableWidgetItem* ElementTableWidget::neighbour(const QTableWidgetItem& cell, int side) const
{
    switch (side) {
    case kLeft:
        return TableItemDelegate::leftNeighbor(*this, cell);
    case kRight:
        return TableItemDelegate::rightNeighbor(*this, cell);
    case kTop:
        return TableItemDelegate::topNeighbor(*this, cell);
    default:
        return TableItemDelegate::bottomNeighbor(*this, cell);
    }
}

void ElementTableWidget::draw(QPainter* painter, const QRectF& exposed)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);

    if (m_cover.size() != rowCount() * columnCount())
        updateCoverMap();
    const int rows = rowCount();
    const int columns = columnCount();
    // The exposed positions and one more around them, whose borders may reach in.
    int firstRow = 0;
    int lastRow = rows - 1;
    int firstColumn = 0;
    int lastColumn = columns - 1;
    if (exposed.isValid()) {
        // Headers answer -1 for a position beyond their sections; the fallback then takes the
        // table's first or last one, so an exposed rectangle larger than the table draws up to its
        // edge.
        const auto sectionAt = [](const QHeaderView* header, double position, int fallback) {
            const int index = header->logicalIndexAt(int(position));
            return index < 0 ? fallback : index;
        };
        firstRow = std::max(0, sectionAt(verticalHeader(), exposed.top(), 0) - 1);
        lastRow = std::min(rows - 1, sectionAt(verticalHeader(), exposed.bottom(), rows - 1) + 1);
        firstColumn = std::max(0, sectionAt(horizontalHeader(), exposed.left(), 0) - 1);
        lastColumn = std::min(columns - 1, sectionAt(horizontalHeader(), exposed.right(), columns - 1) + 1);
    }
    QList<QTableWidgetItem*> cells;
    QSet<int> drawnAnchors;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            QTableWidgetItem* cell = item(r, c);
            if (!cell)
                continue;
            const int anchor = m_cover[r * columns + c];
            // Read again by drawBorder(). Uncovered cells need the explicit -1, since an unset
            // role would read as row 0.
            cell->setData(OverlayRowRole, anchor < 0 ? -1 : anchor / columns);
            cell->setData(OverlayColumnRole, anchor < 0 ? -1 : anchor % columns);
            if (anchor < 0) {
                cells.append(cell);
                drawItem(painter, QRectF(visualItemRect(cell)), *cell);
            } else if (!drawnAnchors.contains(anchor)) {
                // An area that begins outside the exposed part still shows its ground and text in it.
                drawnAnchors.insert(anchor);
                QTableWidgetItem* area = item(anchor / columns, anchor % columns);
                // Areas whose top-left cell is in the range are painted when the loop meets that
                // cell. Only those starting above or to the left are added here, once each thanks
                // to the set.
                if (area && (area->row() < firstRow || area->column() < firstColumn)) {
                    cells.append(area);
                    drawItem(painter, QRectF(visualItemRect(area)), *area);
                }
            }
        }
    }

    // The borders wait until the grounds are filled, because a neighbour's ground painted later
    // would cover a line on the common edge.
    painter->setRenderHint(QPainter::Antialiasing, false);
    // Later borders paint over earlier ones where they meet; cells that compare equal keep the
    // order in which they were collected.
    std::stable_sort(cells.begin(), cells.end(), itemLessThan);
    for (const QTableWidgetItem* cell : qAsConst(cells))
        drawBorder(painter, QRectF(visualItemRect(cell)), *cell);

    if (!m_showSelection)
        return;
    const QList<QTableWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return;
    QPainterPath outline;
    // Cells in the outer rows and columns have their outer side moved in by one pixel: a cell of
    // the first column from x 0 to 39 is outlined from 1 to 39.
    for (const QTableWidgetItem* cell : selected) {
        const QRect area = visualItemRect(cell);
        int left = area.left();
        int top = area.top();
        int right = area.right();
        int bottom = area.bottom();
        if (cell->row() == 0)
            ++top;
        if (cell->row() == rows - 1)
            --bottom;
        if (cell->column() == 0)
            ++left;
        if (cell->column() == columns - 1)
            --right;
        outline.addRect(left, top, right - left + 1, bottom - top + 1);
    }
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(QBrush(QColor(QStringLiteral("#3577FF"))), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // simplified() unites the rectangles, so sides shared by adjacent selected cells vanish and
    // only the outer contour is stroked.
    painter->drawPath(outline.simplified());
}

void ElementTableWidget::drawItem(QPainter* painter, const QRectF& rect, const QTableWidgetItem& cell)
{
    const QVariant background = cell.data(Qt::BackgroundRole);
    if (background.canConvert<QBrush>() || background.canConvert<QColor>()) {
        const QColor color =
            background.canConvert<QBrush>() ? background.value<QBrush>().color() : background.value<QColor>();
        // Neighbouring grounds meet edge to edge. Smoothed, each would cover only its share of a pixel that their
        // common edge crosses, as at most zooms of the canvas, and what lies under the table would show through.
        const bool smooth = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->fillRect(rect, color);
        painter->setRenderHint(QPainter::Antialiasing, smooth);
    }
    QPen pen(QBrush(QColor(204, 204, 204)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    // Two bits: 1 is the diagonal from the top left, 2 the one from the top right, and 3 draws
    // both.
    const int skew = roleInt(cell, SkewTypeRole);
    if (skew & 1)
        painter->drawLine(rect.topLeft(), QPointF(rect.x() + rect.width(), rect.y() + rect.height()));
    if (skew & 2)
        painter->drawLine(QPointF(rect.x() + rect.width(), rect.y()), QPointF(rect.x(), rect.y() + rect.height()));

    const QVariant foreground = cell.data(Qt::ForegroundRole);
    // Applied after the diagonals, which stay grey whatever colour the text has.
    if (foreground.canConvert<QBrush>()) {
        pen.setBrush(foreground.value<QBrush>());
        painter->setPen(pen);
    }
    const QVariant font = cell.data(Qt::FontRole);
    if (font.canConvert<QFont>())
        painter->setFont(inPagePixels(font.value<QFont>()));
    const QRectF textArea(rect.x() + 5, rect.y() + 5, rect.width() - 10, rect.height() - 10);
    painter->drawText(textArea, roleInt(cell, Qt::TextAlignmentRole) | Qt::TextWrapAnywhere,
                      cell.data(Qt::DisplayRole).toString());
}

// An edge shared by two cells is left to one of them, chosen by z-order. Needs the covering roles
// that draw() has written to the cells. An edge without a neighbour is drawn without comparing.
void ElementTableWidget::drawBorder(QPainter* painter, const QRectF& rect, const QTableWidgetItem& cell)
{
    const int type = roleInt(cell, BorderLineTypeRole);
    if (type == -1)
        return;
    const int thickness = roleInt(cell, BorderThicknessRole);
    if (thickness < 1)
        return;
    painter->setPen(QPen(QBrush(QColor(cell.data(BorderColorRole).toString())), thickness,
                         ztcb::util::toQtPenStyle(type), Qt::SquareCap, Qt::BevelJoin));
    const int mask = roleInt(cell, BorderMaskRole);
    const int own = roleInt(cell, ZOrderRole);

    struct Edge
    {
        int bit;
        int side;
        QLineF line;
    };
    const qreal x = rect.x();
    const qreal y = rect.y();
    const qreal w = rect.width();
    const qreal h = rect.height();
    const Edge edges[] = {
        {1, kLeft, QLineF(x, y, x, y + h)},
        {4, kRight, QLineF(x + w, y, x + w, y + h)},
        {2, kTop, QLineF(x, y, x + w, y)},
        {8, kBottom, QLineF(x, y + h, x + w, y + h)},
    };
    for (const Edge& edge : edges) {
        if (!(mask & edge.bit))
            continue;
        const QTableWidgetItem* next = neighbour(cell, edge.side);
        if (next) {
            int theirs = roleInt(*next, ZOrderRole);
            const int overlayRow = roleInt(*next, OverlayRowRole);
            // A covered neighbour is represented by the cell of its area, whose z-order counts
            // instead of its own.
            if (overlayRow >= 0) {
                const QTableWidgetItem* anchor = item(overlayRow, roleInt(*next, OverlayColumnRole));
                if (!anchor)
                    continue;
                theirs = roleInt(*anchor, ZOrderRole);
            }
            // The uneven comparison settles ties once: with z-order 3 on both sides, the left cell
            // draws its right edge (3 <= 3) and the right cell skips its left one (3 < 3 fails).
            // If the right cell has 4, it draws the edge and the left cell does not.
            const bool draws = (edge.side == kLeft || edge.side == kTop) ? theirs < own : theirs <= own;
            if (!draws)
                continue;
        }
        painter->drawLine(edge.line);
    }
}

bool ElementTableWidget::isAcceptable(const QKeyEvent& event) const
{
    const QList<QTableWidgetItem*> selected = selectedItems();
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // The same condition as in moveSelection(), so the two must change together. In a table of
        // 4 rows, four selected cells with a common width of 1 are a whole column; a cell that
        // spans two columns makes the width 2 and rules it out.
        return selected.size() == 1
               || (!selected.isEmpty() && selected.size() == rowCount() && itemsRangeRect(selected).width() == 1);
    case Qt::Key_Up:
    case Qt::Key_Down:
        return selected.size() == 1
               || (!selected.isEmpty() && selected.size() == columnCount() && itemsRangeRect(selected).height() == 1);
    default:
        break;
    }
    if (event.matches(QKeySequence::Paste)) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        return data && (data->hasText() || data->hasFormat(TableCellClipboard::kType)) && !selected.isEmpty();
    }
    // The canvas's own delete keys, Backspace among them, would otherwise remove the whole table.
    if (event.matches(QKeySequence::Copy) || event.matches(QKeySequence::Cut) || event.matches(QKeySequence::SelectAll)
        || util::isDeleteKey(event))
        return !selected.isEmpty();
    return false;
}

void ElementTableWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste)) {
        if (event->matches(QKeySequence::Copy) ? copy() : paste())
            event->accept();
        else
            QAbstractItemView::keyPressEvent(event);
        return;
    }
    bool moved = false;
    switch (event->key()) {
    case Qt::Key_Left:
        moved = leftSelection();
        break;
    case Qt::Key_Up:
        moved = upSelection();
        break;
    case Qt::Key_Right:
        moved = rightSelection();
        break;
    case Qt::Key_Down:
        moved = downSelection();
        break;
    default:
        QAbstractItemView::keyPressEvent(event);
        return;
    }
    // At the table's edge nothing moves, and the event is left unaccepted for the parent.
    event->setAccepted(moved);
}

bool ElementTableWidget::moveSelection(int rowStep, int columnStep)
{
    const QList<QTableWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return false;
    auto move = [this, rowStep, columnStep](int row, int column) {
        if (QTableWidgetItem* from = item(row, column))
            from->setSelected(false);
        if (QTableWidgetItem* to = item(row + rowStep, column + columnStep))
            to->setSelected(true);
    };
    auto inside = [this](int row, int column) {
        return row >= 0 && column >= 0 && row < rowCount() && column < columnCount();
    };
    const int row = selected.first()->row();
    const int column = selected.first()->column();
    if (selected.size() == 1) {
        if (!inside(row + rowStep, column + columnStep))
            return false;
        move(row, column);
        return true;
    }
    const QRect range = itemsRangeRect(selected);
    if (columnStep != 0 && selected.size() == rowCount() && range.width() == 1) {
        // The row does not change, so row 0 stands for all of them.
        if (!inside(0, column + columnStep))
            return false;
        for (int r = 0; r < rowCount(); ++r)
            move(r, column);
        return true;
    }
    if (rowStep != 0 && selected.size() == columnCount() && range.height() == 1) {
        if (!inside(row + rowStep, 0))
            return false;
        for (int c = 0; c < columnCount(); ++c)
            move(row, c);
        return true;
    }
    // Other selections, such as a block or a whole row asked to move sideways, stay as they are.
    return false;
}

bool ElementTableWidget::leftSelection()
{
    return moveSelection(0, -1);
}

bool ElementTableWidget::rightSelection()
{
    return moveSelection(0, 1);
}

bool ElementTableWidget::upSelection()
{
    return moveSelection(-1, 0);
}

bool ElementTableWidget::downSelection()
{
    return moveSelection(1, 0);
}

ElementTableItemData ElementTableWidget::itemData(int row, int column) const
{
    ElementTableItemData data;
    const QTableWidgetItem* cell = item(row, column);
    // A colour variant can also be converted to a brush, so the stored type is compared too, and
    // colours stored directly take the second branch. The HexArgb name keeps the alpha channel.
    auto colourName = [](const QVariant& value) {
        const QColor colour = value.canConvert<QBrush>() && value.type() == QVariant::Brush
                                  ? value.value<QBrush>().color()
                                  : value.value<QColor>();
        return colour.name(QColor::HexArgb);
    };
    data.rowSpan = rowSpan(row, column);
    data.columnSpan = columnSpan(row, column);
    if (!cell) {
        data.backgroundColor = data.foregroundColor = data.borderColor = QColor().name(QColor::HexArgb);
        return data;
    }
    data.text = cell->data(Qt::DisplayRole).toString();
    data.backgroundColor = colourName(cell->data(Qt::BackgroundRole));
    data.foregroundColor = colourName(cell->data(Qt::ForegroundRole));
    const QVariant font = cell->data(Qt::FontRole);
    if (font.canConvert<QFont>())
        data.font = font.value<QFont>();
    data.alignment = roleInt(*cell, Qt::TextAlignmentRole);
    data.skewType = roleInt(*cell, SkewTypeRole);
    data.borderColor = QColor(cell->data(BorderColorRole).toString()).name(QColor::HexArgb);
    data.borderLineType = roleInt(*cell, BorderLineTypeRole);
    data.borderThickness = roleInt(*cell, BorderThicknessRole);
    data.borderMask = roleInt(*cell, BorderMaskRole);
    return data;
}

bool ElementTableWidget::copy()
{
    const QList<QTableWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return false;
    const QRect range = itemsRangeRect(selected);
    // A selection with gaps leaves the clipboard as it was, but the result is still true, so
    // keyPressEvent() takes the key and does not pass it to Qt.
    if (isRectRange(selected, range.size())) {
        TableCellClipboard clipboard;
        clipboard.rows = range.height();
        clipboard.columns = range.width();
        // Covered positions are recorded as well, so the list has exactly rows times columns
        // entries in row order, 6 for 2 by 3; TableCellActions::paste() refuses a list of another
        // length.
        for (int r = range.top(); r <= range.bottom(); ++r) {
            for (int c = range.left(); c <= range.right(); ++c)
                clipboard.items.append(itemData(r, c));
        }
        QGuiApplication::clipboard()->setMimeData(clipboard.toQMimeData(), QClipboard::Clipboard);
    }
    return true;
}

bool ElementTableWidget::paste()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    const QList<QTableWidgetItem*> selected = selectedItems();
    if (selected.isEmpty() || !data)
        return false;
    // Text comes first: a clipboard that offers both text and cells is pasted as text.
    if (data->hasText()) {
        emit pasteTextRequested(selected.first()->row(), selected.first()->column(), data->text());
        return true;
    }
    if (data->hasFormat(TableCellClipboard::kType)) {
        // Cut or foreign bytes paste nothing.
        if (const auto clipboard = TableCellClipboard::fromByteArray(data->data(TableCellClipboard::kType)))
            emit pasteRequested(clipboard->rows, clipboard->columns, clipboard->items);
        return true;
    }
    return false;
}
