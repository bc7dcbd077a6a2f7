/*
 * Builds a fixed two-column table from a constant array of rows and lays a Close button out by
 * hand beneath it. The array holds untranslated source strings; setupUi() translates names and
 * keys into table items, while group titles are translated when the delegate paints them.
 * setupUi() and the delegate share one band height: the first makes a group's first row taller by
 * it, the second moves the cell's content down by it. An event filter on the table then keeps the
 * button in place whenever the table moves or changes size.
 */
#include "editor/mainview/shortcut_setting_widget.h"

#include "editor/widgets/views/table_row_hover_delegate.h"
#include "resources/tokens.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

namespace {

/// Function names are indented by this much in their column.
const QString kIndent(8, QLatin1Char(' '));

// The strings are literals marked for translation, so the array can be constexpr; they must stay
// in the "ShortcutSettingWidget" context, where the lookups search for them.
struct Row
{
    const char* function;
    // Display text for the second column, looked up as a translation and never parsed as a key
    // sequence.
    const char* keys;
    /// The title of the group that this row begins; null inside a group.
    const char* group = nullptr;
};

// "Command" is the platform's command key, which the translation names.
constexpr Row kRows[ShortcutSettingWidget::kRowCount] = {
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Copy"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Command+C"),
     QT_TRANSLATE_NOOP("ShortcutSettingWidget", "GroupEdit")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Cut"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Command+X")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Paste"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Command+V")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Save"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Command+S")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Group"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Command+G"),
     QT_TRANSLATE_NOOP("ShortcutSettingWidget", "GroupElements")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "CancelGroup"),
     QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Alt+Command+G")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "SelectAll"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Command+A")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "MultiSelect"),
     QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Command+Element")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Lock"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Command+L")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Unlock"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "AlT+Command+L")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "AltCopy"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "ALT+MOVE")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "ShiftLine"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Shift+Line")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "ShiftMove"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Shift+Move")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "SetEffectTime"),
     QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Command+2"),
     QT_TRANSLATE_NOOP("ShortcutSettingWidget", "GroupEffects")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "NewEffectAndSetTime"),
     QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Command+3")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "SplitMediaTo"),
     QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Command+4")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Undo"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Command+Z"),
     QT_TRANSLATE_NOOP("ShortcutSettingWidget", "GroupUndo")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Redo"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Shift+Command+Z")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Play/Pause"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "espace"),
     QT_TRANSLATE_NOOP("ShortcutSettingWidget", "GroupPlay")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Back5S"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Left")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Forward5S"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Right")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "PrevPage"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Up")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "NextPage"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Down")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "ShowEffectTips"),
     QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Command+E"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "GroupView")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "HideEffectTips"),
     QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Alt+Command+E")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "FindPage"), QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Command+F")},
    {QT_TRANSLATE_NOOP("ShortcutSettingWidget", "New Knowledge Point"),
     QT_TRANSLATE_NOOP("ShortcutSettingWidget", "Command+0")},
};

/// The band above a group's first row that holds the group's title.
constexpr int kGroupTitleHeight = 26;
/// The title stands this far above its band's foot, nearer its rows than the row above.
constexpr int kGroupTitleGap = 4;
/// Where a title starts in its band: where the cell's padding lets the texts start.
constexpr int kGroupTitleInset = 3;
/// Between the table and the Close button under it.
constexpr int kCloseGap = 16;

/// Rows of one group share a title, drawn left of the indented names in a band above the group's first row. The band
/// belongs to that row, so the table keeps its rows, and their hover and selection leave the band alone.
class GroupedRowsDelegate : public TableRowHoverDelegate
{
public:
    using TableRowHoverDelegate::TableRowHoverDelegate;

