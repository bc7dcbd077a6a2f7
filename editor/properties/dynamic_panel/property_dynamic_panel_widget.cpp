/*
 * Shows two check boxes for the closable and movable flags of the selected dynamic panels and
 * writes a ticked or cleared box back to them. Both boxes go through setFlag, which takes the flag
 * as a member pointer along with the change kind that announces it.
 */
#include "editor/properties/dynamic_panel/property_dynamic_panel_widget.h"

#include "editor/properties/panel_util.h"
#include "editor/undo/elements/change_elements_properties_command.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using panel_util::recordOf;

/// Whether every element is a dynamic panel with the flag set.
bool allHave(const ReadOnlyList<Element>& elements, bool ztc::PropertyDynamicPanel::*flag)
{
    // One selected element of another type, or one without the record, makes the answer false, so
    // a mixed selection shows the box unticked. An empty list gives true.
    return std::all_of(elements.begin(), elements.end(), [flag](const Element* element) {
        const auto* panel = recordOf<ztc::PropertyDynamicPanel>(element);
        return element->isType("dynamicPanel") && panel && panel->*flag;
    });
}

} // namespace

PropertyDynamicPanelWidget::PropertyDynamicPanelWidget(Courseware* courseware, ztc::Property& property,
                                                       const QList<Element*>& elements, QWidget* parent)
    : PropertyWidget(courseware, property, elements, parent)
{
    setObjectName(QStringLiteral("PropertyDynamicPanelWidget"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 0);
    column->setSpacing(10);
    m_closable = new QCheckBox(tr("Closable"), this);
    m_closable->setObjectName(QStringLiteral("closable"));
    m_movable = new QCheckBox(tr("Movable"), this);
    m_movable->setObjectName(QStringLiteral("movable"));
    column->addWidget(m_closable);
    column->addWidget(m_movable);
    // Done before the connections, so that showing the initial flags cannot reach setFlag and
    // write them back.
    onValueChanged(-1);
    connect(m_closable, &QCheckBox::stateChanged, this, &PropertyDynamicPanelWidget::onClosableChanged);
    connect(m_movable, &QCheckBox::stateChanged, this, &PropertyDynamicPanelWidget::onMovableChanged);
    adjustSize();
}

void PropertyDynamicPanelWidget::onValueChanged(int)
{
    panel_util::showChecked(m_closable, allHave(elements(), &ztc::PropertyDynamicPanel::closable));
    panel_util::showChecked(m_movable, allHave(elements(), &ztc::PropertyDynamicPanel::movable));
}

void PropertyDynamicPanelWidget::onClosableChanged(int state)
{
    setFlag(&ztc::PropertyDynamicPanel::closable, element_change::DynamicPanelClosable, state == Qt::Checked);
}

void PropertyDynamicPanelWidget::onMovableChanged(int state)
{
    setFlag(&ztc::PropertyDynamicPanel::movable, element_change::DynamicPanelMovable, state == Qt::Checked);
}

void PropertyDynamicPanelWidget::setFlag(bool ztc::PropertyDynamicPanel::*flag, int change, bool value)
{
    // One command spans the loop, whatever the number of panels. Each is notified after its flag
    // is written, as listeners such as the canvas item read the flag from the record.
    auto* command = beginUndoCommand();
    for (Element* element : elementsToEdit()) {
        auto* panel = recordOf<ztc::PropertyDynamicPanel>(element);
        if (!element->isType("dynamicPanel") || !panel)
            continue;
        panel->*flag = value;
        notify(element, change);
    }
    endUndoCommand(command, change);
    emit editingFinished();
}
