#include "editor/table/element_table_item.h"

#include "base/added_fonts.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/table_element.h"
#include "editor/items/element/derived_kinds.h"
#include "editor/items/element/element_item_factory.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/services/style/style_resources.h"
#include "editor/services/util/alignment.h"
#include "editor/table/cell_typing_undo.h"
#include "editor/table/element_table_header_view.h"
#include "editor/table/element_table_widget.h"
#include "editor/table/table_cell_actions.h"
#include "editor/table/table_item_delegate.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/table/table_cell_commands.h"
#include "editor/undo/table/table_cell_roles.h"
#include "editor/undo/table/table_section_commands.h"
#include "editor/undo/table/table_undo_command.h"
#include "model/elements/element_table.h"
#include "model/properties/property_border_table.h"
#include "model/properties/property_table.h"
#include "model/properties/property_text.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

const QString ElementTableItem::kType = QStringLiteral("table");

namespace {

/// The border style changes that the table element carries into the cells.
bool isBorderStyleChange(int kind)
{
    switch (kind) {
    case element_change::FillColor:
    case element_change::LineColor:
    case element_change::TableBorderKind:
    case element_change::TableBorderLineType:
    case element_change::TableBorderThickness:
    case element_change::TableDiagonals:
        return true;
    default:
        return false;
    }
}

constexpr Qt::ItemFlags kCellFlags = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;

QColor parsedColor(const std::string& text)
{
    return QColor(QString::fromLatin1(text.c_str()));
}

} // namespace

ElementTableItem::ElementTableItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
{
    ztc::ElementTable& model = tableToEdit();
    m_tableWidget = new ElementTableWidget(model, nullptr);
    m_tableWidget->setObjectName(QStringLiteral("element_table"));
    m_cells = std::make_unique<TableCellActions>(*this, *m_tableWidget);
    m_cellTyping = new CellTypingUndo(*m_tableWidget);

    m_proxy = new QGraphicsProxyWidget(this);
    m_proxy->setWidget(m_tableWidget);
    m_proxy->setMinimumSize(0, 0);
    m_proxy->setWindowFrameMargins(10, 10, 10, 10);
    m_proxy->setFlag(QGraphicsItem::ItemClipsToShape, false);
    m_proxy->setFlag(QGraphicsItem::ItemClipsChildrenToShape, false);
    m_proxy->setFlag(QGraphicsItem::ItemContainsChildrenInShape, false);
    m_proxy->setFlag(QGraphicsItem::ItemIsFocusable, true);
    m_proxy->setZValue(0);
    // The view's exposed rectangle lets a repaint draw only the cells in it.
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);

    m_tableWidget->setShowGrid(false);
    m_tableWidget->setGridStyle(Qt::NoPen);
    m_tableWidget->setMinimumSize(0, 0);
    m_tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The item paints the cells under the proxy, so the widget shows no ground or frame of its own.
    m_tableWidget->setFrameShape(QFrame::NoFrame);
    m_tableWidget->setAttribute(Qt::WA_TranslucentBackground);
    m_tableWidget->setAttribute(Qt::WA_NoSystemBackground);
    m_tableWidget->viewport()->setAutoFillBackground(false);
    m_tableWidget->setAutoFillBackground(false);
    m_tableWidget->setStyleSheet(QStringLiteral("QTableWidget#element_table { background: transparent; }"));

    m_horizontalHeader = new ElementTableHeaderView(Qt::Horizontal, m_tableWidget);
    m_horizontalHeader->setContextMenuPolicy(Qt::CustomContextMenu);
    m_horizontalHeader->setSectionsClickable(true);
    m_horizontalHeader->setHighlightSections(true);
    m_horizontalHeader->setDefaultSectionSize(std::max(1, model.GetHorizontalDefaultSectionSize()));
    m_horizontalHeader->setStretchLastSection(false);
    m_tableWidget->setHorizontalHeader(m_horizontalHeader);
    m_horizontalHeader->hide();

    m_verticalHeader = new ElementTableHeaderView(Qt::Vertical, m_tableWidget);
    m_verticalHeader->setContextMenuPolicy(Qt::CustomContextMenu);
    m_verticalHeader->setSectionsClickable(true);
    m_verticalHeader->setHighlightSections(true);
    m_verticalHeader->setDefaultSectionSize(std::max(1, model.GetVerticalDefaultSectionSize()));
    m_verticalHeader->setStretchLastSection(false);
    m_verticalHeader->setDefaultAlignment(Qt::AlignCenter);
    m_tableWidget->setVerticalHeader(m_verticalHeader);
    m_verticalHeader->hide();
    // Sections as small as the least one that a resize gives.
    m_horizontalHeader->setMinimumSectionSize(1);
    m_verticalHeader->setMinimumSectionSize(1);

    m_tableWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableWidget->setContentsMargins(0, 0, 0, 0);

    auto* delegate = new TableItemDelegate(m_tableWidget);
    m_tableWidget->setItemDelegate(delegate);
    // An editor closed by Escape leaves its cell unchanged: the keys that follow are the table's again. A committed
    // text has been handled before the editor closes. After Tab or Shift+Tab the widget, connected first, has opened
    // the next or the previous cell, whose text is typed next.
    m_lastingConnections << QObject::connect(delegate, &QAbstractItemDelegate::closeEditor, m_tableWidget,
                                             [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                                                 const bool onward = hint == QAbstractItemDelegate::EditNextItem
                                                                     || hint == QAbstractItemDelegate::EditPreviousItem;
                                                 m_editingItem = onward ? m_tableWidget->editedItem() : nullptr;
                                             });

    m_tableWidget->setCursor(style_resources::cursors::moveCursor());
    // The cells are drawn in their fonts at each paint: a font that came shows at the next. A row that was as high as
    // its texts in the faces that they had is fitted to them in the face that came.
    const ztcb::text_util::AddedFonts& fonts = ztcb::text_util::AddedFonts::instance();
    m_lastingConnections << QObject::connect(&fonts, &ztcb::text_util::AddedFonts::aboutToAdd, m_tableWidget,
                                             [this] { noteRowsFollowingText(); });
    m_lastingConnections << QObject::connect(&fonts, &ztcb::text_util::AddedFonts::added, m_tableWidget, [this] {
        fitRowsFollowingText();
        update();
    });

    onEditableChanged();

    for (QWidget* child : m_tableWidget->findChildren<QWidget*>()) {
        if (QString::fromLatin1(child->metaObject()->className()) != QLatin1String("QTableCornerButton"))
            continue;
        m_cornerButton = child;
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
            button->setContextMenuPolicy(Qt::CustomContextMenu);
            QObject::connect(button, &QAbstractButton::clicked, m_tableWidget, &QTableWidget::clearSelection);
            QObject::connect(button, &QWidget::customContextMenuRequested, m_tableWidget,
                             [this](const QPoint& pos) { m_cells->showTableMenu(pos); });
            button->installEventFilter(this);
        }
        break;
    }

    for (ElementTableHeaderView* header : {m_horizontalHeader, m_verticalHeader}) {
        QObject::connect(header, &ElementTableHeaderView::cursorChanged, m_tableWidget,
                         [this](const QCursor& cursor) { m_proxy->setCursor(cursor); });
    }
    m_lastingConnections << QObject::connect(m_tableWidget, &QTableWidget::itemDoubleClicked, m_tableWidget,
                                             [this](QTableWidgetItem* cell) { m_editingItem = cell; });
}

