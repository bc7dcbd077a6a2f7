/*
 * Shows one item for each style of the courseware's style library and keeps the items in step
 * through the library's signals. Renaming, adding and deleting do not touch the items directly:
 * they push undo commands, and the view changes when the library reports the result. An item's
 * position in the list serves as its index in the library, so both must keep the same order.
 * Clicks are worked out by the list itself from press and release, and then offered as a request
 * to apply the style.
 */
#include "editor/properties/text/text_style_list_view.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/style_library.h"
#include "editor/properties/text/text_style_list_view_item.h"
#include "editor/undo/courseware/courseware_list_commands.h"
#include "editor/undo/undo_stack.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kRenameDelayMs = 5;
// The new item is scrolled into view with this much room above and below.
constexpr int kNewItemMargin = 42;

} // namespace

TextStyleListView::TextStyleListView(Courseware* courseware, bool readOnly, QWidget* parent)
    : QFrame(parent)
    , m_courseware(courseware)
    , m_readOnly(readOnly)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    StyleLibrary* library = courseware->styleLibrary();
    for (int i = 0; i < library->count(); ++i)
        addStyle(library->at(i));
    connect(library, &StyleLibrary::textStyleAdded, this, &TextStyleListView::addStyle);
    // The item goes while its style still exists, so it is not left holding a pointer to a removed
    // one.
    connect(library, &StyleLibrary::textStyleAboutToBeRemoved, this, &TextStyleListView::removeAt);
    connect(library, &StyleLibrary::textStyleChanged, this, [this, library](int index) {
        // value() gives null for an index without an item, so such a change is passed over.
        if (TextStyleListViewItem* item = m_items.value(index))
            item->setTextStyle(library->at(index));
    });
    if (!readOnly) {
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& pos) { showItemContextMenu(itemAt(pos)); });
    }
}

void TextStyleListView::takeNewSize()
{
    resize(sizeHint());
    // Sent after the resize, so that a listener already finds the new size.
    emit resized();
}

void TextStyleListView::addStyle(ztc::TextStyle* style)
{
    auto* item = new TextStyleListViewItem(style, m_readOnly, this);
    item->setContentsMargins(26, 0, 0, 0);
    item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    item->setFocusPolicy(Qt::NoFocus);
    item->resize(item->sizeHint());
    m_items.append(item);
    m_layout->addWidget(item);
    // Qt does not show a child at once when it is added to a parent that is already visible, so it
    // is shown here. In a hidden list the item appears together with the list.
    if (isVisible())
        item->show();
    if (!m_readOnly) {
        connect(item, &TextStyleListViewItem::contextMenuRequested, this, [this, item] { showItemContextMenu(item); });
        connect(item, &TextStyleListViewItem::renameRequested, this, [this, item](const QString& name) {
            // The index is looked up when the rename arrives, not when the item is made, because
            // removals in between shift the positions.
            const int index = m_items.indexOf(item);
            const ztc::TextStyle* stored = m_courseware->styleLibrary()->at(index);
            if (!stored)
                return;
            // The new name goes into a copy; the stored style is left for the command to change,
            // so that the rename can be undone.
            ztc::TextStyle renamed = *stored;
            renamed.name = name.toStdString();
            undo_stack::push(new undo_cmds::ChangeTextStyleCommand(*m_courseware, index, renamed, "Rename Text Style"));
        });
        connect(item, &TextStyleListViewItem::changed, m_courseware, &Courseware::setModified);
    }
    takeNewSize();
}

void TextStyleListView::removeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    // The item leaves the list first, so that the remaining positions are right again at once. It
    // is hidden now but deleted only later, since one of its own signals or menu actions may still
    // be running.
    TextStyleListViewItem* item = m_items.takeAt(index);
    m_layout->removeWidget(item);
    item->hide();
    item->deleteLater();
    takeNewSize();
}

