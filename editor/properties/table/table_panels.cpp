/*
 * Implements two table panels, one for row and column counts and sizes, one for fill, borders and
 * diagonals. Counts and diagonals are written into the elements' records and notified between
 * beginUndoCommand and endUndoCommand, whereas row heights and column widths leave as a resize
 * command of their own. Both panels show a blank where the selected tables or cells differ, and
 * the sizes panel must not take that blank for an entry. Values shown by the code are therefore
 * set with the boxes' signals blocked, so that a refresh does not come back as an edit.
 */
#include "editor/properties/table/table_panels.h"

#include "editor/document/elements/element_change.h"
#include "editor/document/elements/table_element.h"
#include "editor/properties/panel_util.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/table/table_section_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/edits/number_box.h"
#include "model/elements/element_table.h"
#include "model/elements/table_item.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using element_change::Kind;
using panel_util::recordOf;

constexpr int kMaximumCount = 99;
constexpr int kMaximumSize = 9999;
constexpr int kMaximumThickness = 99;
// Kept as an int because the button group reports the clicked border kind as an int id.
constexpr int kNoBorder = static_cast<int>(ztc::TableBorderType::None);

QSpinBox* numberBox(QWidget* parent, const char* name, int maximum)
{
    auto* box = new NumberBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, maximum);
    // Qt shows this text in place of the minimum, so 0 appears blank. It has to be a space: an
    // empty special text switches the feature off and the box would show 0.
    box->setSpecialValueText(QStringLiteral(" "));
    return box;
}

/// The rows or the columns of a table that a size typed into the panel reaches: those of its selected cells, in their
/// order and once for each cell, or all of them where no cell is selected. None for an element that is no table.
QList<int> reachedSections(const Element* element, bool columns)
{
    QList<int> sections;
    const auto* table = dynamic_cast<const TableElement*>(element);
    // Being a TableElement is not enough, the type name must match as well. Callers rely on the
    // empty list to skip everything else.
    if (!table || !element->isType("table"))
        return sections;
    // Selected cells (1,0), (1,1) and (2,0), given as row and column, yield the rows 1, 1, 2 or
    // the columns 0, 1, 0. Callers have to cope with such repeats.
    for (const TableCell& cell : table->selectedCells())
        sections.append(columns ? cell.column : cell.row);
    if (sections.isEmpty()) {
        const auto* model = element->model()->As<ztc::ElementTable>();
        const int count = columns ? model->GetColumnCount() : model->GetRowCount();
        for (int index = 0; index < count; ++index)
            sections.append(index);
    }
    return sections;
}

} // namespace

// Size

PropertyTableWidget::PropertyTableWidget(Courseware* courseware, ztc::Property& property,
                                         const QList<Element*>& elements, QWidget* parent)
    : PropertyWidget(courseware, property, elements, parent)
{
    // The order matters: setupUi fills m_boxes, which onValueChanged then indexes. The signals are
    // connected last, when the boxes already hold their first values.
    setupUi();
    onValueChanged(-1);
    // The sizes show the sections that they reach, blank where those differ.
    for (int type = RowCount; type <= ColumnCount; ++type) {
        // Only the two counts need this pass, since reachedSectionSize already returns 0 for
        // heights or widths that differ. Tables of 3 and 4 rows leave the row count blank.
        if (hasDifferentValues(static_cast<ValueType>(type))) {
            const QSignalBlocker blocker(m_boxes.at(type));
            m_boxes.at(type)->setValue(0);
        }
    }
    connect(m_boxes.at(RowCount), qOverload<int>(&QSpinBox::valueChanged), this,
            &PropertyTableWidget::onRowCountChanged);
    connect(m_boxes.at(ColumnCount), qOverload<int>(&QSpinBox::valueChanged), this,
            &PropertyTableWidget::onColumnCountChanged);
    connect(m_boxes.at(RowHeight), qOverload<int>(&QSpinBox::valueChanged), this,
            &PropertyTableWidget::onRowHeightChanged);
    connect(m_boxes.at(ColumnWidth), qOverload<int>(&QSpinBox::valueChanged), this,
            &PropertyTableWidget::onColumnWidthChanged);
}