ElementTableItem::~ElementTableItem()
{
    // The widget outlives this part of the item: nothing that it still signals may reach it.
    for (const QMetaObject::Connection& connection : qAsConst(m_editConnections) + m_lastingConnections)
        QObject::disconnect(connection);
    if (m_cornerButton)
        m_cornerButton->removeEventFilter(this);
}

void ElementTableItem::registerItem()
{
    ElementItemFactoryManager::addDefaultFactory(
        [] { return std::make_unique<ElementItemFactoryTmpl<ElementTableItem>>(); });
}

ztc::ElementTable& ElementTableItem::tableToEdit()
{
    return *elementToEdit()->model()->As<ztc::ElementTable>();
}

const ztc::ElementTable& ElementTableItem::table() const
{
    return *element()->model()->As<ztc::ElementTable>();
}

TableElement& ElementTableItem::tableElementToEdit()
{
    // The factory makes this item for tables alone, and the document makes every table a TableElement.
    Q_ASSERT(dynamic_cast<TableElement*>(elementToEdit()));
    return static_cast<TableElement&>(*elementToEdit());
}

const TableElement& ElementTableItem::tableElement() const
{
    Q_ASSERT(dynamic_cast<const TableElement*>(element()));
    return static_cast<const TableElement&>(*element());
}

QString ElementTableItem::columnLabel(int column)
{
    const QChar letter(QLatin1Char(char('A' + column % 26)));
    if (column < 26)
        return QString(letter);
    return QString(QChar(QLatin1Char(char(64 + column / 26)))) + letter;
}