void TextStyleListView::newTextStyle(const ztc::TextStyle& style)
{
    undo_stack::push(new undo_cmds::AddTextStyleCommand(*m_courseware, style));
    if (m_items.isEmpty())
        return;
    // The push has already brought the new style into the list through addStyle, so its item is
    // the last one. The timer may fire after that item was removed, hence the QPointer; with the
    // view as context, the call is dropped if the view goes first.
    QPointer<TextStyleListViewItem> last = m_items.last();
    QTimer::singleShot(kRenameDelayMs, this, [last] {
        if (last)
            last->rename();
    });
    emit ensureVisibleRequest(0, last->geometry().center().y(), 0, kNewItemMargin);
}

void TextStyleListView::setTextStyleChecked(ztc::TextStyle* style)
{
    // Styles are compared by address, so an equal copy checks nothing, and null clears every check
    // mark.
    for (TextStyleListViewItem* item : qAsConst(m_items))
        item->setChecked(style && item->textStyle() == style);
}

TextStyleListViewItem* TextStyleListView::itemAt(const QPoint& pos) const
{
    for (TextStyleListViewItem* item : m_items) {
        // An item's geometry is in the coordinates of the list, so `pos` must be too.
        if (item->geometry().contains(pos))
            return item;
    }
    return nullptr;
}

void TextStyleListView::onItemClicked(TextStyleListViewItem* item)
{
    // The style is read from the library by position, so it is the stored style as it stands at
    // the time of the click.
    const int index = m_items.indexOf(item);
    if (const ztc::TextStyle* style = m_courseware->styleLibrary()->at(index))
        emit applyRequested(*style);
}

void TextStyleListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPosition = event->pos();
    }
    event->accept();
}

void TextStyleListView::mouseReleaseEvent(QMouseEvent* event)
{
    // A press at (10, 10) released at (13, 14) has moved 3 + 4 = 7, which counts as a click under
    // Qt's default drag distance of 10. The item under the release point is the one applied.
    if (m_pressed && (event->pos() - m_pressPosition).manhattanLength() < QApplication::startDragDistance()) {
        if (TextStyleListViewItem* item = itemAt(event->pos()))
            onItemClicked(item);
    }
    // Cleared on every release, so that a later release without a left press of its own does not
    // count as a click.
    m_pressed = false;
    event->accept();
}

void TextStyleListView::showItemContextMenu(TextStyleListViewItem* chosen)
{
    // The menu runs its own event loop, in which the item can be deleted, so the actions and the
    // code after exec() check this pointer before they use it.
    QPointer<TextStyleListViewItem> item = chosen;
    if (!item)
        return;
    // Another item may still be highlighted from an earlier menu or from hovering; only the chosen
    // one should stand out while the menu is open.
    for (TextStyleListViewItem* other : qAsConst(m_items)) {
        if (other != item) {
            other->setAlwaysHighlighted(false, false);
            other->setHover(false);
        }
    }
    item->setAlwaysHighlighted(true, false);
    auto* menu = new QMenu(this);
    menu->setObjectName("text_style_list_view_menu");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu->addAction(tr("Rename")), &QAction::triggered, this, [item] {
        if (item)
            item->rename();
    });
    connect(menu->addAction(tr("Edit Sample")), &QAction::triggered, this, [this, item] {
        if (!item)
            return;
        // The receiver gets the stored style itself. The item is checked again afterwards because
        // it may have gone while the sample was edited. No undo command is pushed here, so the
        // courseware is marked as modified directly.
        emit editSampleRequested(item->textStyle());
        if (item) {
            item->updateSnapshot();
            m_courseware->setModified(true);
        }
    });
    connect(menu->addAction(tr("Delete")), &QAction::triggered, this, [this, item] {
        if (!item)
            return;
        undo_stack::push(new undo_cmds::RemoveTextStyleCommand(*m_courseware, m_items.indexOf(item)));
    });
    // Polishing first applies the style, so that sizeHint() gives the real width. The menu opens
    // to the left of the pointer: at x 500 with a width of 120 it starts at 380.
    menu->ensurePolished();
    const QPoint cursor = QCursor::pos();
    menu->exec(QPoint(cursor.x() - menu->sizeHint().width(), cursor.y()));
    if (item)
        item->setAlwaysHighlighted(false, true);
}