void PropertyTableWidget::setupUi()
{
    setObjectName(QStringLiteral("PropertyTableWidget"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setWindowTitle(tr("Frame"));
    resize(247, 76);
    // A grid, so that the boxes of both rows stand in two columns.
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(10, 0, 10, 0);
    grid->setHorizontalSpacing(10);
    // The order of these entries has to follow ValueType, because its values index m_boxes, and
    // also the arrays in hasDifferentValues and onValueChanged.
    const struct
    {
        const char* label;
        QString text;
        const char* box;
        int maximum;
    } fields[] = {
        {"row_label", tr("行数"), "row_count", kMaximumCount},
        {"col_label", tr("列数"), "column_count", kMaximumCount},
        {"label", tr("行高"), "row_height", kMaximumSize},
        {"label_2", tr("列宽"), "column_width", kMaximumSize},
    };
    int index = 0;
    for (const auto& field : fields) {
        // Indices 0 to 3 give the rows 0, 0, 1, 1 and the label columns 0, 2, 0, 2; each box goes
        // one column to the right of its label.
        const int row = index / 2;
        const int column = index % 2 * 2;
        auto* label = new QLabel(field.text, this);
        label->setObjectName(QLatin1String(field.label));
        grid->addWidget(label, row, column);
        QSpinBox* box = numberBox(this, field.box, field.maximum);
        grid->addWidget(box, row, column + 1);
        m_boxes.append(box);
        ++index;
    }
    // Column 4 lies behind the last boxes and takes the spare width, which keeps the fields
    // together on the left.
    grid->setColumnStretch(4, 1);
}

bool PropertyTableWidget::hasDifferentValues(ValueType type) const
{
    static constexpr int ztc::PropertyTable::*fields[] = {&ztc::PropertyTable::row, &ztc::PropertyTable::column,
                                                          &ztc::PropertyTable::rowHeight,
                                                          &ztc::PropertyTable::columnWidth};
    const ztc::PropertyTable* first = elements().isEmpty() ? nullptr : recordOf<ztc::PropertyTable>(elements().first());
    if (!first)
        return false;
    // Comparing with the first record is enough: if any two values differ, at least one of them
    // differs from the first. Elements without such a record are passed over.
    return std::any_of(elements().begin(), elements().end(), [first, field = fields[type]](const Element* element) {
        const ztc::PropertyTable* table = recordOf<ztc::PropertyTable>(element);
        return table && table->*field != first->*field;
    });
}

int PropertyTableWidget::reachedSectionSize(bool columns) const
{
    // Here -1 means that no section has been seen yet, and a returned 0 means that sizes differ.
    // Heights of 40, 40 and 60 keep 40 for two rounds and return 0 at the third, which the box
    // shows as blank.
    int size = -1;
    for (const Element* element : elements()) {
        const auto* model = element->model()->As<ztc::ElementTable>();
        // For an element that is no table the list is empty, so the model obtained above is not
        // used.
        for (int section : reachedSections(element, columns)) {
            const int each =
                columns ? model->GetHorizontalSectionSize(section) : model->GetVerticalSectionSize(section);
            if (size >= 0 && each != size)
                return 0;
            size = each;
        }
    }
    if (size >= 0)
        return size;
    // Reached when no element contributed a section; the panel's own property then supplies the
    // size.
    const auto& table = static_cast<const ztc::PropertyTable&>(property());
    return columns ? table.columnWidth : table.rowHeight;
}

void PropertyTableWidget::onValueChanged(int)
{
    const auto& table = static_cast<const ztc::PropertyTable&>(property());
    const int values[] = {table.row, table.column, reachedSectionSize(false), reachedSectionSize(true)};
    for (int type = RowCount; type <= ColumnWidth; ++type) {
        // Without the blocker, setValue would emit valueChanged, and the handlers would carry out
        // the shown value as if it had been typed.
        const QSignalBlocker blocker(m_boxes.at(type));
        m_boxes.at(type)->setValue(values[type]);
    }
}

void PropertyTableWidget::onRowCountChanged(int value)
{
    changeCount(&ztc::PropertyTable::row, value);
}

void PropertyTableWidget::onColumnCountChanged(int value)
{
    changeCount(&ztc::PropertyTable::column, value);
}

void PropertyTableWidget::changeCount(int ztc::PropertyTable::*field, int value)
{
    // The blank minimum only says that the tables differ; a table needs a row and a column.
    if (value <= 0)
        return;
    // Avoids an undo command that changes nothing. Elements without a table record count as having
    // the value, so a selection without tables, or an empty one, also ends here. With tables of 3
    // and 4 rows, typing 3 goes on because of the second.
    const bool allHaveIt = std::all_of(elements().begin(), elements().end(), [&](const Element* element) {
        const ztc::PropertyTable* table = recordOf<ztc::PropertyTable>(element);
        return !table || table->*field == value;
    });
    if (allHaveIt)
        return;
    // One command spans the whole selection, so the records are written and notified only between
    // this call and endUndoCommand.
    auto* command = beginUndoCommand();
    for (Element* element : elementsToEdit()) {
        if (ztc::PropertyTable* table = recordOf<ztc::PropertyTable>(element)) {
            table->*field = value;
            notify(element, element_change::TableCount);
        }
    }
    endUndoCommand(command, element_change::TableCount);
}

void PropertyTableWidget::onRowHeightChanged(int value)
{
    resizeSections(false, value);
}

void PropertyTableWidget::onColumnWidthChanged(int value)
{
    resizeSections(true, value);
}

void PropertyTableWidget::resizeSections(bool columns, int size)
{
    // 0 is the blank for sizes that differ, not a size to apply.
    if (size <= 0)
        return;
    QHash<Element*, QList<undo_cmds::TableResizeSectionsCommand::Section>> sections;
    const Page* page = nullptr;
    for (Element* element : elementsToEdit()) {
        QList<undo_cmds::TableResizeSectionsCommand::Section> list;
        // A row or column with several selected cells is listed once for each of them, with the
        // same size every time, so the repeats agree.
        for (int section : reachedSections(element, columns))
            list.append({section, size, 0});
        if (list.isEmpty())
            continue;
        sections.insert(element, list);
        // The command takes a single page, that of the first element that has something to resize.
        if (!page)
            page = element->page();
    }
    if (sections.isEmpty() || !page)
        return;
    // Nothing is written to the tables in this method; the new sizes travel in the command, which
    // is handed out through the undoCommandYielded signal.
    undo_stack::yield(this, &PropertyTableWidget::undoCommandYielded,
                      new undo_cmds::TableResizeSectionsCommand(*page, sections, columns, true));
}

// Borders

PropertyTableBorderWidget::PropertyTableBorderWidget(Courseware* courseware, ztc::Property& property,
                                                     const QList<Element*>& elements, QWidget* parent)
    : StylePanel(courseware, property, elements, parent)
{
    setObjectName(QStringLiteral("PropertyTableBorderWidget"));
    setWindowTitle(tr("Frame"));
    using Record = ztc::PropertyBorderTable;
    addLabel(0, 0, "fill_label", tr("填充"));
    m_fillColor = addColour(0, 1, "fill_color", &Record::fillColor, Kind::FillColor, true);
    addLabel(1, 0, "border_label", tr("描边"));
    m_lineColor = addColour(1, 1, "pen_color", &Record::color, Kind::LineColor, false);
    // Width and line type report table-specific change kinds, unlike the colours. beforeNotify
    // tests for exactly these kinds, so the two places have to agree.
    m_thickness = addNumber(1, 2, "line_size", &Record::thickness, element_change::TableBorderThickness,
                            kMaximumThickness, false);
    LineStyles pictures;
    pictures.solid = ":/images/property/shape_line_solid.png";
    pictures.dashed = ":/images/property/shape_line_dashed.png";
    pictures.dotted = ":/images/property/shape_line_dotted.png";
    pictures.noneText = tr("none");
    m_lineType =
        addLineStyle(1, 3, "combo_line", &Record::lineType, element_change::TableBorderLineType, false, pictures);
    m_lineType->setLayoutDirection(Qt::LeftToRight);
    hideWhenClear(m_lineColor, {m_thickness, m_lineType});
    addSpacer(1, 4);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    auto* borderFrame = new QFrame(this);
    borderFrame->setObjectName(QStringLiteral("border_frame"));
    auto* borderLayout = new QHBoxLayout(borderFrame);
    borderLayout->setObjectName(QStringLiteral("border_layout"));
    borderLayout->setSpacing(0);
    borderLayout->setContentsMargins(0, 0, 0, 0);
    m_borders = new QButtonGroup(this);
    const std::pair<const char*, QString> kinds[] = {
        {"btn_all", tr("AllBorders")},
        {"btn_out", tr("OuterBorders")},
        {"btn_inner", tr("InnerBorders")},
        {"btn_none", tr("NoneBorder")},
    };
    // The ids run from 0 in the order of kinds and are cast straight to TableBorderType on a
    // click, so that order has to match the enumeration. onValueChanged uses the same numbers to
    // find the button to check.
    int id = 0;
    for (const auto& [name, toolTip] : kinds) {
        auto* button = new QPushButton(borderFrame);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(toolTip);
        button->setCheckable(true);
        button->setFlat(true);
        m_borders->addButton(button, id++);
        borderLayout->addWidget(button);
    }
    buttons->addWidget(borderFrame);
    // The diagonal buttons stay out of m_borders, whose buttons exclude one another, so both
    // diagonals can be on together and beside any border kind.
    auto diagonal = [this, buttons](const char* frameName, const char* name, const QString& toolTip) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QLatin1String(frameName));
        auto* layout = new QHBoxLayout(frame);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* button = new QPushButton(frame);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(toolTip);
        button->setCheckable(true);
        button->setFlat(true);
        button->setIconSize({24, 24});
        layout->addWidget(button);
        buttons->addWidget(frame);
        return button;
    };
    m_leftDiagonal = diagonal("skew_left_frame", "btn_left_skew", tr("Slash"));
    m_rightDiagonal = diagonal("skew_right_frame", "btn_right_skew", tr("Backslash"));
    buttons->addStretch(1);
    grid()->addLayout(buttons, 2, 0, 1, 5);

    showMixedValues(-1);
    // Runs after showMixedValues so that the blanks for differing cells have the last word;
    // onValueChanged keeps the same order.
    showMixedCells();
    // idClicked comes from clicks only, not from setChecked, so showing another border kind does
    // not write it back.
    connect(m_borders, &QButtonGroup::idClicked, this, [this](int kind) {
        write(&ztc::PropertyBorderTable::borderType, static_cast<ztc::TableBorderType>(kind),
              element_change::TableBorderKind);
        m_lineColor->setEnabled(kind != kNoBorder);
        emit editingFinished();
    });
    // Unlike idClicked, toggled also fires when code changes the checked state. Setting these
    // buttons from code with their signals live would therefore write the diagonals and produce an
    // undo command.
    connect(m_leftDiagonal, &QPushButton::toggled, this,
            [this](bool checked) { onDiagonalToggled(ztc::TableItem::kSkewFromTopLeft, checked); });
    connect(m_rightDiagonal, &QPushButton::toggled, this,
            [this](bool checked) { onDiagonalToggled(ztc::TableItem::kSkewFromTopRight, checked); });
    adjustSize();
}

