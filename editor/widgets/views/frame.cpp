#include "editor/widgets/views/frame.h"

Frame::Frame(QWidget* parent)
    : QFrame(parent)
{}

void Frame::beginInteraction(int kind)
{
    if (kind == m_interaction)
        return;
    m_interaction = kind;
    emit interactionBeginning(kind);
}

void Frame::endInteraction()
{
    if (m_interaction == NoInteraction)
        return;
    const int kind = m_interaction;
    m_interaction = NoInteraction;
    m_currentIndex = -1;
    emit interactionEnd(kind);
}
