/*
 * Builds a row of window buttons and wires their clicks to the window that holds them. The
 * constructor makes the layout and the close button; further buttons go in through addButton(),
 * which relies on that layout. Entering or leaving the row sets one hover state, and setHover()
 * then restyles the buttons so that style sheets can follow it.
 */
#include "base/editor/system_bar_view.h"

#include "base/editor/push_button.h"
#include "base/widgets/widget_util.h"

#include <QHBoxLayout>
#include <QStyle>

namespace ztcb {

namespace {

constexpr QSize kButtonSize(28, 28);
constexpr int kButtonSpacing = 4;

} // namespace

SystemBarView::SystemBarView(QWidget* window)
    : QWidget(window)
{
    makeLayout<QHBoxLayout>(this, kButtonSpacing);
    connect(addButton("window_close", tr("Close")), &QPushButton::clicked, window, &QWidget::close);
}

void SystemBarView::addMinimizeButton()
{
    connect(addButton("window_minimize", tr("Minimize")), &QPushButton::clicked, window(), &QWidget::showMinimized);
}

void SystemBarView::addZoomButton(bool enabled)
{
    QPushButton* button = addButton("window_zoom", tr("Zoom"));
    button->setEnabled(enabled);
    connect(button, &QPushButton::clicked, this, &SystemBarView::toggleMaximized);
}

void SystemBarView::enterEvent(QEvent*)
{
    setHover(true);
}

void SystemBarView::leaveEvent(QEvent*)
{
    setHover(false);
}

QPushButton* SystemBarView::addButton(const char* objectName, const QString& accessibleName)
{
    auto* button = makeNamed<PushButton>(objectName, this);
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setFixedSize(kButtonSize);
    // The close button, made first, stays the last of the row.
    auto* row = static_cast<QHBoxLayout*>(layout());
    // The first button finds a count of 0, and qMax keeps the index from becoming -1. With one
    // button the index is 0 and with two it is 1, so adding minimise and then zoom gives minimise,
    // zoom, close.
    row->insertWidget(qMax(0, row->count() - 1), button);
    return button;
}

void SystemBarView::setHover(bool hover)
{
    m_hover = hover;
    // Style sheets look at a property only when a widget is polished.
    const auto buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        button->style()->unpolish(button);
        button->style()->polish(button);
        button->update();
    }
}

void SystemBarView::toggleMaximized()
{
    // The exclusive or flips the maximised bit alone and leaves other states, such as full screen,
    // as they are.
    window()->setWindowState(window()->windowState() ^ Qt::WindowMaximized);
}

} // namespace ztcb
