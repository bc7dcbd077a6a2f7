/*
 * Builds small widgets for the rows and works out their case titles, holding no state. New widgets
 * are returned without a parent, so the caller must put them in a layout or otherwise own them.
 */
#include "editor/triggers/list/row_parts.h"

#include "editor/document/triggers/trigger_texts.h"
#include "editor/widgets/layout/quiet_layout.h"
#include "model/triggers/trigger.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace row_parts {

QPushButton* newExpandButton()
{
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("expand"));
    button->setCheckable(true);
    button->setFlat(true);
    button->setDefault(false);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void wrapWithinPanel(QLabel& label)
{
    label.setWordWrap(true);
    // The new policy replaces the label's own, including the height-for-width flag that word wrap
    // relies on, so the flag is set again before the policy is applied.
    QSizePolicy wrapping(QSizePolicy::Ignored, QSizePolicy::Preferred);
    wrapping.setHeightForWidth(true);
    label.setSizePolicy(wrapping);
}

QString caseName(const ztc::Trigger& trigger, const ztc::TriggerCase& triggerCase)
{
    // A stored name wins; only an empty one falls back to the name derived from the trigger.
    if (!triggerCase.GetName().empty())
        return QString::fromStdString(triggerCase.GetName());
    return trigger_util::defaultCaseName(trigger, triggerCase);
}

QFrame* newWarningFrame(QFrame* mark)
{
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("warning_frame"));
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    // The caller keeps the mark's pointer to show or hide it, while the frame stays in the row.
    mark->setObjectName(QStringLiteral("warning"));
    layout->addWidget(mark);
    setLayoutQuietly(*frame, layout);
    return frame;
}

} // namespace row_parts
