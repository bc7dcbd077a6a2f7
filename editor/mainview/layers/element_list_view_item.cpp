/*
 * Shows one element as a title strip of icon, name and buttons, and nests the rows of a group's
 * members in a panel below it, so searches, sorting and changes recurse through m_children. Edits
 * leave through the undo stack: a button click or a finished rename pushes a command, and
 * onElementChanged later brings the widgets in line with the element. A row can outlive its
 * element, because discard clears it and leaves the deletion to the event loop; methods that can
 * run in between test m_element first. The static drag state is shared by all rows, and setDragged
 * must be called with null after a drag to release the rows held back during it.
 */
#include "editor/mainview/layers/element_list_view_item.h"

#include "base/widgets/toast_label.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/undo/element_values.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/repolish.h"
#include "editor/widgets/text/in_place_edit.h"
#include "editor/widgets/text/line_edit.h"
#include "model/elements/element_input_text.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {

// Left indent of the title, chosen by whether the element has a parent. The member panel has no
// margins of its own, so a row nested two groups deep gets the same 55 as one nested once.
constexpr int kIndent = 40;
constexpr int kMemberIndent = 55;
constexpr int kMaxNameLength = 50;
constexpr int kToastMs = 2000;
const char* const kGroupType = "group";

// The cast is unchecked, so the widget must already have a box layout. The member panel does,
// because setupUi creates both together.
QBoxLayout* boxOf(QWidget* widget)
{
    return static_cast<QBoxLayout*>(widget->layout());
}

} // namespace

ElementListViewItem::ElementListViewItem(Element* element, QWidget* parent)
    : QFrame(parent)
    , m_element(element)
    , m_selected(element->isSelected())
{
    // Must come first: isGroup() tests m_childPanel, which setupUi creates, and every update below
    // writes to its widgets.
    setupUi();
    if (isGroup()) {
        // Each member's row is built by this same constructor, so nested groups fill in
        // recursively.
        for (Element* member : element->children())
            addChildItem(member);
        sortChildItems();
        // Slots run in the order they were connected, so the panel is shown or hidden before
        // resizeToContent asks for the new size hint.
        connect(m_expandButton, &QPushButton::toggled, m_childPanel, &QWidget::setVisible);
        connect(m_expandButton, &QPushButton::toggled, this, &ElementListViewItem::resizeToContent);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    updateName();
    // Not polished yet, the row's widgets take the rules on `selected` as they are first polished.
    m_icon->setStyleSheet(iconStyleSheet(*m_element, m_selected));
    updateLockButton();
    updateVisibleButton();
    updateUiState(false);
    adjustSize();
    m_titleFrame->installEventFilter(this);

    // Connected to clicked, not toggled: updateLockButton calls setChecked, which emits toggled,
    // and would then push a command for every change that merely arrives from the element.
    // `checked` is the state after the click, hence the wanted value. The visible button works
    // alike.
    connect(m_lockButton, &QPushButton::clicked, this, [this](bool checked) {
        if (m_element)
            undo_stack::push(new undo_cmds::ChangeElementLockedCommand(*m_element->page(), {m_element}, checked));
    });
    connect(m_visibleButton, &QPushButton::clicked, this, [this](bool checked) {
        if (m_element)
            undo_stack::push(new undo_cmds::ChangeElementVisibleCommand(*m_element->page(), {m_element}, checked));
    });
}

ElementListViewItem::~ElementListViewItem() = default;

void ElementListViewItem::setupUi()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_titleFrame = new QFrame(this);
    m_titleFrame->setObjectName(QStringLiteral("title_frame"));
    auto* title = new QHBoxLayout(m_titleFrame);
    title->setContentsMargins(0, 0, 0, 0);
    title->setSpacing(0);
    title->addSpacing(m_element->parent() ? kMemberIndent : kIndent);
    if (m_element->isType(kGroupType)) {
        // Exists only for groups, and its presence decides further down whether a member panel is
        // made. The two are therefore both null or both set.
        m_expandButton = addButton("expand_btn", true);
        m_expandButton->setChecked(true);
        m_expandButton->setFocusPolicy(Qt::NoFocus);
        title->addWidget(m_expandButton, 0, Qt::AlignVCenter);
    }
    m_icon = new QLabel(m_titleFrame);
    m_icon->setObjectName(QStringLiteral("icon"));
    title->addWidget(m_icon, 0, Qt::AlignVCenter);
    title->addSpacing(4);
    m_name = new QLabel(m_titleFrame);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_name->setContextMenuPolicy(Qt::NoContextMenu);
    // The label elides to its width, so its text must not widen the row.
    m_name->setMinimumWidth(1);
    title->addWidget(m_name, 1, Qt::AlignVCenter);
    title->addStretch();
    m_visibleButton = addButton("visible", true);
    title->addWidget(m_visibleButton, 0, Qt::AlignRight);
    title->addSpacing(2);
    m_lockButton = addButton("lock", true);
    title->addWidget(m_lockButton, 0, Qt::AlignRight);
    m_noneButton = addButton("none", false);
    title->addWidget(m_noneButton, 0, Qt::AlignRight);
    title->addSpacing(4);
    column->addWidget(m_titleFrame);

    if (m_expandButton) {
        m_childPanel = new QWidget(this);
        m_childPanel->setObjectName(QStringLiteral("child_panel"));
        auto* members = new QVBoxLayout(m_childPanel);
        members->setContentsMargins(0, 0, 0, 0);
        members->setSpacing(0);
        column->addWidget(m_childPanel);
    }
}

