#include "editor/mainview/session/clean_point.h"

#include "editor/document/courseware/courseware.h"
#include "editor/undo/undo_stack.h"

CleanPoint::CleanPoint(Courseware& courseware, QObject* parent)
    : QObject(parent)
    , m_courseware(courseware)
{
    connect(&courseware, &Courseware::modifiedChanged, this, &CleanPoint::onModifiedChanged);
}

void CleanPoint::set()
{
    QUndoStack* stack = undo_stack::current();
    if (stack != m_stack) {
        if (m_stack)
            disconnect(m_stack, nullptr, this, nullptr);
        m_stack = stack;
        if (stack)
            connect(stack, &QUndoStack::cleanChanged, this, &CleanPoint::onCleanChanged);
    }
    if (m_stack)
        m_stack->setClean();
    m_epoch = m_courseware.flagEpoch();
    m_saveCount = m_courseware.saveCount();
    m_unsavedThere = m_courseware.isModified();
}

void CleanPoint::onModifiedChanged()
{
    // Only a save that the user asked for clears the flags once it has begun; an automatic one leaves them.
    if (m_stack && m_courseware.saveCount() != m_saveCount && !m_courseware.isModified())
        set();
}

void CleanPoint::onCleanChanged(bool clean)
{
    // A cleared stack is clean too; whoever cleared it sets the point again.
    if (!clean || !m_stack || m_stack->count() == 0 || m_unsavedThere)
        return;
    if (m_courseware.flagEpoch() != m_epoch || !m_courseware.isModified())
        return;
    m_courseware.setModified(false);
}
