// The table item's section sizes and geometry, and the edits of whole rows and columns.

#include "editor/table/element_table_item.h"

#include "editor/document/elements/table_element.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/table/element_table_header_view.h"
#include "editor/table/element_table_widget.h"
#include "editor/undo/done_steps_command.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/for_command.h"
#include "editor/undo/table/table_cell_commands.h"
#include "editor/undo/table/table_section_commands.h"
#include "editor/undo/table/table_undo_command.h"
#include "model/elements/element_table.h"

#include <QFontMetrics>
#include <QGraphicsProxyWidget>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Gives each section's share of the summed sizes: 50, 100 and 50 become 0.25, 0.5 and 0.25. When
// the sum is 0 the shares are all 0, which avoids a division by zero.
QVector<double> stretchesOf(const QHeaderView& header)
{
    QVector<double> stretches(header.count());
    double sum = 0;
    for (int i = 0; i < header.count(); ++i)
        sum += header.sectionSize(i);
    for (int i = 0; i < header.count(); ++i)
        stretches[i] = sum > 0 ? header.sectionSize(i) / sum : 0;
    return stretches;
}

} // namespace

// Geometry and section sizes

void ElementTableItem::updateHorizontalSectionStretches()
{
    m_horizontalStretches = stretchesOf(*m_horizontalHeader);
}

void ElementTableItem::updateVerticalSectionStretches()
{
    m_verticalStretches = stretchesOf(*m_verticalHeader);
}

// Spreads the element's new size over rows and columns by the stored shares, while
// onTableLayoutChanged goes the other way, from the sections to the element. The flag m_updating
// keeps the two from setting each other off.
void ElementTableItem::resizeSections(const QSize& size)
{
    if (m_updating)
        return;
    ztc::ElementTable& model = tableToEdit();
    const int columns = m_tableWidget->columnCount();
    const int rows = m_tableWidget->rowCount();
    // The shares must have been taken for as many sections as the model now shows. If the counts
    // differ, they describe another layout and nothing is resized.
    if (std::min(model.GetColumnCount(), kMaxSections) != m_horizontalStretches.size()
        || std::min(model.GetRowCount(), kMaxSections) != m_verticalStretches.size() || columns == 0 || rows == 0)
        return;
    QScopedValueRollback<bool> guard(m_updating, true);
    // Sections past the limit keep their sizes, so only the rest is shared out: a width of 600
    // with 40 in unshown columns leaves 560.
    distributeSections(*m_horizontalHeader, m_horizontalStretches, size.width() - unshownSectionsSize(true), true);
    distributeSections(*m_verticalHeader, m_verticalStretches, size.height() - unshownSectionsSize(false), false);
    notifyCellSizeChanged();
}

// The model may hold more sections than the widget shows, and those from kMaxSections on still
// take up room in the element. Within the limit the loop does not run and the sum is 0.
int ElementTableItem::unshownSectionsSize(bool columns) const
{
    const ztc::ElementTable& model = table();
    const ztc::TableHeader& header = columns ? model.GetHorizontalHeader() : model.GetVerticalHeader();
    int size = 0;
    for (int i = kMaxSections; i < header.GetSectionCount(); ++i)
        size += header.GetSectionSize(i);
    return size;
}

// The model works out the sizes first and the header then takes them over, so both start from the
// same numbers.
void ElementTableItem::distributeSections(QHeaderView& header, const QVector<double>& stretches, int total,
                                          bool columns)
{
    tableElementToEdit().spreadSections(columns, total, stretches);
    const ztc::ElementTable& model = table();
    for (int i = 0; i < header.count(); ++i)
        header.resizeSection(i, columns ? model.GetHorizontalSectionSize(i) : model.GetVerticalSectionSize(i));
}

// Columns of 100, 150 and 50 make the element 300 wide, plus any sections that are not shown. The
// guard makes resizeSections return at once if setRect leads back to it through onGeometryChanged,
// so sizes that are already right are not shared out again.
void ElementTableItem::onTableLayoutChanged()
{
    if (m_updating)
        return;
    QScopedValueRollback<bool> guard(m_updating, true);
    int width = unshownSectionsSize(true);
    for (int c = 0; c < m_horizontalHeader->count(); ++c)
        width += m_horizontalHeader->sectionSize(c);
    int height = unshownSectionsSize(false);
    for (int r = 0; r < m_verticalHeader->count(); ++r)
        height += m_verticalHeader->sectionSize(r);
    setRect(QRectF(rect().topLeft(), QSizeF(width, height)), true, true, true);
    elementToEdit()->setMinimumSize(
        QSizeF(kMinimumSection * m_tableWidget->columnCount(), kMinimumSection * m_tableWidget->rowCount()));
}

// placeProxy, contentsMargin and boundingRect all ask here, so the bands' layout and the room kept
// for them follow one condition.
bool ElementTableItem::isHeaderVisible() const
{
    return !element()->isLocked() && currentMode() == 2;
}

