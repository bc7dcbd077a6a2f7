/*
 * Runs a drop-down box whose closed label and pop-up list share one set of rows. m_items and the
 * layout of m_list hold the rows in the same order, and m_currentIndex and m_highlighted are
 * positions in it, -1 for none. A press or an opening key emits showPopupWidget and then calls
 * showPopup. A choice in the list hides it first and then goes through setCurrentIndex, which
 * updates the label and the row styles before it tells the listeners. The pop-up's hide event,
 * caught in eventFilter, clears the highlight.
 */
#include "editor/widgets/combo/combo_selection.h"

#include "editor/widgets/combo/combo_selection_item.h"
#include "editor/widgets/popup_guard.h"
#include "editor/widgets/repolish.h"
#include "editor/widgets/text/eliding_label.h"
#include "editor/widgets/translucent_popup.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The trigger editors list child elements under their parent with this prefix; the closed box shows the bare name.
const QString kChildPrefix = QStringLiteral("- ");

bool isOpenKey(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_F4:
        return true;
    case Qt::Key_Down:
        // Plain Down is left to keyPressEvent, which steps to the next row without opening the
        // list.
        return event.modifiers() & Qt::AltModifier;
    default:
        return false;
    }
}

} // namespace

ComboSelection::ComboSelection(QWidget* parent)
    : QFrame(parent)
    , m_label(new ElidingLabel(this))
    , m_popup(new QFrame(this))
    , m_scrollArea(new QScrollArea(m_popup))
    , m_list(new QFrame)
{
    setFocusPolicy(Qt::StrongFocus);

    m_label->setObjectName(QStringLiteral("label"));
    auto* arrow = new QLabel(this);
    arrow->setObjectName(QStringLiteral("drop_down_arrow"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_label, 1);
    layout->addWidget(arrow, 0);

    m_popup->setObjectName(QStringLiteral("drop_list_container"));
    m_popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    translucent_popup::setTranslucent(*m_popup);
    m_popup->installEventFilter(this);
    m_popup->hide();
    auto* popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(0, 0, 0, 0);
    popupLayout->addWidget(m_scrollArea);

    m_scrollArea->setObjectName(QStringLiteral("scroll_area"));
    // showPopup gives the focus to the scroll area, so the list's keys must be caught here before
    // it uses them for scrolling.
    m_scrollArea->installEventFilter(this);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    m_list->setObjectName(QStringLiteral("drop_list"));
    auto* listLayout = new QVBoxLayout(m_list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    m_scrollArea->setWidget(m_list);
}

void ComboSelection::addItem(const QString& text, const QVariant& data, bool enabled)
{
    insertItem(count(), text, data, enabled);
}

void ComboSelection::insertItem(int index, const QString& text, const QVariant& data, bool enabled)
{
    index = qBound(0, index, count());
    auto* item = new ComboSelectionItem(m_useIcon);
    item->setObjectName(QStringLiteral("item"));
    if (m_useIcon) {
        // Only reserves the icon's place: the style sheet draws the icon.
        QPixmap placeholder(16, 16);
        placeholder.fill(Qt::transparent);
        item->setIcon(placeholder);
    }
    item->setText(text);
    item->setData(data);
    item->setEnabled(enabled);
    connect(item, &ComboSelectionItem::activated, this, &ComboSelection::onItemActivated);
    connect(item, &ComboSelectionItem::enter, this, &ComboSelection::onItemEnter);
    connect(item, &ComboSelectionItem::leave, this, &ComboSelection::onItemLeave);

    static_cast<QVBoxLayout*>(m_list->layout())->insertWidget(index, item);
    m_items.insert(index, item);
    if (m_items.size() == 1)
        showEmptyText(false);
    // The highlight stays with its row: with row 2 highlighted, an insertion at 1 makes it 3. A
    // highlight of -1 is left alone, as index is at least 0 here.
    if (index <= m_highlighted)
        ++m_highlighted;
    // Measured when the list opens: measuring at every insertion would make long lists quadratic.
    m_heightStale = true;
}

int ComboSelection::popupHeight()
{
    if (m_heightStale) {
        // Rows adding up to 100 pixels give a height of 103; 300 pixels are cut to 200 and scroll.
        m_popup->setFixedHeight(qMin(m_list->layout()->sizeHint().height() + 3, kMaxPopupHeight));
        m_heightStale = false;
    }
    return m_popup->height();
}

void ComboSelection::clear()
{
    QLayout* layout = m_list->layout();
    while (layout->count() > 0) {
        QLayoutItem* entry = layout->takeAt(layout->count() - 1);
        if (QWidget* widget = entry->widget()) {
            widget->hide();
            // Deleted later, because a listener may clear the box while one of its rows is still
            // emitting; hidden at once so that it does not show until then.
            widget->deleteLater();
            const int index = m_items.lastIndexOf(static_cast<ComboSelectionItem*>(widget));
            if (index >= 0)
                m_items.removeAt(index);
        }
        delete entry;
    }
    m_currentIndex = -1;
    m_highlighted = -1;
    showEmptyText(true);
}

void ComboSelection::setEmptyText(const QString& text)
{
    m_emptyText = text;
    if (m_items.isEmpty())
        showEmptyText(true);
}

void ComboSelection::showEmptyText(bool shown)
{
    m_label->setText(shown ? m_emptyText : QString());
    // Most boxes never show one, and are not polished again for it.
    const bool dimmed = shown && !m_emptyText.isEmpty();
    if (dimmed || m_label->property("empty").toBool())
        setRepolishedProperty(m_label, "empty", dimmed);
}

void ComboSelection::setCurrentIndex(int index)
{
    if (index < 0 || index >= count()) {
        m_currentIndex = -1;
        updateItemStyles();
        return;
    }
    // Choosing the current row again emits nothing.
    if (index == m_currentIndex)
        return;
    const QString text = m_items.at(index)->text();
    // A row "- Sound" shows as "Sound" in the box, while currentText still returns the whole text.
    m_label->setText(text.startsWith(kChildPrefix) ? text.mid(kChildPrefix.size()) : text);
    m_currentIndex = index;
    updateItemStyles();
    // Last, so that listeners find the new index, label and styles in place.
    emit currentIndexChanged(index);
}

QString ComboSelection::currentText() const
{
    // Only clear removes rows, and it resets the index, so a non-negative index is in range.
    return m_currentIndex >= 0 ? m_items.at(m_currentIndex)->text() : QString();
}

void ComboSelection::setCurrentText(const QString& text)
{
    // Compares the full text, prefix included; the first of equal rows wins, and without a match
    // nothing changes.
    for (int index = 0; index < count(); ++index) {
        if (m_items.at(index)->text() == text) {
            setCurrentIndex(index);
            return;
        }
    }
}

QVariant ComboSelection::currentData() const
{
    return itemData(m_currentIndex);
}

QVariant ComboSelection::itemData(int index) const
{
    const ComboSelectionItem* item = itemAt(index);
    return item ? item->data() : QVariant();
}

void ComboSelection::setItemData(int index, const QVariant& data)
{
    if (ComboSelectionItem* item = itemAt(index))
        item->setData(data);
}

QString ComboSelection::itemText(int index) const
{
    const ComboSelectionItem* item = itemAt(index);
    return item ? item->text() : QString(QLatin1String(""));
}

ComboSelectionItem* ComboSelection::itemAt(int index) const
{
    // Null for -1 or an index past the end, which the callers here test instead of checking the
    // range themselves.
    return m_items.value(index, nullptr);
}

void ComboSelection::setItemEnabled(int index, bool enabled)
{
    if (ComboSelectionItem* item = itemAt(index))
        item->setEnabled(enabled);
}

void ComboSelection::showPopup(const QPoint& globalTopLeft)
{
    if (m_items.isEmpty())
        return;
    // A point outside all screens has none; the box's own screen serves then.
    const QScreen* screen = QGuiApplication::screenAt(globalTopLeft);
    const QRect room = (screen ? screen : this->screen())->availableGeometry();
    const int listWidth = popupWidth(room.width());
    // On a screen from 0 to 1919, a list 300 wide that is asked for at 1800 ends up at 1620.
    m_popup->resize(listWidth, popupHeight());
    // Moved left, where the list would run past the screen's right edge.
    m_popup->move(qMax(room.left(), qMin(globalTopLeft.x(), room.right() + 1 - listWidth)), globalTopLeft.y());
    m_popup->raise();
    m_popup->show();
    m_scrollArea->setFocus();
    // A disabled current row is not highlighted, so Return right after opening then only closes
    // the list.
    highlight(itemAt(m_currentIndex) && itemAt(m_currentIndex)->isEnabled() ? m_currentIndex : -1);
    if (ComboSelectionItem* current = itemAt(m_highlighted)) {
        m_scrollArea->ensureWidgetVisible(current, 0, 0);
        // Scrolled sideways to a row wider than the screen's room, every name would lose its start.
        m_scrollArea->horizontalScrollBar()->setValue(0);
    }
}

int ComboSelection::popupWidth(int room)
{
    // The style sheet can change frames and margins, so both widgets are polished before they are
    // measured.
    m_popup->ensurePolished();
    m_scrollArea->ensurePolished();
    const QMargins frame = m_popup->contentsMargins();
    int needed = m_list->sizeHint().width() + 2 * m_scrollArea->frameWidth() + frame.left() + frame.right();
    // A height cut at the limit means that the list scrolls, so the bar's width is added: 150
    // becomes 165 with a bar of 15.
    if (popupHeight() < m_list->layout()->sizeHint().height() + 3)
        needed += m_scrollArea->verticalScrollBar()->sizeHint().width();
    return qMin(qMax(width(), needed), room);
}

void ComboSelection::hidePopup()
{
    m_popup->hide();
}

void ComboSelection::mousePressEvent(QMouseEvent* event)
{
    // A press on the box closes an open pop-up before it gets here; the clock restarted at that
    // hiding keeps the same press from opening the list again.
    if (event->button() != Qt::LeftButton || popup_guard::justHidden(m_hideClock))
        return;
    if (m_popup->isVisible()) {
        m_popup->hide();
        return;
    }
    const QPoint topLeft = (event->screenPos() - event->localPos()).toPoint() + QPoint(0, height());
    emit showPopupWidget(true);
    showPopup(topLeft);
}

void ComboSelection::openPopup()
{
    emit showPopupWidget(true);
    showPopup(mapToGlobal(QPoint(0, height())));
}

void ComboSelection::keyPressEvent(QKeyEvent* event)
{
    if (isOpenKey(*event)) {
        openPopup();
        return;
    }
    int target = -1;
    switch (event->key()) {
    case Qt::Key_Up:
        // Without a current row, Up starts at the last one and Down at 0. With row 2 disabled,
        // Down from 1 reaches 3. There is no wrapping: when no enabled row is found, the choice
        // stays.
        target = enabledRowFrom(m_currentIndex < 0 ? count() - 1 : m_currentIndex - 1, -1);
        break;
    case Qt::Key_Down:
        target = enabledRowFrom(m_currentIndex + 1, +1);
        break;
    case Qt::Key_Home:
        target = enabledRowFrom(0, +1);
        break;
    case Qt::Key_End:
        target = enabledRowFrom(count() - 1, -1);
        break;
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    if (target >= 0)
        setCurrentIndex(target);
}

bool ComboSelection::popupKeyPress(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Up:
        // Above the first enabled row nothing is highlighted, and the next Up starts at the last
        // row; Down does the same the other way round.
        highlight(enabledRowFrom(m_highlighted < 0 ? count() - 1 : m_highlighted - 1, -1));
        break;
    case Qt::Key_Down:
        if (event.modifiers() & Qt::AltModifier)
            return false;
        highlight(enabledRowFrom(m_highlighted + 1, +1));
        break;
    case Qt::Key_Home:
        highlight(enabledRowFrom(0, +1));
        break;
    case Qt::Key_End:
        highlight(enabledRowFrom(count() - 1, -1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        // Read before hiding: the hide event runs through eventFilter at once and resets
        // m_highlighted to -1.
        const int chosen = m_highlighted;
        m_popup->hide();
        if (chosen >= 0)
            setCurrentIndex(chosen);
        return true;
    }
    case Qt::Key_Escape:
    case Qt::Key_F4:
        m_popup->hide();
        return true;
    default:
        return false;
    }
    if (ComboSelectionItem* row = itemAt(m_highlighted))
        m_scrollArea->ensureWidgetVisible(row, 0, 0);
    return true;
}

int ComboSelection::enabledRowFrom(int from, int step) const
{
    for (int index = from; index >= 0 && index < count(); index += step) {
        if (m_items.at(index)->isEnabled())
            return index;
    }
    return -1;
}

void ComboSelection::highlight(int index)
{
    // The old row is unmarked before the new one is marked, so pointer and keyboard share one
    // highlight.
    if (ComboSelectionItem* old = itemAt(m_highlighted); old && m_highlighted != index)
        old->setHovered(false);
    m_highlighted = itemAt(index) ? index : -1;
    if (ComboSelectionItem* row = itemAt(m_highlighted))
        row->setHovered(true);
}

bool ComboSelection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_popup && event->type() == QEvent::Hide) {
        m_hideClock.restart();
        highlight(-1);
        repolish(this);
    }
    if ((watched == m_popup || watched == m_scrollArea) && event->type() == QEvent::KeyPress
        && popupKeyPress(*static_cast<QKeyEvent*>(event)))
        return true;
    return QFrame::eventFilter(watched, event);
}

void ComboSelection::onItemActivated()
{
    const auto* item = static_cast<ComboSelectionItem*>(sender());
    if (!item->isEnabled())
        return;
    // The list closes before listeners of currentIndexChanged run. The index comes from the
    // sender, as hiding has cleared the highlight.
    m_popup->hide();
    setCurrentIndex(indexOfSender());
}

void ComboSelection::onItemEnter()
{
    if (!static_cast<ComboSelectionItem*>(sender())->isEnabled())
        return;
    highlight(indexOfSender());
    emit enter(indexOfSender());
}

void ComboSelection::onItemLeave()
{
    if (!static_cast<ComboSelectionItem*>(sender())->isEnabled())
        return;
    // If a key has moved the highlight from row 1 to 2, the pointer leaving row 1 does not clear
    // it.
    if (indexOfSender() == m_highlighted)
        highlight(-1);
    emit leave(indexOfSender());
}

int ComboSelection::indexOfSender() const
{
    // sender() is set only while a signal is being handled, so this serves the row slots alone; a
    // row already cleared gives -1.
    return m_items.lastIndexOf(static_cast<ComboSelectionItem*>(sender()));
}

void ComboSelection::updateItemStyles()
{
    for (ComboSelectionItem* item : qAsConst(m_items))
        item->updateStyle(false);
    if (ComboSelectionItem* current = itemAt(m_currentIndex))
        current->updateStyle(true);
}