void ElementTableItem::updateFromElement()
{
    {
        QScopedValueRollback<bool> guard(m_updating, true);
        ElementItem::updateFromElement();
        const QSignalBlocker blocker(m_tableWidget);
        updateTableContent();
        updateHorizontalSectionStretches();
        updateVerticalSectionStretches();
    }
    onSceneScaleChanged(sceneScale());
    // The cells that stay selected are still those that a style change reaches. Showing the table, as a page or its
    // thumbnail does, leaves the document as it was stored: the panels take the cells' styles when the table is
    // selected (onCurrentModeChanged), and a rebuild in an edit or its undo leaves them.
    m_cells->recordSelection(false);
    elementToEdit()->setMinimumSize(
        QSizeF(kMinimumSection * m_tableWidget->columnCount(), kMinimumSection * m_tableWidget->rowCount()));
    update();
}

void ElementTableItem::updateTableContent()
{
    QScopedValueRollback<bool> guard(m_updating, true);
    const ztc::ElementTable& model = table();
    const int columns = std::min(model.GetColumnCount(), kMaxSections);
    const int rows = std::min(model.GetRowCount(), kMaxSections);
    // Qt lets a new span overlap an old one, so a full rebuild starts from none.
    m_tableWidget->clearSpans();
    m_tableWidget->setColumnCount(columns);
    m_tableWidget->setRowCount(rows);
    updateHeaderLabels(0);
    for (int c = 0; c < columns; ++c)
        m_horizontalHeader->resizeSection(c, model.GetHorizontalSectionSize(c));
    for (int r = 0; r < rows; ++r)
        m_verticalHeader->resizeSection(r, model.GetVerticalSectionSize(r));
    updateTableItems(QRect(QPoint(0, 0), QPoint(columns - 1, rows - 1)));
}

void ElementTableItem::updateTableItems(const QRect& cells)
{
    // The model's spans may have changed with the cells.
    m_tableWidget->invalidateCoverMap();
    const ztc::ElementTable& model = table();
    const int bottom = std::min(cells.bottom(), m_tableWidget->rowCount() - 1);
    const int right = std::min(cells.right(), m_tableWidget->columnCount() - 1);
    for (int r = std::max(0, cells.top()); r <= bottom; ++r) {
        for (int c = std::max(0, cells.left()); c <= right; ++c) {
            const ztc::TableItem* source = model.GetItem(r, c);
            if (!source)
                continue;
            const QString text = QString::fromStdString(source->GetText());
            if (QTableWidgetItem* cell = m_tableWidget->item(r, c)) {
                cell->setText(text);
                setItemStyleOptions(*cell, *source);
            } else {
                auto* created = new QTableWidgetItem(text);
                created->setFlags(kCellFlags);
                setItemStyleOptions(*created, *source);
                m_tableWidget->setItem(r, c, created);
            }
            const int rowSpan = std::max(1, std::min(source->GetRowSpan(), m_tableWidget->rowCount() - r));
            const int columnSpan = std::max(1, std::min(source->GetColumnSpan(), m_tableWidget->columnCount() - c));
            if (m_tableWidget->rowSpan(r, c) == rowSpan && m_tableWidget->columnSpan(r, c) == columnSpan)
                continue;
            // Qt refuses a span at a position that another span covers.
            if (m_tableWidget->isConvered(r, c))
                continue;
            m_tableWidget->setSpan(r, c, rowSpan, columnSpan);
        }
    }
}

void ElementTableItem::setItemStyleOptions(QTableWidgetItem& cell, const ztc::TableItem& model)
{
    const ztc::PropertyBorderTable& border = model.GetBorderStyleOption();
    cell.setData(SkewTypeRole, model.GetSkewType());
    cell.setBackground(QBrush(parsedColor(border.fillColor)));
    cell.setData(BorderColorRole, QString::fromUtf8(border.color.c_str()));
    cell.setData(BorderLineTypeRole, int(border.lineType));
    cell.setData(BorderThicknessRole, border.thickness);
    cell.setData(ZOrderRole, model.GetZorder());
    cell.setData(BorderMaskRole, model.GetBorderMask());
    setItemTextStyleOption(cell, model.GetTextStyleOption());
}

void ElementTableItem::setItemTextStyleOption(QTableWidgetItem& cell, const ztc::PropertyText& style)
{
    cell.setForeground(QBrush(parsedColor(style.fontColor)));
    const QVariant current = cell.data(Qt::FontRole);
    QFont font = current.canConvert<QFont>() ? current.value<QFont>() : QFont();
    font.setWeight(style.bold ? 75 : 50);
    // A cell without a family of its own has the editor's default one, which the text panel can show and offer.
    font.setFamily(TableElement::effectiveFontFamily(style.fontFamily));
    if (style.fontSize > 0)
        font.setPointSize(style.fontSize);
    font.setUnderline(style.underline);
    font.setStyle(style.italic ? QFont::StyleItalic : QFont::StyleNormal);
    font.setStrikeOut(style.strikeOut);
    cell.setFont(font);
    // Only the horizontal flag of the horizontal alignment: its centre would also centre vertically.
    const Qt::Alignment horizontal = util::toQtHAlignment(style.hAlign) & Qt::AlignHorizontal_Mask;
    cell.setData(Qt::TextAlignmentRole, int(horizontal | util::toQtVAlignment(style.vAlign)));
}