// The proxy grows to the left and upwards by the bands, so that the cells stay on the element's
// rectangle. With bands of 20, a rectangle at (100, 50) of 300 by 200 puts the proxy at (80, 30)
// with 320 by 220.
void ElementTableItem::placeProxy()
{
    const QRectF area = rect();
    if (isHeaderVisible()) {
        const int band = m_verticalHeader->width();
        const int bandHeight = m_horizontalHeader->height();
        m_proxy->setGeometry(
            QRectF(area.x() - band, area.y() - bandHeight, area.width() + band, area.height() + bandHeight));
    } else {
        m_proxy->setGeometry(area);
    }
}

void ElementTableItem::onGeometryChanged(const QRectF& now, const QRectF& before)
{
    ElementItem::onGeometryChanged(now, before);
    placeProxy();
    resizeSections(QSize(qRound(now.width()), qRound(now.height())));
}

// Dividing by the scale keeps the bands equally large on screen: a band of 20 becomes 10 scene
// units at a scale of 2. Scales near zero are left out, here and in the two methods below, to keep
// the quotient bounded.
void ElementTableItem::onSceneScaleChanged(double scale)
{
    if (scale <= 0.01)
        return;
    // Has to precede the change, since the bounding rectangle depends on the band.
    prepareGeometryChange();
    const int band = int(kHeaderBand / scale);
    m_horizontalHeader->setFixedHeight(band);
    m_verticalHeader->setFixedWidth(band);
    if (m_cornerButton)
        m_cornerButton->setFixedSize(band, band);
    placeProxy();
}

void ElementTableItem::contentsMargin(double& left, double& top, double& right, double& bottom) const
{
    const double band = isHeaderVisible() && sceneScale() > 0.01 ? kHeaderBand / sceneScale() : 0;
    left = band;
    top = band;
    right = 0;
    bottom = 0;
}

QRectF ElementTableItem::boundingRect() const
{
    const QRectF area = rect();
    if (!isHeaderVisible() || sceneScale() <= 0.01)
        return area;
    const double band = kHeaderBand / sceneScale();
    return QRectF(area.x() - band, area.y() - band, area.width() + band, area.height() + band);
}

void ElementTableItem::notifyCellSizeChanged()
{
    elementToEdit()->notifyChanged(element_change::TableCellSize, ztc::PropertyType::Table, this);
}

// Whole rows and columns

void ElementTableItem::pushUndoCommand(QUndoCommand* command)
{
    // Takes ownership in either case: without a page scene the command is deleted without having
    // been run.
    if (auto* pageScene = qobject_cast<PageGraphicsScene*>(scene()))
        pageScene->pushUndoCommand(command);
    else
        delete command;
}

void ElementTableItem::onSectionResized(Qt::Orientation orientation)
{
    if (m_updating)
        return;
    const bool horizontal = orientation == Qt::Horizontal;
    // A drag of a section's edge grows the element with it: the step that the release makes holds that too.
    const ElementTableHeaderView& header = horizontal ? *m_horizontalHeader : *m_verticalHeader;
    // Created once for a drag, at its first resize and before onTableLayoutChanged below alters
    // the element, so that it can hold the size from before the drag.
    if (header.isPressed() && !m_resizeCommand)
        m_resizeCommand = newLayoutCommand();
    if (horizontal)
        updateHorizontalSectionStretches();
    else
        updateVerticalSectionStretches();
    onTableLayoutChanged();
}

void ElementTableItem::onSectionSizeChanged(Qt::Orientation orientation, int index, int size)
{
    if (m_updating)
        return;
    const bool horizontal = orientation == Qt::Horizontal;
    if (horizontal)
        updateHorizontalSectionStretches();
    else
        updateVerticalSectionStretches();
    auto sections = std::make_unique<undo_cmds::TableResizeSectionsCommand>(
        undo_cmds::forCommand(*element()), horizontal,
        QList<undo_cmds::TableResizeSectionsCommand::Section>{{index, size, 0}}, false);
    // The move leaves m_resizeCommand empty, so the next drag starts its own. If no drag made one,
    // the sections' command is pushed alone.
    std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> resize = std::move(m_resizeCommand);
    if (!resize) {
        pushUndoCommand(sections.release());
    } else {
        // The element's size changed with the drag, before the sections' command: one step holds both, and undo
        // gives back the sections first, then the size.
        const QString name = sections->text();
        // Run by hand, because the combined command is given steps that are already done. The
        // element's final size is recorded after it.
        sections->redo();
        finishLayoutCommand(*resize, element_change::Size);
        std::vector<std::unique_ptr<QUndoCommand>> steps;
        steps.push_back(std::move(resize));
        steps.push_back(std::move(sections));
        pushUndoCommand(new undo_cmds::DoneStepsCommand(name, std::move(steps)));
    }
    notifyCellSizeChanged();
}

