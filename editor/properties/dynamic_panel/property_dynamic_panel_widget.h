#pragma once

#include "editor/properties/property_widget.h"
#include "model/properties/property_dynamic_panel.h"

class QCheckBox;

/// Whether the learner may close and move dynamic panels.
class PropertyDynamicPanelWidget : public PropertyWidget
{
    Q_OBJECT

public:
    PropertyDynamicPanelWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                               QWidget* parent = nullptr);

    /// Shows the flags as every selected dynamic panel has them, so that undo and redo show too.
    void onValueChanged(int change) override;
    void onClosableChanged(int state);
    void onMovableChanged(int state);

private:
    void setFlag(bool ztc::PropertyDynamicPanel::*flag, int change, bool value);

    QCheckBox* m_closable = nullptr;
    QCheckBox* m_movable = nullptr;
};
