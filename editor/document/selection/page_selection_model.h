#pragma once

#include "editor/document/id.h"

#include <QList>
#include <QObject>

class Effect;
class Layer;
class Page;

namespace ztc {
class Object;
}

/// What is current or selected on one page: the current layer, the selected effects in the order of their
/// selection, the current trigger, and the highlighting of elements. The page is its parent.
class PageSelectionModel : public QObject
{
    Q_OBJECT

public:
    explicit PageSelectionModel(Page* page);

    const Layer* currentLayer() const;
    void setCurrentLayer(Layer* layer);
    int selectedLayerCount() const { return selectedLayers().size(); }
    QList<const Layer*> selectedLayers() const;
    /// The same, writable, for the command or the step that edits them; views read the const ones.
    Layer* currentLayerToEdit();
    QList<Layer*> selectedLayersToEdit();

    QList<const Effect*> selectedEffects() const;
    /// The same, writable, for the panels and the steps that edit them; views read the const ones.
    const QList<Effect*>& selectedEffectsToEdit() { return m_effects; }
    /// Effects of one purpose only: one of another purpose replaces the selection.
    void selectEffect(Effect* effect, bool exclusive);
    void selectEffects(const QList<Effect*>& effects);
    /// `effects` is the list that the user sees.
    void shiftSelectEffect(const QList<Effect*>& effects, Effect* effect);
    void unselectEffect(Effect* effect);
    void unselectAllEffects();

    void unselectAllElements();
    void highlightElement(Id id);
    void highlightElements(const QList<Id>& ids);

    const ztc::Object* currentTriggerOwner() const { return m_triggerOwner; }
    Id currentTriggerId() const { return m_triggerId; }
    int currentCaseIndex() const { return m_caseIndex; }
    int currentActionIndex() const { return m_actionIndex; }
    /// Announces a change, or with `force` also none.
    void setCurrentTrigger(ztc::Object* owner, Id triggerId, int caseIndex, int actionIndex, bool force);
    void clearSelection();

signals:
    void currentLayerChanged(Layer* current, Layer* previous);
    void elementsHighlighted(const QList<Id>& ids);
    void currentTriggerChanged(ztc::Object* owner, Id trigger_id, int case_index, int action_index);
    void effectsChanged();
    /// Emitted by the effect list, for the canvas to play the effects.
    void previewEffectsRequested(const QList<Effect*>& effects, bool exclusive, bool parallel);

private:
    QList<Layer*> gatherSelectedLayers() const;
    /// Unselects every effect; false when none was selected.
    bool clearEffects();
    void addEffect(Effect* effect);

    Page* m_page;
    Id m_currentLayerId = 0;
    ztc::Object* m_triggerOwner = nullptr;
    Id m_triggerId = 0;
    int m_caseIndex = 0;
    int m_actionIndex = 0;
    QList<Effect*> m_effects;
};
