/*
 * Fills a frame with fixed-height rows through addTypeItems(), which relays each row's key
 * unchanged as clicked(), then keeps the dynamic panel's row for setDynamicEnalbe().
 */
#include "editor/mainview/pickers/control_type_widget.h"

#include "editor/mainview/pickers/type_item_widget.h"

ControlTypeWidget::ControlTypeWidget(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("ControlTypeWidget"));
    addTypeItems(this, this,
                 {{"dynamicPanel", tr("DynamicPanel"), 10},
                  {"oralControl", tr("Oral"), 48},
                  {"inputText", tr("InputText"), 86},
                  {"digitalInput", tr("digitalInput"), 124},
                  {"radioButton", tr("radioButton"), 162},
                  {"checkBox", tr("checkBox"), 200}},
                 &ControlTypeWidget::clicked);
    // The rows are direct children because addTypeItems() got this frame as their parent;
    // setDynamicEnalbe() relies on this search finding its key.
    for (auto* item : findChildren<TypeItemWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (item->key() == QLatin1String("dynamicPanel"))
            m_dynamicPanel = item;
}

void ControlTypeWidget::setDynamicEnalbe(bool enabled)
{
    m_dynamicPanel->setEnabled(enabled);
}
