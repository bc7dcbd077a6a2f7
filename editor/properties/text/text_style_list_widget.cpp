/*
 * Shows the style matching the current text in a box and opens a popup of styles under it on a
 * click. The popup is built at the first opening and then kept, so code that touches it or its
 * lists must allow for null before that. The text property last set is kept too: it decides the
 * shown style and the check marks, and becomes the new style when one is added. An event filter on
 * the whole application closes the popup on Escape or on a press elsewhere, except while a sample
 * is being edited. Style pointers belong to the library, so the box drops its own before a style
 * is removed.
 */
#include "editor/properties/text/text_style_list_widget.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/style_library.h"
#include "editor/properties/text/text_style_list_view.h"
#include "editor/properties/text/text_style_list_view_item.h"
#include "editor/undo/courseware/courseware_list_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/text/input_dialog.h"
#include "model/libraries/text_style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Room in the popup for the "Add To" button.
constexpr int kAddButtonRoom = 30;
constexpr QSize kSampleDialogSize(400, 148);
// Object name by which eventFilter() knows the menu of a style: a press on it leaves the popup
// open.
const char kStyleMenuName[] = "text_style_list_view_menu";

// The widget itself counts as inside, which isAncestorOf() alone would deny. That call also stops
// at window borders, so the popup's contents are not inside the box although the box is the
// popup's parent.
bool isInside(const QWidget* widget, const QWidget* ancestor)
{
    return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}

ztc::TextStyle* matchedStyle(const Courseware* courseware, const ztc::PropertyText& property)
{
    return courseware ? courseware->styleLibrary()->model()->MatchedStyle(property) : nullptr;
}

} // namespace

TextStyleListWidget::TextStyleListWidget(Courseware* courseware, QWidget* parent)
    : QFrame(parent)
    , m_courseware(courseware)
    , m_noStyleLabel(new QLabel(tr("No text style"), this))
    , m_currentItem(new TextStyleListViewItem(nullptr, true, this))
    , m_dropdown(new QFrame(this))
{
    m_noStyleLabel->setObjectName("style_name");
    m_noStyleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The item only displays here: presses go through it to the box, which opens and closes the
    // popup.
    m_currentItem->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_currentItem->hide();
    m_dropdown->setObjectName("dropdown");
    m_dropdown->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_dropdown->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(15);
    layout->addWidget(m_noStyleLabel, 1);
    layout->addWidget(m_currentItem, 1);
    layout->addWidget(m_dropdown, 0, Qt::AlignRight | Qt::AlignVCenter);
    setFocusPolicy(Qt::NoFocus);
    // The filter sits on the application because the presses and keys that close the popup go to
    // other widgets and windows.
    qApp->installEventFilter(this);
    connect(courseware->styleLibrary(), &StyleLibrary::textStyleAboutToBeRemoved, this,
            &TextStyleListWidget::onTextStyleAboutToBeRemoved);
    // An edited style keeps its address, so comparing pointers finds whether the box shows it;
    // setting the same pointer again makes the item reread the values.
    connect(courseware->styleLibrary(), &StyleLibrary::textStyleChanged, this, [this](int index) {
        ztc::TextStyle* style = m_courseware->styleLibrary()->at(index);
        if (style && m_currentItem->textStyle() == style)
            m_currentItem->setTextStyle(style);
    });
}

// Works before the popup exists, when there are no lists to check; addList() then takes the check
// mark from the current item.
void TextStyleListWidget::setCurrentTextProperty(const ztc::PropertyText& property, bool shared)
{
    m_currentProperty = property;
    m_shared = shared;
    ztc::TextStyle* matched = shared ? matchedStyle(m_courseware, property) : nullptr;
    m_currentItem->setTextStyle(matched);
    m_currentItem->setVisible(matched != nullptr);
    // For a mixed selection the label is shown with an empty text, so the box is blank rather than
    // claiming that there is no style.
    m_noStyleLabel->setText(shared ? tr("No text style") : QString());
    m_noStyleLabel->setVisible(matched == nullptr);
    if (m_ownList)
        m_ownList->setTextStyleChecked(matched);
    if (m_linkedList)
        m_linkedList->setTextStyleChecked(matched);
}

void TextStyleListWidget::mousePressEvent(QMouseEvent* event)
{
    // The state at the press decides what the release does, so one click toggles the popup. It
    // also shows that m_popup is not null when the release hides it.
    m_popupWasVisible = m_popup && m_popup->isVisible();
    event->accept();
}

void TextStyleListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_popupWasVisible)
        m_popup->hide();
    else
        showPopup();
    event->accept();
}

void TextStyleListWidget::showPopup()
{
    if (!m_popup)
        createPopup();
    // Size and place are set anew at each opening, before the popup is shown, because the box may
    // have moved or the lists changed since the last time.
    resizePopupToContent();
    placePopup();
    m_popup->show();
}

