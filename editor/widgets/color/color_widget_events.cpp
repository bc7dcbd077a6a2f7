// The colour popup's filter of the application's events: presses and releases on its cells, collection colours and
// swatch, the anchor's press, colour drags, and the events of a screen pick.

#include "editor/services/settings/user_settings.h"
#include "editor/widgets/color/color_picker_private.h"
#include "editor/widgets/color/color_sub_frame.h"
#include "editor/widgets/color/color_widget.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>

namespace {

const QString kCollectionPrefix = QStringLiteral("scColor_");
const QString kCellPrefix = QStringLiteral("col_");
constexpr int kDragDistance = 2;
constexpr QSize kDragPicture(16, 16);

} // namespace

bool ColorWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (m_mode == ThemeEditMode)
        return false;
    // The application's filter sees a mouse event first for the window it falls on and then for the widget under the
    // pointer. Only the widget's counts: a release taken at the window would disarm the cell's press before it.
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
                       || event->type() == QEvent::MouseMove;
    if (mouse && !watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::FocusOut:
        return m_mode == AbsorbMode;
    case QEvent::MouseButtonPress:
        return mouserPressFilter(watched, static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return mouserReleaseFilter(watched, static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        if (m_mode == AbsorbMode) {
            if (m_picker)
                m_picker->handleColorPickingMouseMove(move);
            // The popup holds the mouse while picking, so it sees every move: only those over itself show the
            // pixel beside the cursor, or the swatch would not show the colour that the pick takes.
            if (watched == this && rect().contains(mapFromGlobal(move->globalPos())))
                pickUnderCursor(move->globalPos());
            return false;
        }
        return dropMove(move);
    }
    case QEvent::KeyPress:
        if (m_mode == AbsorbMode && m_picker)
            return m_picker->handleColorPickingKeyPress(static_cast<QKeyEvent*>(event));
        return false;
    default:
        return false;
    }
}

bool ColorWidget::mouserPressFilter(QObject* watched, QMouseEvent* event)
{
    // The anchor may be a frame around its button: a press on any part of it is a press on the anchor.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (m_anchor && widget && (widget == m_anchor || m_anchor->isAncestorOf(widget))) {
        emit closeColor();
        close();
        event->accept();
        return true;
    }
    if (m_mode == AbsorbMode) {
        if (m_picker)
            m_picker->handleColorPickingMouseButtonRelease(event);
        setMode(NormalMode);
        return true;
    }
    if (watched == m_moreLabel) {
        onHideClicked();
        return true;
    }
    const QString name = watched->objectName();
    const bool isCell = name.contains(kCellPrefix);
    if (isCell || name.contains(kCollectionPrefix) || watched == m_swatch) {
        m_pressArmed = true;
        m_pressed = watched == m_swatch ? m_swatch : m_frame->findChild<QFrame*>(name);
        if ((isCell || watched == m_swatch) && m_pressed)
            beginDrop(event, m_pressed);
        return true;
    }
    event->accept();
    return false;
}

bool ColorWidget::mouserReleaseFilter(QObject* watched, QMouseEvent*)
{
    const QString name = watched->objectName();
    QFrame* frame = name.isEmpty() ? nullptr : m_frame->findChild<QFrame*>(name);
    bool consumed = false;
    if (m_pressArmed && frame && frame == m_pressed) {
        consumed = true;
        if (name.contains(kCollectionPrefix))
            onCollectionColorClicked(name.mid(name.indexOf(kCollectionPrefix) + kCollectionPrefix.size()));
        else if (name.contains(kCellPrefix))
            onCellClicked(frame);
    }
    m_pressArmed = false;
    m_dragArmed = false;
    m_pressed = nullptr;
    return consumed;
}

// Collection colours

void ColorWidget::createSlots()
{
    for (int i = 0; i < kSlotCount; ++i) {
        auto* slot = new ColorSubFrame;
        m_slotRow->insertWidget(0, slot);
        m_slots.append(slot);
        slot->installEventFilter(this);
    }
}

void ColorWidget::showScColors()
{
    const QStringList& stored = UserSettings::instance()->collectionColors;
    for (int i = 0; i < qMin(kSlotCount, stored.size()); ++i)
        if (!stored.at(i).isEmpty())
            m_slots.at(i)->setColor(QColor(stored.at(i)));
}

QList<QString> ColorWidget::getSCColorStringList() const
{
    QList<QString> names;
    for (const ColorSubFrame* slot : m_slots)
        names.append(slot->hasColor() ? slot->color().name(QColor::HexArgb) : QString(QLatin1String("")));
    return names;
}

void ColorWidget::saveScColors() const
{
    UserSettings* settings = UserSettings::instance();
    settings->collectionColors = getSCColorStringList();
    settings->save();
}

void ColorWidget::onScClicked()
{
    const int newest = kSlotCount - 1;
    int gap = -1;
    for (int i = newest - 1; i >= 0; --i) {
        if (!m_slots.at(i)->hasColor()) {
            gap = i;
            break;
        }
    }
    // The colours left of the first gap move one place into it; the newest goes leftmost.
    if (gap >= 0)
        for (int k = gap; k < newest; ++k)
            if (m_slots.at(k + 1)->hasColor())
                m_slots.at(k)->setColor(m_slots.at(k + 1)->color());
    m_slots.at(newest)->setColor(m_color);
    saveScColors();
}

void ColorWidget::beginDrop(QMouseEvent* event, QWidget* pressed)
{
    m_dragArmed = true;
    m_pressed = pressed;
    m_pressOffset = pressed->mapFromGlobal(event->globalPos());
    m_pressPoint = event->globalPos();
}

bool ColorWidget::dropMove(QMouseEvent* event)
{
    if (!m_dragArmed || !m_pressed || (event->globalPos() - m_pressPoint).manhattanLength() < kDragDistance)
        return false;
    QString colour;
    const bool fromSwatch = m_pressed == m_swatch;
    if (fromSwatch) {
        colour = m_color.name();
    } else {
        const int n = m_pressed->objectName().startsWith(kCellPrefix) ? m_pressed->objectName().mid(4).toInt() : 0;
        if (n >= 1 && n <= m_themeColors.size())
            colour = m_themeColors.at(n - 1);
    }
    if (colour.isEmpty())
        return false;

    QByteArray payload;
    {
        QDataStream stream(&payload, QIODevice::WriteOnly);
        stream << colour;
    }
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(ColorSubFrame::kMimeType), payload);
    QPixmap picture(kDragPicture);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), QColor(0, 0, 0, 230));
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        m_pressed->render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
    }
    auto* drag = new QDrag(m_pressed);
    drag->setPixmap(picture);
    drag->setHotSpot(fromSwatch ? QPoint(8, 8) : m_pressOffset);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
    drag->deleteLater();
    m_dragArmed = false;
    saveScColors();
    return true;
}