    // A row without a group goes straight to the base delegate. A row that begins one is painted
    // in two parts: the base delegate gets the cell without its band, then the title is drawn into
    // the band.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The bound check keeps a model row beyond the array from reading past its end; such a row
        // is painted as one without a title.
        const char* group = index.row() < ShortcutSettingWidget::kRowCount ? kRows[index.row()].group : nullptr;
        if (!group) {
            TableRowHoverDelegate::paint(painter, option, index);
            return;
        }
        // setTop() moves the top edge and leaves the bottom where it is, so the cell shrinks
        // instead of sliding down. A cell 56 high is handed on with its lower 30 pixels.
        QStyleOptionViewItem below(option);
        below.rect.setTop(option.rect.top() + kGroupTitleHeight);
        TableRowHoverDelegate::paint(painter, below, index);
        // The second column leaves its band empty too, so its text stays level with the name, but
        // the title is drawn once per row.
        if (index.column() != 0)
            return;
        // For a column 210 wide the band is 204 wide, 3 in from either side, and 22 high; bottom
        // alignment then puts the title 4 above the row's own content.
        const QRect band(option.rect.left() + kGroupTitleInset, option.rect.top(),
                         option.rect.width() - 2 * kGroupTitleInset, kGroupTitleHeight - kGroupTitleGap);
        QFont font = option.font;
        font.setWeight(QFont::DemiBold);
        // The view paints its other cells with the same painter, so the font and pen set here must
        // not outlast the title.
        painter->save();
        painter->setFont(font);
        painter->setPen(QColor(tokens::kSecondaryText));
        // The context is named outright because it has to match the one in the array's markers,
        // not the delegate's own class.
        const QString title = QCoreApplication::translate("ShortcutSettingWidget", group);
        // The title is measured in the demi-bold font it is drawn with; the metrics of the cell's
        // normal font could let a long title run out of the band.
        painter->drawText(band, Qt::AlignLeft | Qt::AlignBottom,
                          QFontMetrics(font).elidedText(title, Qt::ElideRight, band.width()));
        painter->restore();
    }
};

} // namespace

ShortcutSettingWidget::ShortcutSettingWidget(QWidget* parent)
    : ztcb::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("ShortcutSettingWidget"));
    setupUi();
}

// The order at the end matters: the button and m_table are set before the event filter is
// installed, because the filter uses both, and the final resize() comes after the layout exists.
void ShortcutSettingWidget::setupUi()
{
    setWindowTitle(tr("Shortcut"));
    auto* table = new QTableWidget(kRowCount, 2, clientFrame());
    table->setObjectName(QStringLiteral("shortcut_table"));
    table->setItemDelegate(new GroupedRowsDelegate(table, this));

    // The heading has the same indent as the names under it, so they line up, while group titles
    // start further left.
    auto* function = new QTableWidgetItem(kIndent + tr("Function"));
    auto* shortcut = new QTableWidgetItem(tr("Shortcut"));
    for (QTableWidgetItem* header : {function, shortcut})
        header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setHorizontalHeaderItem(0, function);
    table->setHorizontalHeaderItem(1, shortcut);

    // The table takes ownership of the items. Row numbers here are the array's indices, which
    // paint() relies on to find a row's group, so the rows must not be sorted or moved.
    for (int row = 0; row < kRowCount; ++row) {
        table->setItem(row, 0, new QTableWidgetItem(kIndent + tr(kRows[row].function)));
        table->setItem(row, 1, new QTableWidgetItem(tr(kRows[row].keys)));
        // The band is added to the height the row already has, so its content keeps the room of an
        // ordinary row: 30 becomes 56. This must be the same amount that paint() takes off the
        // top.
        if (kRows[row].group)
            table->setRowHeight(row, table->rowHeight(row) + kGroupTitleHeight);
    }

    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView* header = table->horizontalHeader();
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    // Fixed stops the user from dragging the columns but still lets code size them: the first gets
    // 210 pixels and the last stretches over what remains.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->resizeSection(0, 210);
    header->setStretchLastSection(true);

    // The table alone is in the layout. The two frames and the Close button are siblings placed by
    // coordinates, so the layout neither moves nor sizes them.
    auto* layout = new QVBoxLayout(clientFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table);

    auto* mask = new QFrame(clientFrame());
    mask->setObjectName(QStringLiteral("table_mask"));
    mask->move(16, 456);
    auto* border = new QFrame(clientFrame());
    border->setObjectName(QStringLiteral("frame_border"));
    border->move(16, 16);
    // Lowered beneath its siblings, so the frame doesn't cover the table.
    border->lower();

    // Under the table, in the room that the style sheet leaves there, right-aligned with it.
    m_close = new QPushButton(tr("Close"), clientFrame());
    m_close->setObjectName(QStringLiteral("normal"));
    m_close->setFlat(true);
    // Enter closes the dialog through this button.
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    m_table = table;
    m_table->installEventFilter(this);

    resize(456, 476);
}

// Watches the table and not the dialog, because the button's place follows from the table's final
// geometry. Both are children of the client frame, so the table's geometry can be used for the
// button without mapping.
bool ShortcutSettingWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        // No layout sizes the button, so it takes the size of its text first; its width is needed
        // to align the right edges.
        m_close->adjustSize();
        const QRect table = m_table->geometry();
        // QRect's right() and bottom() name the last pixel inside, hence the + 1. With a table at
        // x 16 and 424 wide, right() is 439; a button 80 wide goes to x 360 and ends flush with
        // the table.
        m_close->move(table.right() + 1 - m_close->width(), table.bottom() + 1 + kCloseGap);
    }
    // The event is passed on, not consumed, so the table still handles its own move or resize.
    return ztcb::Dialog::eventFilter(watched, event);
}