void TextStyleListWidget::placePopup()
{
    // The popup is a window of its own, so it is moved in screen coordinates, to the box's lower
    // left corner.
    m_popup->move(mapToGlobal(QPoint(0, height())));
}

void TextStyleListWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The box grows when a style becomes the shown one, as a style just added does.
    if (m_popup && m_popup->isVisible())
        placePopup();
}

// Needs m_popup and m_viewPanel with its layout, so createPopup() makes those first.
TextStyleListView* TextStyleListWidget::addList(Courseware* courseware, bool readOnly)
{
    auto* list = new TextStyleListView(courseware, readOnly, m_viewPanel);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_viewPanel->layout()->addWidget(list);
    // Queued, so that the popup is resized after the list has finished its own work, and not
    // before createPopup() has stored the list in m_ownList, which the slot reads.
    connect(list, &TextStyleListView::resized, this, &TextStyleListWidget::resizePopupToContent, Qt::QueuedConnection);
    connect(list, &TextStyleListView::applyRequested, this, &TextStyleListWidget::applyRequested);
    // Connected after the forwarding signal, so the style is applied first and the popup hides
    // afterwards.
    connect(list, &TextStyleListView::applyRequested, m_popup, &QWidget::hide);
    list->setTextStyleChecked(m_currentItem->textStyle());
    return list;
}

