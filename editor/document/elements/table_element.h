#pragma once

#include "editor/document/elements/element.h"

/// A cell of a table as its canvas item reports the selection.
struct TableCell
{
    int row = 0;
    int column = 0;
    int zOrder = 0;

    friend bool operator==(const TableCell& a, const TableCell& b)
    {
        return a.row == b.row && a.column == b.column && a.zOrder == b.zOrder;
    }
};

/// A table. Its canvas item keeps the selected cells here for the property commands.
class TableElement : public Element
{
public:
    TableElement(ztc::Element* model, Layer* layer, Element* parent);

    const QList<TableCell>& selectedCells() const { return m_selectedCells; }
    void setSelectedCells(const QList<TableCell>& cells) { m_selectedCells = cells; }

private:
    QList<TableCell> m_selectedCells;
};
