#pragma once

#include "editor/triggers/actions/trigger_action_edit.h"

class ComboSelection;
class Element;
class QLabel;

/// Edits an action that plays an element's effect: a layer (on a story page), one of its elements with effects that a
/// trigger can start, and one of those effects. A stored target that the lists leave out but that still exists, an
/// effect since placed on the time line, say, is listed last, so that showing the action keeps it.
class EffectActionWidget : public TriggerActionEdit
{
    Q_OBJECT

public:
    EffectActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action, QWidget* parent);

    void updateAction() override;
    void setActionValue() override;

    ComboSelection* layerCombo() const { return m_layerCombo; }
    ComboSelection* elementCombo() const { return m_elementCombo; }
    ComboSelection* effectCombo() const { return m_effectCombo; }
    /// Says why there is nothing to choose, when no element listed has an effect that a trigger can play.
    QLabel* noEffectNote() const { return m_noEffectNote; }

private:
    void initLayers();
    /// With the leading empty item or without it.
    void initElements(bool withEmpty);
    void resetEffects(Id elementId);
    void updateElementLayout(bool layerVisible);
    void updateNoEffectNote();
    void onEffectLayerChanged();
    void onEffectElementChanged();
    void onEffectChanged();

    Id targetId() const;
    Id effectId() const;
    /// The element on the edited page, or the dynamic panel that shows it; null when there is none.
    const Element* elementOnPage(Id id) const;
    /// The stored element when it is on the page but not offered by the lists.
    const Element* unlistedTarget() const;

    ComboSelection* m_layerCombo;
    ComboSelection* m_elementCombo;
    ComboSelection* m_effectCombo;
    QLabel* m_elementLabel;
    QLabel* m_effectLabel;
    QLabel* m_noEffectNote;
};
