#pragma once

#include "editor/document/elements/table_element.h"
#include "editor/items/element/element_item.h"

#include <QList>
#include <QPoint>
#include <QVector>

#include <memory>

class CellTypingUndo;
class ElementTableHeaderView;
class ElementTableWidget;
class TableCellActions;

namespace undo_cmds {
class ChangeElementsPropertiesCommand;
}
class QGraphicsProxyWidget;
class QHeaderView;
class QTableWidgetItem;
class QUndoCommand;

namespace ztc {
class ElementTable;
class Property;
struct PropertyBorderTable;
struct PropertyTable;
struct PropertyText;
class TableItem;
} // namespace ztc

/// The canvas item of a table element. It embeds the table's cell widget in a proxy, keeps widget and model in step
/// and keeps the element exactly as large as the sum of its sections. It paints the cells itself; the proxy shows the
/// header bands, the corner button and an open cell editor. What the author does with selected cells, and the menus
/// that offer it, are its cell actions'.
class ElementTableItem : public ElementItem
{
public:
    static const QString kType;
    /// The largest count of rows or of columns that the table shows and writes.
    static constexpr int kMaxSections = TableElement::kMaxSections;
    /// The least size that a proportional resize gives a section.
    static constexpr int kMinimumSection = TableElement::kMinimumSection;
    /// The header bands' thickness on screen, in pixels.
    static constexpr int kHeaderBand = 24;

    ElementTableItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);
    ~ElementTableItem() override;

    /// Gives the item factory the table item; call once at start-up.
    static void registerItem();

    static QString columnLabel(int column);
    static void setItemStyleOptions(QTableWidgetItem& cell, const ztc::TableItem& model);
    static void setItemTextStyleOption(QTableWidgetItem& cell, const ztc::PropertyText& style);

    void updateFromElement() override;
    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    void contentsMargin(double& left, double& top, double& right, double& bottom) const override;
    /// Stores what is typed into an open cell, which stays open, before the picture of the table is renewed.
    void beginToSave() override;
    /// The header bands, the corner button, an open cell's editor with its caret and the selection's outline are for
    /// the editor alone.
    void setEditorMarksShown(bool shown) override;
    QPixmap grab() override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void updateTableContent();
    /// Creates or refreshes the cells of a rectangle: x columns, y rows, both corners included.
    void updateTableItems(const QRect& cells);
    void updateHeaderLabels(int first);
    /// The widget's columns or rows to the count, cut to kMaxSections, with cells for the new ones; false when that
    /// changes nothing. The table element has given the model its counts in the edit's step.
    bool setColumnCountOnly(int count);
    bool setRowCountOnly(int count);
    int outerBorderThickness() const;

    void updateHorizontalSectionStretches();
    void updateVerticalSectionStretches();
    /// Spreads the element's size over the sections shown, by their shares; those past kMaxSections keep theirs.
    void resizeSections(const QSize& size);
    /// Makes the element as large as the sum of its sections, also of those past kMaxSections, which are not shown.
    void onTableLayoutChanged();
    bool isHeaderVisible() const;
    /// Tells the table panel that the current cell's row height and column width, which the element gives, changed.
    void notifyCellSizeChanged();

    /// Fits rows or columns to their cells' texts, as one undo step.
    void fitRowsToContent(const QList<int>& rows);
    void fitColumnsToContent(const QList<int>& columns);

    // Editing in edit mode

    bool isInteractiveArea(const QPointF& point) override;
    QCursor interactiveCursor(const QPointF& point) override;
    bool hasCustomContextMenu() const override;
    bool isAcceptable(const QKeyEvent& event) const override;
    /// The open cell editor's own steps through its typing.
    InPlaceUndo* inPlaceUndo() const override;

    /// The widget's copy and paste of cells, for the menus' entries.
    bool copyData();
    bool pasteData();

    /// The selection of cells, their menus and their edits.
    TableCellActions& cellActions() const { return *m_cells; }
    ElementTableWidget* tableWidget() const { return m_tableWidget; }
    QGraphicsProxyWidget* proxy() const { return m_proxy; }
    const QVector<double>& horizontalStretches() const { return m_horizontalStretches; }
    const QVector<double>& verticalStretches() const { return m_verticalStretches; }

    const ztc::ElementTable& table() const;
    const TableElement& tableElement() const;
    /// The same, writable, for what the item writes of the table outside a command: the author's selection of cells,
    /// the notice of their styles, the picture that a save derives, and the sections that a resize's step spreads.
    TableElement& tableElementToEdit();
    const ztc::TableItem* modelCell(const QTableWidgetItem& cell) const;
    /// Hands a command to the page scene; without a scene it is dropped.
    void pushUndoCommand(QUndoCommand* command);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// Drags the table by its corner button: one undo step a drag.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void onCurrentModeChanged(int previous, int current) override;
    void onGeometryChanged(const QRectF& now, const QRectF& before) override;
    void onSceneScaleChanged(double scale) override;

