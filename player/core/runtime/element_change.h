#pragma once

#include <QMetaType>

namespace ztcp {

/// What `Page::elementChanged` announces.
enum class ElementChange {
    VisibleChange = 0,
    TextChange = 1,
    TextAssignmentChange = 2, ///< The text was set by a trigger's assignment.
    StateChange = 3,
    CheckedChange = 4,
    CanClickChange = 5,
    DragEnabledChange = 6,
    AcceptDropsChange = 7,
    EnabledChange = 8,
    OralResultChange = 9,
    CurrentPanelChange = 10,
};

} // namespace ztcp

Q_DECLARE_METATYPE(ztcp::ElementChange)