void ElementTableItem::fitRowsToContent(const QList<int>& rows)
{
    fitToContent(Qt::Vertical, rows);
}

void ElementTableItem::fitColumnsToContent(const QList<int>& columns)
{
    fitToContent(Qt::Horizontal, columns);
}

// The largest need of the section's cells, and at least kMinimumSection. For a row, text is
// wrapped to the column's width less 10: a column of 100 wraps at 90, and a text 34 high asks for
// 44. For a column the text's own width plus 10 counts. Empty cells ask for nothing.
int ElementTableItem::fittedSize(Qt::Orientation orientation, int section) const
{
    const bool rows = orientation == Qt::Vertical;
    const QHeaderView* header = rows ? static_cast<QHeaderView*>(m_verticalHeader) : m_horizontalHeader;
    const QHeaderView* across = rows ? static_cast<QHeaderView*>(m_horizontalHeader) : m_verticalHeader;
    const int crossCount = rows ? m_tableWidget->columnCount() : m_tableWidget->rowCount();
    const int current = header->sectionSize(section);
    int best = kMinimumSection;
    for (int i = 0; i < crossCount; ++i) {
        const QTableWidgetItem* cell = rows ? m_tableWidget->item(section, i) : m_tableWidget->item(i, section);
        if (!cell || cell->text().isEmpty())
            continue;
        const QVariant fontValue = cell->data(Qt::FontRole);
        const QFontMetrics metrics(fontValue.canConvert<QFont>() ? fontValue.value<QFont>() : QFont());
        const int alignment = cell->data(Qt::TextAlignmentRole).toInt();
        const int other = across->sectionSize(i);
        if (rows) {
            const QRect box =
                metrics.boundingRect(QRect(0, 0, other - 10, current), alignment | Qt::TextWrapAnywhere, cell->text());
            best = std::max(best, box.height() + 10);
        } else {
            const QRect box = metrics.boundingRect(QRect(0, 0, current, other - 10), alignment, cell->text());
            best = std::max(best, box.width() + 10);
        }
    }
    return best;
}

void ElementTableItem::fitToContent(Qt::Orientation orientation, const QList<int>& sections)
{
    const bool rows = orientation == Qt::Vertical;
    QHeaderView* header = rows ? static_cast<QHeaderView*>(m_verticalHeader) : m_horizontalHeader;
    const int count = rows ? m_tableWidget->rowCount() : m_tableWidget->columnCount();
    QList<undo_cmds::TableResizeSectionsCommand::Section> fitted;
    {
        // The header reports each resized section. With the flag set the handlers here ignore
        // that, and all fitted sections end up in one command and one undo step.
        QScopedValueRollback<bool> guard(m_updating, true);
        for (auto it = sections.crbegin(); it != sections.crend(); ++it) {
            const int section = *it;
            if (section < 0 || section >= count)
                continue;
            const int best = fittedSize(orientation, section);
            if (best != header->sectionSize(section)) {
                header->resizeSection(section, best);
                fitted.append({section, best, 0});
            }
        }
        if (!fitted.isEmpty())
            pushUndoCommand(
                new undo_cmds::TableResizeSectionsCommand(undo_cmds::forCommand(*element()), !rows, fitted, true));
    }
    // The fitted sizes are the shares that the next proportional resize keeps.
    updateHorizontalSectionStretches();
    updateVerticalSectionStretches();
}

// To be called before a text changes, with fitRowsFollowingText after it. Only rows standing at
// just their fitted height are noted: with a fit of 44, a row of 44 follows its text and one drawn
// out to 60 keeps its height.
void ElementTableItem::noteRowsFollowingText()
{
    m_rowsFollowingText.clear();
    for (int row = 0; row < m_tableWidget->rowCount(); ++row) {
        if (m_verticalHeader->sectionSize(row) == fittedSize(Qt::Vertical, row))
            m_rowsFollowingText << row;
    }
}

void ElementTableItem::fitRowsFollowingText()
{
    // Taken out of the member, so a second call without a new note does nothing.
    const QList<int> rows = std::exchange(m_rowsFollowingText, {});
    bool changed = false;
    {
        QScopedValueRollback<bool> guard(m_updating, true);
        for (const int row : rows) {
            if (row >= m_tableWidget->rowCount())
                continue;
            const int size = fittedSize(Qt::Vertical, row);
            if (size == m_verticalHeader->sectionSize(row))
                continue;
            m_verticalHeader->resizeSection(row, size);
            tableToEdit().SetVerticalSectionSize(row, size);
            changed = true;
        }
    }
    if (!changed)
        return;
    // The rows' heights are stored, and the player draws the table's picture at them: a change to save, in no step.
    updateVerticalSectionStretches();
    // Has to run outside the guarded scope above, as it returns at once while m_updating is set.
    onTableLayoutChanged();
    elementToEdit()->setModified(true);
    notifyCellSizeChanged();
}
