/*
 * Shows one collected colour in a small slot and fills the slot from dropped colour names. A drag
 * is let in on entering if it carries kMimeType; the drop then decodes the name and hands it to
 * setColor(), the same call that code uses to fill a slot. Once filled, a slot can change its
 * colour but not become empty again.
 */
#include "editor/widgets/color/color_sub_frame.h"

#include "editor/widgets/color/chip_edge.h"

#include <QBoxLayout>
#include <QDataStream>
#include <QDragEnterEvent>
#include <QMimeData>

namespace {

const char kEmptyStyle[] =
    "QFrame#color_frame{border: none; border-image:url(:/images/color/color_sc_bg.png);border-radius: 1px;}";
const char kFilledStyle[] =
    "QFrame#color_frame{border: none; border-image:url(:/images/color/color_scs_bg.png);border-radius: 1px;}";

} // namespace

ColorSubFrame::ColorSubFrame(QWidget* parent)
    : QFrame(parent)
    , m_colorFrame(new QFrame(this))
{
    setAcceptDrops(true);
    // Both style sheets select the slot by this name, so they must change together.
    setObjectName(QStringLiteral("color_frame"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    // 14 pixels plus a margin of 1 on each side make up the fixed 16.
    m_colorFrame->setFixedSize(14, 14);
    layout->addWidget(m_colorFrame);
    setFixedSize(16, 16);
    setStyleSheet(QLatin1String(kEmptyStyle));
}

void ColorSubFrame::setColor(const QColor& c)
{
    m_hasColor = true;
    m_color = c;
    setStyleSheet(QLatin1String(kFilledStyle));
    m_colorFrame->setStyleSheet(QStringLiteral("QFrame{background:rgb(%1,%2,%3);border:1px solid %4;}")
                                    .arg(c.red())
                                    .arg(c.green())
                                    .arg(c.blue())
                                    .arg(chipEdge(c)));
    // Renamed on each call, so that a refilled slot is not read back with its former colour.
    m_colorFrame->setObjectName(QStringLiteral("scColor_") + c.name());
}

void ColorSubFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(kMimeType)))
        event->acceptProposedAction();
    else
        QFrame::dragEnterEvent(event);
}

void ColorSubFrame::dragMoveEvent(QDragMoveEvent* event)
{
    // No format test is needed: Qt sends moves only after the enter event was accepted.
    event->acceptProposedAction();
}

void ColorSubFrame::dropEvent(QDropEvent* event)
{
    QByteArray data = event->mimeData()->data(QLatin1String(kMimeType));
    // The drag source must write a QString through QDataStream; plain text bytes would not decode
    // to the name.
    QDataStream stream(&data, QIODevice::ReadOnly);
    QString name;
    stream >> name;
    // Any program can drop data of this format: what names no colour leaves the slot as it was.
    const QColor color(name);
    if (!color.isValid()) {
        event->ignore();
        return;
    }
    setColor(color);
    event->acceptProposedAction();
}