void PropertyTableBorderWidget::onValueChanged(int change)
{
    StylePanel::onValueChanged(change);
    const ztc::PropertyBorderTable border = shownRecord();
    panel_util::showChecked(m_leftDiagonal, border.skewType & ztc::TableItem::kSkewFromTopLeft);
    panel_util::showChecked(m_rightDiagonal, border.skewType & ztc::TableItem::kSkewFromTopRight);
    // Checking one button is enough, as the exclusive group unchecks the others. The lookup gives
    // null for a kind without a button, and the checked button then stays as it was.
    if (QAbstractButton* kind = m_borders->button(static_cast<int>(border.borderType)))
        panel_util::showChecked(kind, true);
    showMixedCells();
}

void PropertyTableBorderWidget::showMixedCells()
{
    using Style = TableElement::CellStyle;
    const ztc::PropertyBorderTable border = shownRecord();
    // The four styles are tested separately, so cells that share a colour but differ in thickness
    // blank only the thickness.
    if (TableElement::cellsDiffer(elements().toList(), Style::FillColor))
        m_fillColor->updateBackgroundColor(QColor(QString::fromStdString(border.fillColor)), true);
    if (TableElement::cellsDiffer(elements().toList(), Style::BorderColor))
        m_lineColor->updatePenColorStyleSheet(QColor(QString::fromStdString(border.color)), true);
    if (TableElement::cellsDiffer(elements().toList(), Style::BorderThickness)) {
        const QSignalBlocker blocker(m_thickness);
        m_thickness->setValue(kBlank);
    }
    if (TableElement::cellsDiffer(elements().toList(), Style::BorderLineType)) {
        const QSignalBlocker blocker(m_lineType);
        // Index -1 leaves the combo box without a current entry. The blocker keeps this from being
        // reported as a chosen line type.
        m_lineType->setCurrentIndex(-1);
    }
}