// The caller places the button in the title layout. Without focus, a click leaves the keyboard
// focus where it was, and without auto-default, Enter in a dialog does not trigger the button.
QPushButton* ElementListViewItem::addButton(const char* name, bool checkable)
{
    auto* button = new QPushButton(m_titleFrame);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(checkable);
    button->setFlat(true);
    button->setDefault(false);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Covers the whole subtree, since the member rows are child widgets and live on until this row is
// destroyed.
void ElementListViewItem::clearElement()
{
    m_element = nullptr;
    for (ElementListViewItem* child : qAsConst(m_children))
        child->clearElement();
}

void ElementListViewItem::addChildItem(Element* element)
{
    if (!m_childPanel)
        return;
    auto* row = new ElementListViewItem(element, m_childPanel);
    m_children.append(row);
    boxOf(m_childPanel)->addWidget(row);
    // A layout counts a hidden widget as empty, so the new row must be shown before
    // resizeToContent, or the size hint would leave it out. While the constructor runs, the group
    // is not visible yet and its members appear along with it.
    if (isVisible())
        row->show();
    row->resize(row->sizeHint());
    if (m_element)
        resizeToContent();
}

// Searches depth first and matches by id. The row leaves m_children before it is discarded, so the
// list never holds a row awaiting deletion, and returning at once keeps the changed list from
// being walked further.
bool ElementListViewItem::removeChildItem(Element* element)
{
    for (int i = m_children.size() - 1; i >= 0; --i) {
        ElementListViewItem* row = m_children.at(i);
        if (row->m_element && row->m_element->id() == element->id()) {
            m_children.removeAt(i);
            discard(row);
            if (m_element)
                resizeToContent();
            return true;
        }
        if (row->removeChildItem(element))
            return true;
    }
    return false;
}

void ElementListViewItem::sortChildItems()
{
    if (m_childPanel && m_children.size() >= 2)
        sortRows(m_children, *boxOf(m_childPanel));
}

void ElementListViewItem::sortRows(QList<ElementListViewItem*>& rows, QBoxLayout& layout)
{
    // Higher z comes first, and a cleared row counts as 0. The sort is stable, so z values 1, 5, 5
    // become 5, 5, 1 with the two fives in their former order.
    std::stable_sort(rows.begin(), rows.end(), [](const ElementListViewItem* a, const ElementListViewItem* b) {
        const int za = a->m_element ? a->m_element->zValue() : 0;
        const int zb = b->m_element ? b->m_element->zValue() : 0;
        return za > zb;
    });
    // Deleting a layout item leaves its widget alive, so the rows can be added again below.
    // Anything else in the layout, such as a stretch, is dropped for good.
    while (QLayoutItem* item = layout.takeAt(0))
        delete item;
    for (ElementListViewItem* row : qAsConst(rows)) {
        row->sortChildItems();
        layout.addWidget(row);
    }
}

// The caller must take the row out of its own list. Until it is destroyed the row stays a child of
// its parent widget, so it is removed from the layout and hidden now to disappear at once.
void ElementListViewItem::discard(ElementListViewItem* row)
{
    if (QWidget* parent = row->parentWidget(); parent && parent->layout())
        parent->layout()->removeWidget(row);
    row->clearElement();
    row->hide();
    // An ancestor counts too, because destroying a group's row destroys the member rows inside it.
    if (s_dragged && (row == s_dragged || row->isAncestorOf(s_dragged)))
        s_discardedWhileDragged.append(row);
    else
        row->deleteLater();
}

void ElementListViewItem::setDragged(ElementListViewItem* row)
{
    s_dragged = row;
    if (row)
        return;
    // The entries are guarded pointers, as a held row may have been destroyed along with its
    // parent meanwhile. deleteLater lets a mouse handler still on the stack return first.
    for (const QPointer<ElementListViewItem>& discarded : qAsConst(s_discardedWhileDragged)) {
        if (discarded)
            discarded->deleteLater();
    }
    s_discardedWhileDragged.clear();
}

ElementListViewItem* ElementListViewItem::childItemById(int id) const
{
    for (ElementListViewItem* row : m_children) {
        if (row->m_element && row->m_element->id() == id)
            return row;
        if (ElementListViewItem* deeper = row->childItemById(id))
            return deeper;
    }
    return nullptr;
}

// False for an ordinary element, a collapsed group and an empty one. Testing the panel first also
// guards m_expandButton, which is null whenever the panel is.
bool ElementListViewItem::showsChildren() const
{
    return m_childPanel && m_expandButton->isChecked() && !m_children.isEmpty();
}

ElementListViewItem* ElementListViewItem::childItemAt(const QPoint& point) const
{
    if (!showsChildren())
        return nullptr;
    // Every level moves the point into its own coordinates. With the panel at (0, 30), the point
    // (60, 70) becomes (60, 40); a row at (0, 30) that contains it then searches its own members
    // at (60, 10).
    const QPoint inPanel = point - m_childPanel->pos();
    for (ElementListViewItem* row : m_children) {
        if (row->geometry().contains(inPanel)) {
            ElementListViewItem* deeper = row->childItemAt(inPanel - row->pos());
            return deeper ? deeper : row;
        }
    }
    return nullptr;
}

// Looks at collapsed groups as well, so a selected member is returned even while its row is out of
// sight.
QList<ElementListViewItem*> ElementListViewItem::selectedChildItems() const
{
    QList<ElementListViewItem*> selected;
    for (ElementListViewItem* row : m_children) {
        if (row->isSelected())
            selected.append(row);
        selected.append(row->selectedChildItems());
    }
    return selected;
}

// The deepest row answers (0, 0), its own corner, and each level on the way back adds the offsets
// of row and panel. For a panel at (0, 30) and a member at (0, 30) inside it, the result is (0,
// 60). A point on the title strip matches no member and gives (0, 0).
QPoint ElementListViewItem::calculateInsertionPoint(const QPoint& point) const
{
    if (!showsChildren())
        return {0, 0};
    const QPoint inPanel = point - m_childPanel->pos();
    for (ElementListViewItem* row : m_children) {
        if (row->geometry().contains(inPanel))
            return row->calculateInsertionPoint(inPanel - row->pos()) + row->pos() + m_childPanel->pos();
    }
    return {0, 0};
}

void ElementListViewItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    // Stored before restyling, because both the icon and the style rules on the property read the
    // new value.
    m_selected = selected;
    updateStyle();
}

