/*
 * Reads single screen pixels near the pointer and turns them into colour signals while a picking
 * runs. Readings go through reportScreenColor(), which stays silent when the grab fails, so
 * listeners keep their colour. The picker does not end itself: it emits releaseColorPicker(), and
 * its owner must then undo the grabs and dispose of it.
 */
#include "editor/widgets/color/color_picker_private.h"

#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>

namespace {

/// The last cursor position that the polling saw; shared by all pickers.
QPoint lastPolledPosition;

} // namespace

QColorPickingEventFilter::QColorPickingEventFilter(ColorPickerPrivate* picker, QObject* parent)
    : QObject(parent)
    , m_picker(picker)
{}

bool QColorPickingEventFilter::eventFilter(QObject*, QEvent* event)
{
    // The three handled types are consumed, since their handlers return true; other events go on
    // to the watched object.
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        return m_picker->handleColorPickingMouseButtonRelease(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return m_picker->handleColorPickingMouseMove(static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress:
        return m_picker->handleColorPickingKeyPress(static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

ColorPickerPrivate::ColorPickerPrivate(const QColor& color, QFrame* parent)
    : QObject(parent)
    , m_frame(parent)
    , m_initialColor(color)
{}

void ColorPickerPrivate::startPickerMouse()
{
    // Without tracking, moves would arrive only while a button is held.
    m_frame->setAttribute(Qt::WA_MouseTracking);
    reportScreenColor(QCursor::pos());
}

QColor ColorPickerPrivate::grabScreenColor(const QPoint& p)
{
    // One pixel per report: grabbing more on every mouse move would be slow.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // Window 0 stands for the whole screen. A pointer at (100, 100) reads the pixel (101, 98).
    const QImage pixel = screen->grabWindow(0, p.x() + 1, p.y() - 2, 1, 1).toImage();
    if (pixel.isNull())
        return {};
    // This constructor ignores the alpha of the pixel, so the result is opaque.
    return QColor(pixel.pixel(0, 0));
}

void ColorPickerPrivate::reportScreenColor(const QPoint& p)
{
    // Where the screen cannot be read (Wayland, no display), the colour stays as it was.
    const QColor color = grabScreenColor(p);
    if (color.isValid())
        emit setCurrentColor(color);
}

void ColorPickerPrivate::updateColorPicking(const QPoint& p)
{
    reportScreenColor(p);
}

void ColorPickerPrivate::releaseColorPicking()
{
    emit releaseColorPicker();
}

void ColorPickerPrivate::updateColorPicking()
{
    const QPoint global = QCursor::pos();
    if (global == lastPolledPosition)
        return;
    lastPolledPosition = global;
    if (m_frame->rect().contains(m_frame->mapFromGlobal(global)))
        return;
    reportScreenColor(global);
}

bool ColorPickerPrivate::handleColorPickingMouseMove(QMouseEvent* e)
{
    reportScreenColor(e->globalPos());
    return true;
}

bool ColorPickerPrivate::handleColorPickingMouseButtonRelease(QMouseEvent*)
{
    // No new reading is taken here: the colour reported last stands.
    emit releaseColorPicker();
    return true;
}

bool ColorPickerPrivate::handleColorPickingKeyPress(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Cancel)) {
        // The starting colour must go out before the release, because the owner announces its
        // current colour when the release arrives.
        emit setCurrentColor(m_initialColor);
        emit releaseColorPicker();
    } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        reportScreenColor(QCursor::pos());
        emit releaseColorPicker();
    }
    // Keys without a meaning here are accepted too, so that they trigger nothing else during the
    // picking.
    e->accept();
    return true;
}