private:
    /// The model, writable, for the cells that the item writes back.
    ztc::ElementTable& tableToEdit();
    /// Connects the widget and its headers while the table is unlocked, and disconnects them while it is locked.
    void onEditableChanged();
    void onItemChanged(QTableWidgetItem* cell);
    /// Records the selected cells and shows the last one's sizes and styles in the panels; with no selected cell, the
    /// styles of the last cell of the table, whose cells a change then reaches.
    void onItemSelectionChanged();
    /// A step that records the element's geometry as it is now; null outside a page.
    std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> newLayoutCommand() const;
    void finishLayoutCommand(undo_cmds::ChangeElementsPropertiesCommand& command, int kind) const;
    void dragByCorner(const QPoint& globalPos);
    void endCornerDrag();
    /// Rebuilds the widget from the model and, when a count changed, fits the element to its sections.
    void rebuild();
    void placeProxy();
    void applyCounts(const ztc::PropertyTable& counts);
    void onSectionResized(Qt::Orientation orientation);
    void onSectionSizeChanged(Qt::Orientation orientation, int index, int size);
    void fitToContent(Qt::Orientation orientation, const QList<int>& sections);
    /// The size that fitting gives the row or column: its cells' texts as their fonts lay them out now.
    int fittedSize(Qt::Orientation orientation, int section) const;
    /// As a font is about to come, while the texts still get the faces that they had: the rows as high as their texts.
    void noteRowsFollowingText();
    /// Once it came: fits those rows to their texts again, as a text box that followed its lines is.
    void fitRowsFollowingText();
    /// The sum of the model's columns or rows past kMaxSections, which a stored table may have and no widget shows.
    int unshownSectionsSize(bool columns) const;
    /// Spreads `total` over the sections of one header by their shares, in the document, and shows them.
    void distributeSections(QHeaderView& header, const QVector<double>& stretches, int total, bool columns);

    QGraphicsProxyWidget* m_proxy = nullptr;
    ElementTableWidget* m_tableWidget = nullptr;
    ElementTableHeaderView* m_horizontalHeader = nullptr;
    ElementTableHeaderView* m_verticalHeader = nullptr;
    QWidget* m_cornerButton = nullptr;
    bool m_updating = false;
    QTableWidgetItem* m_editingItem = nullptr;
    QVector<double> m_horizontalStretches;
    QVector<double> m_verticalStretches;
    QList<int> m_rowsFollowingText;
    bool m_announcing = false;
    QList<QMetaObject::Connection> m_editConnections;
    /// Those that stay whatever the lock: the editor's cell.
    QList<QMetaObject::Connection> m_lastingConnections;
    bool m_cornerDragging = false;
    QPoint m_lastDragPos; // Global, in screen pixels.
    std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> m_moveCommand;
    /// From the first step of a drag of a section's edge to its release.
    std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> m_resizeCommand;
    std::unique_ptr<TableCellActions> m_cells;
    CellTypingUndo* m_cellTyping = nullptr; // A child of the cell widget.
};