// The text is cut to the label's present width, so this must run again whenever the width changes,
// as resizeEvent does. The tooltip keeps the full name.
void ElementListViewItem::updateName()
{
    if (!m_element)
        return;
    const QString name = m_element->name();
    m_name->setText(
        m_name->fontMetrics().elidedText(name, Qt::ElideRight, m_name->contentsRect().width(), Qt::TextSingleLine));
    m_name->setToolTip(name);
}

// Outside the special cases the type itself is part of the image name: a selected group gives
// icon_group_press.png. A new type therefore needs images under its name or a case here. The
// digital-only input takes the suffix "_pressed" instead of "_press".
QString ElementListViewItem::iconStyleSheet(const Element& element, bool selected)
{
    const QString type = element.type();
    const char* const pressed = selected ? "_press" : "";
    if (type == QLatin1String("widget") || type == QLatin1String("summaryControl"))
        return QStringLiteral("border-image:url(:/images/elements/icon_widget%1.png)").arg(QLatin1String(pressed));
    if (const auto* input = dynamic_cast<const ztc::ElementInputText*>(element.model());
        input && input->GetDigitalOnly()) {
        return QStringLiteral("border-image:url(:/images/elements/icon_digital%1.png)")
            .arg(QLatin1String(selected ? "_pressed" : ""));
    }
    return QStringLiteral("border-image:url(:/images/elements/icon_%1%2.png)").arg(type, QLatin1String(pressed));
}