void ElementTableItem::updateHeaderLabels(int first)
{
    for (int c = std::max(0, first); c < m_tableWidget->columnCount(); ++c) {
        if (QTableWidgetItem* header = m_tableWidget->horizontalHeaderItem(c))
            header->setText(columnLabel(c));
        else
            m_tableWidget->setHorizontalHeaderItem(c, new QTableWidgetItem(columnLabel(c)));
    }
}

bool ElementTableItem::setColumnCountOnly(int count)
{
    count = std::min(count, kMaxSections);
    const int old = m_tableWidget->columnCount();
    if (count == old || count < 0)
        return false;
    const ztc::ElementTable& model = table();
    m_tableWidget->setColumnCount(count);
    if (count > old) {
        updateHeaderLabels(old);
        for (int r = 0; r < m_tableWidget->rowCount(); ++r) {
            for (int c = old; c < count; ++c) {
                auto* created = new QTableWidgetItem;
                created->setFlags(kCellFlags);
                if (const ztc::TableItem* source = model.GetItem(r, c))
                    setItemStyleOptions(*created, *source);
                m_tableWidget->setItem(r, c, created);
            }
        }
    }
    updateHorizontalSectionStretches();
    return true;
}

bool ElementTableItem::setRowCountOnly(int count)
{
    count = std::min(count, kMaxSections);
    const int old = m_tableWidget->rowCount();
    if (count == old || count < 0)
        return false;
    const ztc::ElementTable& model = table();
    m_tableWidget->setRowCount(count);
    if (count > old) {
        for (int r = old; r < count; ++r) {
            for (int c = 0; c < m_tableWidget->columnCount(); ++c) {
                auto* created = new QTableWidgetItem;
                created->setFlags(kCellFlags);
                if (const ztc::TableItem* source = model.GetItem(r, c))
                    setItemStyleOptions(*created, *source);
                m_tableWidget->setItem(r, c, created);
            }
        }
    }
    updateVerticalSectionStretches();
    return true;
}

void ElementTableItem::rebuild()
{
    const int columns = m_tableWidget->columnCount();
    const int rows = m_tableWidget->rowCount();
    updateFromElement();
    if (columns != m_tableWidget->columnCount() || rows != m_tableWidget->rowCount()) {
        // As for a change of the counts in the panel: the edited cell may have gone with its row or column.
        m_editingItem = nullptr;
        onTableLayoutChanged();
    }
}

void ElementTableItem::onElementChanged(int kind, ztc::Property* property, const QVariant& value)
{
    if (m_announcing)
        return;
    // The table element has carried a style change into the cells that it reaches; they are drawn anew.
    const bool text = property && property->GetType() == ztc::PropertyType::Text;
    const bool border = property && property->GetType() == ztc::PropertyType::BorderTable;
    const bool cellText = kind >= element_change::TextFontColor && kind <= element_change::TextVerticalAlignment
                          && kind != element_change::TextLineHeight;
    if ((text && cellText) || (border && isBorderStyleChange(kind))) {
        m_cells->refreshStyleTargets();
        update();
        return;
    }
    switch (kind) {
    case element_change::TableCount:
        if (!property || property->GetType() != ztc::PropertyType::Table)
            break;
        applyCounts(static_cast<const ztc::PropertyTable&>(*property));
        update();
        return;
    case int(element_change::TableSectionSizes): {
        {
            const QSignalBlocker blocker(m_tableWidget);
            const ztc::ElementTable& model = table();
            for (int c = 0; c < m_tableWidget->columnCount(); ++c)
                m_horizontalHeader->resizeSection(c, model.GetHorizontalSectionSize(c));
            for (int r = 0; r < m_tableWidget->rowCount(); ++r)
                m_verticalHeader->resizeSection(r, model.GetVerticalSectionSize(r));
        }
        if (!m_updating) {
            updateHorizontalSectionStretches();
            updateVerticalSectionStretches();
        }
        notifyCellSizeChanged();
        update();
        return;
    }
    case int(element_change::TableCells): {
        const QSignalBlocker blocker(m_tableWidget);
        updateTableItems(value.toRect());
        update();
        return;
    }
    case int(element_change::TableStructure):
    case int(element_change::Refresh):
        // A growing paste appends its sections one step each; the paste that follows rebuilds once for all.
        if (!m_cells->defersRebuild())
            rebuild();
        return;
    case int(element_change::TableCellTexts): {
        const QSignalBlocker blocker(m_tableWidget);
        QRectF changed;
        for (const CellPosition& position : element_util::toCellList(value.toJsonArray())) {
            QTableWidgetItem* cell = m_tableWidget->item(position.row, position.column);
            const ztc::TableItem* source = table().GetItem(position.row, position.column);
            if (cell && source) {
                cell->setText(QString::fromStdString(source->GetText()));
                changed |= QRectF(m_tableWidget->visualItemRect(cell));
            }
        }
        update(changed.translated(rect().topLeft()));
        return;
    }
    case element_change::TableSelection:
        m_cells->writeSelectionRoles();
        return;
    case int(element_change::Locked):
        prepareGeometryChange();
        m_horizontalHeader->setVisible(isHeaderVisible());
        m_verticalHeader->setVisible(isHeaderVisible());
        placeProxy();
        onEditableChanged();
        update();
        return;
    default:
        break;
    }
    ElementItem::onElementChanged(kind, property, value);
}

