#include "editor/widgets/views/insertion_separator.h"

QFrame* InsertionSeparator::frameIn(QWidget* host)
{
    if (m_frame && m_frame->parentWidget() != host)
        discard();
    if (!m_frame) {
        m_frame = new QFrame(host);
        m_frame->setObjectName(QStringLiteral("insertion_separator"));
        m_frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_frame->ensurePolished();
    }
    return m_frame;
}

void InsertionSeparator::showAt(QWidget* host, const QPoint& point, int width)
{
    QFrame* frame = frameIn(host);
    frame->setFixedWidth(width);
    frame->move(point);
    frame->show();
    frame->raise();
}

void InsertionSeparator::showCentredAt(QWidget* host, const QPoint& point, int width)
{
    showAt(host, point - QPoint(0, frameIn(host)->height() / 2), width);
}

void InsertionSeparator::hide()
{
    if (m_frame)
        m_frame->hide();
}

void InsertionSeparator::discard()
{
    if (!m_frame)
        return;
    m_frame->hide();
    m_frame->deleteLater();
    m_frame = nullptr;
}
