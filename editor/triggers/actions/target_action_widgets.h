#pragma once

#include "editor/triggers/actions/trigger_action_edit.h"

class ComboSelection;
class LineEdit;
class QCheckBox;

/// Goes to the first page of a story.
class GotoStoryActionWidget : public TriggerActionEdit
{
    Q_OBJECT

public:
    GotoStoryActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action, QWidget* parent);

    void updateAction() override;
    void setActionValue() override;

    ComboSelection* storyCombo() const { return m_storyCombo; }

private:
    void onStoryComboChanged();

    ComboSelection* m_storyCombo;
};

/// Opens a web address: a scheme beside the rest of the address. A scheme typed at the start of the address replaces
/// the chosen one; the rest stays as typed, and an address the author leaves alone stays as stored.
class OpenUrlActionWidget : public TriggerActionEdit
{
    Q_OBJECT

public:
    OpenUrlActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action, QWidget* parent);

    void updateAction() override;
    void setActionValue() override;

    ComboSelection* schemeCombo() const { return m_schemeCombo; }
    LineEdit* urlEdit() const { return m_urlEdit; }

private:
    void onHttpComboChanged();
    void onUrlEditingFinished();
    /// The address that the widgets show: a scheme typed at the start wins over the combo's, and selects it.
    QString composedUrl();

    ComboSelection* m_schemeCombo;
    LineEdit* m_urlEdit;
    /// Whether the author has changed the address since it was shown.
    bool m_edited = false;
};

/// Shows or hides one layer other than the base layer.
class SetLayerVisibleActionWidget : public TriggerActionEdit
{
    Q_OBJECT

public:
    /// `show` is true for the kind that shows.
    SetLayerVisibleActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action, bool show,
                                QWidget* parent);

    void updateAction() override;
    void setActionValue() override;

    ComboSelection* layerCombo() const { return m_layerCombo; }

private:
    void onTargetComboIndexChanged();
    void onCheckBoxCliecked(bool checked);
    int* targetLayerId() const;

    ComboSelection* m_layerCombo;
    QCheckBox* m_hideOthers;
    bool m_show;
};
