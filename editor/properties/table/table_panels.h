#pragma once

#include "editor/properties/shape/style_panel.h"
#include "model/properties/property_border_table.h"
#include "model/properties/property_table.h"

class QButtonGroup;
class QComboBox;
class QPushButton;

// The two panels of tables: their size, and the borders and fill of their selected cells.

/// Row and column counts of tables, and the height and width of the current cell's row and column.
class PropertyTableWidget : public PropertyWidget
{
    Q_OBJECT

public:
    enum ValueType { RowCount = 0, ColumnCount = 1, RowHeight = 2, ColumnWidth = 3 };

    PropertyTableWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                        QWidget* parent = nullptr);

    void onValueChanged(int change) override;
    bool hasDifferentValues(ValueType type) const;

    void onRowCountChanged(int value);
    void onColumnCountChanged(int value);
    void onRowHeightChanged(int value);
    void onColumnWidthChanged(int value);

private:
    void setupUi();
    void changeCount(int ztc::PropertyTable::*field, int value);
    /// Resizes the selected cells' rows or columns, or all of them where no cell is selected, as one step.
    void resizeSections(bool columns, int size);
    /// The size of the rows or columns that resizeSections() would reach in every selected table; 0 where they differ.
    int reachedSectionSize(bool columns) const;

    QList<QSpinBox*> m_boxes; // By ValueType.
};

/// Fill, border colour, width, dashes and kind, and the diagonals of the selected cells of tables.
class PropertyTableBorderWidget : public StylePanel<ztc::PropertyBorderTable>
{
    Q_OBJECT

public:
    PropertyTableBorderWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                              QWidget* parent = nullptr);

    void onValueChanged(int change) override;
    /// Puts the table's selected cells above all its other cells, in their order, so that their borders show.
    static void raiseSelection(Element* element);

protected:
    /// A table shows the styles of its selected cells, which its record does not hold.
    ztc::PropertyBorderTable shownRecordOf(const Element* element) const override;

private:
    void beforeNotify(Element* element, int change) override;
    void onDiagonalToggled(int bit, bool checked);
    /// One record stands for all the cells of a table that a change reaches: where those differ, so do the values.
    void showMixedCells();

    ColorFillFrame* m_fillColor = nullptr;
    ColorFillFrame* m_lineColor = nullptr;
    QSpinBox* m_thickness = nullptr;
    QComboBox* m_lineType = nullptr;
    QButtonGroup* m_borders = nullptr;
    QPushButton* m_leftDiagonal = nullptr;
    QPushButton* m_rightDiagonal = nullptr;
};