ztc::PropertyBorderTable PropertyTableBorderWidget::shownRecordOf(const Element* element) const
{
    // For a table the panel shows what shownBorder returns instead of the record that StylePanel
    // would take. onDiagonalToggled builds on this too, so it edits what the user sees.
    if (const auto* table = dynamic_cast<const TableElement*>(element))
        return table->shownBorder();
    return StylePanel::shownRecordOf(element);
}

void PropertyTableBorderWidget::beforeNotify(Element* element, int change)
{
    // Changes to the border raise the selected cells before the notification goes out, so its
    // receivers find the new z-order in place. Fill and diagonal changes leave the order alone.
    if (change == element_change::TableBorderThickness || change == element_change::TableBorderLineType
        || change == element_change::TableBorderKind || change == Kind::LineColor)
        raiseSelection(element);
}

void PropertyTableBorderWidget::onDiagonalToggled(int bit, bool checked)
{
    auto* command = beginUndoCommand();
    for (Element* element : elementsToEdit()) {
        if (auto* border = recordOf(element)) {
            // The other diagonal stays as the panel shows it.
            const int shown = shownRecordOf(element).skewType;
            // Computed for each element from its own shown value, so tables with different
            // diagonals keep their other one. If the bits were 1 and 2, switching on 2 over a
            // shown 1 would give 3, and switching it off again 1.
            border->skewType = checked ? shown | bit : shown & ~bit;
            notify(element, element_change::TableDiagonals);
        }
    }
    endUndoCommand(command, element_change::TableDiagonals);
    emit editingFinished();
}

void PropertyTableBorderWidget::raiseSelection(Element* element)
{
    const auto* table = dynamic_cast<const TableElement*>(element);
    if (!table || !element->isType("table"))
        return;
    QList<TableCell> cells = table->selectedCells();
    // Sorting by the present z-order keeps the selected cells in the same order among themselves
    // once raised; the stable sort leaves ties in selection order.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const TableCell& a, const TableCell& b) { return a.zOrder < b.zOrder; });
    const auto* model = element->model()->As<ztc::ElementTable>();
    // Numbering starts above the table's highest z-order. With a maximum of 5 and selected cells
    // at 3, 1 and 3, the cell at 1 gets 6 and the others 7 and 8. A position without an item uses
    // up no number.
    int z = model->GetMaxZorder() + 1;
    for (const TableCell& cell : qAsConst(cells)) {
        if (ztc::TableItem* item = model->GetItem(cell.row, cell.column))
            item->SetZorder(z++);
    }
}
