#include "editor/triggers/list/row_parts.h"

#include "editor/widgets/layout/quiet_layout.h"
#include "model/triggers/trigger.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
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

QString caseName(const ztc::Trigger& trigger, const ztc::TriggerCase& triggerCase)
{
    if (!triggerCase.GetName().empty())
        return QString::fromStdString(triggerCase.GetName());
    const int position = trigger.IndexOfCase(&triggerCase) + 1;
    return QStringLiteral("%1%2").arg(QCoreApplication::translate("TriggerListViewItem", "Case")).arg(position);
}

QFrame* newWarningFrame(QFrame* mark)
{
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("warning_frame"));
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    mark->setObjectName(QStringLiteral("warning"));
    layout->addWidget(mark);
    setLayoutQuietly(*frame, layout);
    return frame;
}

} // namespace row_parts