// Builds a new popup on each call without testing for an old one; showPopup() calls it only while
// m_popup is null.
void TextStyleListWidget::createPopup()
{
    m_popup = new QFrame(this, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_popup->setObjectName("popup");
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* add = new QPushButton(tr("Add To"), m_popup);
    add->setObjectName("add_to");
    add->setFlat(true);
    add->setDefault(false);
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &TextStyleListWidget::onAddClicked);
    layout->addWidget(add);
    auto* separator = new QFrame(m_popup);
    separator->setObjectName("sep");
    separator->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    layout->addWidget(separator);
    m_scrollArea = new QScrollArea(m_popup);
    m_scrollArea->setObjectName("area");
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setAutoFillBackground(false);
    m_viewPanel = new QFrame;
    m_viewPanel->setObjectName("view_panel");
    m_viewPanel->setFocusPolicy(Qt::ClickFocus);
    auto* panelLayout = new QVBoxLayout(m_viewPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    // The panel was made without a parent; the scroll area takes ownership of it here.
    m_scrollArea->setWidget(m_viewPanel);
    layout->addWidget(m_scrollArea);

    m_ownList = addList(m_courseware, false);
    // Queued like the list's resized(), so a resize emitted earlier is handled before the
    // scrolling.
    connect(m_ownList, &TextStyleListView::ensureVisibleRequest, this, &TextStyleListWidget::onEnsureVisibleRequest,
            Qt::QueuedConnection);
    connect(m_ownList, &TextStyleListView::editSampleRequested, this, &TextStyleListWidget::onEditSample);

    Courseware* linked = m_courseware->templateCourseware();
    // Decided once, when the popup is built: without a template, or with one that has no styles
    // then, no second list is made. The separator and the linked list are made together, so one
    // being set means that the other is too.
    if (linked && !linked->id().isEmpty() && linked->styleLibrary()->count() > 0) {
        m_separator = new QFrame(m_viewPanel);
        m_separator->setObjectName("sep");
        m_separator->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        panelLayout->addWidget(m_separator);
        m_linkedList = addList(linked, true);
    }
}

// The panel takes the full height of its contents while the scroll area is capped, which makes
// long lists scroll. Contents of 300 give an area of 300 and a popup of 330; contents of 800 give
// 510 and 540, with a panel of 800. With no items the area is hidden and the popup is 30 high,
// just the button's room.
void TextStyleListWidget::resizePopupToContent()
{
    if (!m_popup)
        return;
    const int width = this->width();
    int height = 0;
    const bool ownItems = !m_ownList->items().isEmpty();
    if (ownItems)
        height = m_ownList->sizeHint().height();
    const bool linkedItems = m_linkedList && !m_linkedList->items().isEmpty();
    if (linkedItems) {
        // The line is wanted only between two lists that both have items.
        m_separator->setVisible(ownItems);
        if (ownItems)
            height += m_separator->sizeHint().height();
        height += m_linkedList->sizeHint().height();
    }
    const int listHeight = std::min(height, kMaximumListHeight);
    m_scrollArea->resize(width, listHeight);
    m_scrollArea->setVisible(ownItems || linkedItems);
    m_viewPanel->resize(width, height);
    m_viewPanel->setFixedSize(width, height);
    m_popup->resize(width, std::min(listHeight + kAddButtonRoom, kMaximumPopupHeight));
    m_popup->layout()->invalidate();
    // A window that grows is placed anew by some window managers; it is held under the box.
    if (m_popup->isVisible())
        placePopup();
}

// Runs while the style is still at its index, so the pointers can be compared and the box lets go
// of it in time. A shown style implies a shared property, so the label that comes back already
// reads "No text style".
void TextStyleListWidget::onTextStyleAboutToBeRemoved(int index)
{
    if (m_currentItem->textStyle() && m_courseware->styleLibrary()->at(index) == m_currentItem->textStyle()) {
        m_currentItem->setTextStyle(nullptr);
        m_currentItem->hide();
        m_noStyleLabel->show();
    }
}

void TextStyleListWidget::onEnsureVisibleRequest(int x, int y, int xmargin, int ymargin)
{
    // The request is in the list's coordinates and the scroll area wants the panel's, so the
    // list's own y is added: 40 in a list placed at 100 becomes 140. On a direct call there is no
    // sender and nothing is added.
    const int offset = qobject_cast<QWidget*>(sender()) ? qobject_cast<QWidget*>(sender())->y() : 0;
    m_scrollArea->ensureVisible(x, y + offset, xmargin, ymargin);
}

void TextStyleListWidget::onEditSample(ztc::TextStyle* style)
{
    if (!style)
        return;
    // Held while the dialog runs its own event loop, so that clicks and Escape in the dialog do
    // not close the popup beneath it. Every path from here on must reach the reset at the end.
    m_editingSample = true;
    auto* dialog = new InputDialog(tr("Sample"), QString::fromStdString(style->sample), m_popup);
    dialog->setWindowTitle(tr("Edit Sample"));
    dialog->resize(kSampleDialogSize);
    if (dialog->exec() == QDialog::Accepted) {
        const QString sample = dialog->inputText().trimmed();
        const StyleLibrary& library = *m_courseware->styleLibrary();
        // The undo command wants an index, so the style is looked up by its address. This comes
        // before the style is read again: one that left the library while the dialog was open
        // gives index == count(), and nothing is pushed.
        int index = 0;
        while (index < library.count() && library.at(index) != style)
            ++index;
        if (index < library.count() && !sample.isEmpty() && sample != QString::fromStdString(style->sample)) {
            // The edit is made on a copy that goes to the command; the library's style is not
            // written here.
            ztc::TextStyle edited = *style;
            edited.sample = sample.toStdString();
            undo_stack::push(new undo_cmds::ChangeTextStyleCommand(*m_courseware, index, edited, "Edit Sample"));
        }
    }
    dialog->deleteLater();
    m_editingSample = false;
}

void TextStyleListWidget::onAddClicked()
{
    ztc::TextStyle style;
    // Copies only the text property part of the style; the name and sample, which the property
    // does not hold, are set next.
    static_cast<ztc::PropertyText&>(style) = m_currentProperty;
    style.name = tr("Text Style").toStdString();
    style.sample = "Aa";
    m_ownList->newTextStyle(style);
    // A new style is work that the courseware keeps, also when it is never renamed.
    m_courseware->setModified(true);
    // Matches the same property again, now that the library has the new style, so that the box and
    // the check marks can take it up. A mixed selection still stays blank.
    setCurrentTextProperty(m_currentProperty, m_shared);
    emit textStyleAdded();
}

bool TextStyleListWidget::closesOnKey(QEvent* event) const
{
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    // The type is tested first, as the cast to QKeyEvent holds only for key events. While a sample
    // is edited, Escape belongs to the dialog.
    if (!key || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape || m_editingSample || !m_popup
        || !m_popup->isVisible())
        return false;
    // A style's new name being typed keeps the popup.
    auto* typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return !(typing && isInside(typing, m_popup));
}

bool TextStyleListWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The popup takes no focus, so Escape goes to the window that has it, where it closes the popup and nothing else.
    if (closesOnKey(event)) {
        // Taken before any shortcut of the window, so that the key press itself follows.
        event->accept();
        // Hiding waits for the key press. If the override event hid the popup, closesOnKey() would
        // be false for the press that follows, and that Escape would reach the window.
        if (event->type() == QEvent::KeyPress)
            m_popup->hide();
        return true;
    }
    // The second press of a double click arrives as its own event type, so both are tested.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press && !m_editingSample && m_popup && m_popup->isVisible()) {
        // The application's filter also sees events of objects that are not widgets, such as the
        // native window object; those give null and are ignored, or a press inside the popup could
        // close it.
        auto* widget = qobject_cast<QWidget*>(watched);
        // The popup and the box are tested apart because they are separate windows. A press on the
        // box is left to its own mouse handlers; hiding the popup here would make them open it
        // again.
        const bool ours = widget
                          && (widget->objectName() == QLatin1String(kStyleMenuName) || isInside(widget, m_popup)
                              || isInside(widget, this));
        if (widget && !ours)
            m_popup->hide();
    }
    return QFrame::eventFilter(watched, event);
}
