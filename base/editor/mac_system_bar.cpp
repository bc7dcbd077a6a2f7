/*
 * Watches a window through an event filter and keeps a row of buttons and a size grip in place on
 * it. The first show creates them; that event and later moves, resizes, activations and state
 * changes check the pixel ratio, raise the widgets and lay them out again. The window owns these
 * widgets, and guarded pointers notice when it deletes them first.
 */
#include "base/editor/mac_system_bar.h"

#include "base/editor/system_bar_view.h"

#include <QDebug>
#include <QEvent>
#include <QSizeGrip>

namespace ztcb {

MacSystemBar::MacSystemBar(QWidget* window, QWidget* titleBar, Buttons buttons, int left, int height, bool resizable)
    : QObject(window)
    , m_window(window)
    , m_titleBar(titleBar)
    , m_buttons(buttons)
    , m_left(left)
    , m_height(height)
    , m_resizable(resizable)
{
    // This cannot wait for the first show: changing its flags hides a window.
    window->setWindowFlag(Qt::FramelessWindowHint);
    window->installEventFilter(this);
}

MacSystemBar::~MacSystemBar()
{
    removeView();
}

void MacSystemBar::setupView()
{
    if (m_view)
        return;

    m_view = new SystemBarView(m_window);
    if (m_buttons.testFlag(MinimizeButton))
        m_view->addMinimizeButton();
    if (m_buttons.testFlag(ZoomButton))
        m_view->addZoomButton(m_resizable);
    // A child made while its parent is already visible stays hidden until it is shown. The grip
    // gets this from layoutButtons().
    m_view->show();

    if (m_resizable)
        m_sizeGrip = new QSizeGrip(m_window);
}

void MacSystemBar::layoutButtons()
{
    if (m_view) {
        // At the right end of the bar, where the window system puts the buttons of every other window.
        const int width = m_view->sizeHint().width();
        // In a window 600 wide, with m_left at 10 and a row 28 wide, x is 562 and the row ends at
        // 590.
        m_view->setGeometry(m_window->width() - m_left - width, 0, width, m_titleBar ? m_titleBar->height() : m_height);
    }

    if (m_sizeGrip) {
        QRect corner({}, m_sizeGrip->sizeHint());
        corner.moveBottomRight(m_window->rect().bottomRight());
        m_sizeGrip->setGeometry(corner);
        const bool fillsScreen = m_window->isMaximized() || m_window->isFullScreen();
        m_sizeGrip->setVisible(!fillsScreen && m_window->minimumSize() != m_window->maximumSize());
    }
}

void MacSystemBar::raiseView()
{
    if (m_sizeGrip)
        m_sizeGrip->raise();
    if (m_view)
        m_view->raise();
}

void MacSystemBar::checkWindowDeviceRatio()
{
    const double ratio = m_window->devicePixelRatioF();
    // Without a view the ratio is not stored, so the first check after the view exists still sees
    // the difference.
    if (!m_view || qFuzzyCompare(ratio, m_devicePixelRatio))
        return;
    m_devicePixelRatio = ratio;
    m_view->update();
    qDebug() << "****update window devicepixelRatio: " << ratio;
}

void MacSystemBar::removeView()
{
    m_view.clear();
    // Nothing would keep the grip in its corner from now on.
    delete m_sizeGrip;
}

bool MacSystemBar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        setupView();
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ActivationChange:
    case QEvent::WindowStateChange:
        checkWindowDeviceRatio();
        raiseView();
        layoutButtons();
        break;
    default:
        break;
    }
    // The base class returns false, so the window still handles the event itself.
    return QObject::eventFilter(watched, event);
}

} // namespace ztcb