void ElementListViewItem::updateStyle()
{
    if (!m_element)
        return;
    m_icon->setStyleSheet(iconStyleSheet(*m_element, m_selected));
    // Only the title frame and its direct children are repolished; member rows sit in m_childPanel
    // and follow their own selection.
    repolish(m_titleFrame);
    for (QWidget* child : m_titleFrame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        repolish(child);
}

// The tooltip names what the next click will do, not the present state.
void ElementListViewItem::updateLockButton()
{
    const bool locked = m_element && m_element->model()->IsLocked();
    m_lockButton->setChecked(locked);
    m_lockButton->setToolTip(locked ? tr("Unlock") : tr("Lock"));
}

void ElementListViewItem::updateVisibleButton()
{
    const bool visible = m_element && m_element->isVisible();
    m_visibleButton->setChecked(visible);
    m_visibleButton->setToolTip(visible ? tr("Hide") : tr("Show"));
}

// Exactly one of m_lockButton and m_noneButton is shown in every case. Away from the pointer, a
// visible, unlocked element shows just m_noneButton, while a hidden, locked one shows
// m_visibleButton and m_lockButton.
void ElementListViewItem::updateUiState(bool hovered)
{
    if (hovered) {
        m_lockButton->show();
        m_visibleButton->show();
        m_noneButton->hide();
        return;
    }
    m_visibleButton->setVisible(m_element && !m_element->isVisible());
    const bool locked = m_element && m_element->model()->IsLocked();
    m_lockButton->setVisible(locked);
    m_noneButton->setVisible(!locked);
}

// Asks for the cursor's position because a change can reach the row without any Enter or Leave
// event, for instance when it was made elsewhere.
bool ElementListViewItem::isHovered() const
{
    return m_titleFrame->rect().contains(m_titleFrame->mapFromGlobal(QCursor::pos()));
}

// A cleared row does nothing here, so rows on their way out do not make their holder resize.
void ElementListViewItem::resizeToContent()
{
    if (!m_element)
        return;
    resize(sizeHint());
    emit resized();
}

// Returns true once the element's row is found, even for a kind that needs no update, which ends
// the search. A cleared row can answer false without looking below, since its members were cleared
// with it.
bool ElementListViewItem::onElementChanged(Element* element, int change, int propertyType, const QVariant& value)
{
    if (!m_element)
        return false;
    if (element != m_element) {
        for (ElementListViewItem* row : qAsConst(m_children)) {
            if (row->onElementChanged(element, change, propertyType, value))
                return true;
        }
        return false;
    }
    switch (static_cast<element_change::Kind>(change)) {
    case element_change::Locked:
        updateLockButton();
        updateUiState(isHovered());
        break;
    case element_change::Visible:
        updateVisibleButton();
        updateUiState(isHovered());
        break;
    case element_change::Name:
        updateName();
        break;
    default:
        break;
    }
    return true;
}

// Watching the title frame rather than the row keeps a group's buttons hidden while the pointer is
// over its members. Events are only observed and still reach the frame.
bool ElementListViewItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_titleFrame) {
        if (event->type() == QEvent::Enter)
            updateUiState(true);
        else if (event->type() == QEvent::Leave)
            updateUiState(false);
    }
    return QFrame::eventFilter(watched, event);
}

void ElementListViewItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The event is in row coordinates but the label's geometry is in those of the title frame, so
    // the point is mapped before comparing.
    const QPoint inTitle = m_titleFrame->mapFrom(this, event->pos());
    if (m_name->geometry().contains(inTitle)) {
        rename();
        event->accept();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}

void ElementListViewItem::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    updateName();
}

void ElementListViewItem::rename()
{
    // m_nameEdit becomes null by itself when the editor is destroyed, so a second request is
    // ignored only while one is open.
    if (!m_element || m_nameEdit)
        return;
    m_nameEdit = in_place_edit::start(m_titleFrame, m_name->geometry(), m_element->name(), QStringLiteral("name_edit"),
                                      kMaxNameLength, [this](const QString& name) { finishRename(name); });
    m_nameEdit->setStyleSheet(QStringLiteral("color:#333333; background-color:#FFFFFF; "
                                             "selection-background-color:#CFE6FF; selection-color:#333333;"));
}

// The element is tested again because it may have been cleared while the editor was open. The
// unchanged name is dropped before the duplicate lookup, which would otherwise find the element
// itself and show the message. The label is not touched here; it follows when the name change
// arrives in onElementChanged.
void ElementListViewItem::finishRename(const QString& name)
{
    if (!m_element || name.isEmpty() || name == m_element->name())
        return;
    if (m_element->layer()->elementManager()->elementByName(name)) {
        ztcb::ToastLabel::showMessage(tr("Name cannot be same."), QApplication::activeWindow(), kToastMs);
        return;
    }
    undo_stack::push(new undo_cmds::ChangeElementNameCommand(*m_element->page(), {m_element}, name));
}