bool ElementTableItem::copyData()
{
    return m_tableWidget->copy();
}

bool ElementTableItem::pasteData()
{
    return m_tableWidget->paste();
}

const ztc::TableItem* ElementTableItem::modelCell(const QTableWidgetItem& cell) const
{
    return table().GetItem(cell.row(), cell.column());
}

void ElementTableItem::applyCounts(const ztc::PropertyTable& counts)
{
    m_editingItem = nullptr;
    if (counts.row < 1 || counts.column < 1)
        return;
    const QSignalBlocker blocker(m_tableWidget);
    if (setColumnCountOnly(counts.column))
        onTableLayoutChanged();
    if (setRowCountOnly(counts.row))
        onTableLayoutChanged();
    elementToEdit()->setMinimumSize(
        QSizeF(kMinimumSection * m_tableWidget->columnCount(), kMinimumSection * m_tableWidget->rowCount()));
}

// Painting and the snapshot

void ElementTableItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* /*widget*/)
{
    painter->save();
    painter->translate(rect().topLeft());
    // Only what the view exposes: a typed cell repaints its own area, however large the table is.
    m_tableWidget->draw(painter, option ? option->exposedRect.translated(-rect().topLeft()) : QRectF());
    painter->restore();
}

int ElementTableItem::outerBorderThickness() const
{
    return tableElement().outerBorderThickness();
}

QPixmap ElementTableItem::grab()
{
    const bool selectionShown = m_tableWidget->showSelection();
    m_tableWidget->setShowSelection(false);
    const int margin = tableElement().snapshotMargin();
    QPixmap pixmap(qRound(rect().width()) + 2 * margin, qRound(rect().height()) + 2 * margin);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.translate(margin, margin);
        m_tableWidget->draw(&painter);
    }
    m_tableWidget->setShowSelection(selectionShown);
    return pixmap;
}

void ElementTableItem::setEditorMarksShown(bool shown)
{
    m_tableWidget->setShowSelection(shown);
    // Hidden, the proxy would take the focus from an open editor, which closes on losing it: the edit goes on.
    m_proxy->setOpacity(shown ? 1.0 : 0.0);
    update();
}

void ElementTableItem::beginToSave()
{
    if (QTableWidgetItem* edited = m_editingItem) {
        // The step that stores the text ends the cell's edit for the item; the typing that follows is the next one.
        m_tableWidget->storeEditing();
        m_editingItem = edited;
    }
    TableElement& table = tableElementToEdit();
    if (isLeavingPage())
        return;
    // A picture of another size than the table was made of other cells, as a lesson made elsewhere may store it; one of
    // its size may be too, which only a new picture tells.
    const bool kept = !table.needsSnapshot() && !derived_kinds::lacksTablePicture(table);
    if (kept && !derived_kinds::derivesAfresh(table))
        return;
    const QPixmap picture = grab();
    if (kept
        && derived_kinds::showsAsStored(picture.toImage(), table, table.model()->As<ztc::ElementTable>()->GetResId()))
        return;
    const Resource saved = savePixmap(picture, 50);
    if (saved.model())
        table.setSnapshot(saved.id());
}

QVariant ElementTableItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    const QVariant result = ElementItem::itemChange(change, value);
    if (change == QGraphicsItem::ItemSceneHasChanged)
        setParent(scene());
    return result;
}
