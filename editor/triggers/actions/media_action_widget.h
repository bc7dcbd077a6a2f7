#pragma once

#include "editor/triggers/actions/trigger_action_edit.h"

class ComboSelection;

/// Edits an action that plays or pauses an audio or video element of the page; which of the two is its kind.
class MediaActionWidget : public TriggerActionEdit
{
    Q_OBJECT

public:
    MediaActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action, QWidget* parent);

    void updateAction() override;
    void setActionValue() override;

    ComboSelection* mediaCombo() const { return m_mediaCombo; }

private:
    void onMediaComboChanged();

    ComboSelection* m_mediaCombo;
};
