#pragma once

#include "editor/properties/settings_list_page.h"
#include "model/effects/effect_types.h"

#include <QList>
#include <QPointer>

class Effect;
class EffectListView;
class EffectManager;
class EffectSettingWidget;
class EffectTypeWidget;
class EmptyNote;
class Element;
class Layer;
class Page;
class QButtonGroup;
class QFrame;
class QScrollArea;

namespace ztcb {
class PushButton;
}

/// The Effect tab: the effects of the selected elements (or of the whole layer) in a time-line list and a trigger
/// list, a toolbox that adds, previews, deletes and retimes the selected effects, and the settings of the selected
/// effects below. Every edit leaves as an undo command through undoCommandYielded(); the document is borrowed.
class EffectListWidget : public SettingsListPage
{
    Q_OBJECT

public:
    explicit EffectListWidget(QWidget* parent = nullptr);

    /// Makes this the settings panel's Effect tab; at start-up, before the first panel.
    static void registerPage();

    void setLayer(Layer* layer) override;
    void setElements(const QList<Element*>& elements) override;
    /// Of the trigger list when `triggers`, else of the time-line list.
    QList<Effect*> selectedEffects(bool triggers) const;
    void updateUiStatus();

    EffectListView* timelineList() const { return m_timelineList; }
    EffectListView* triggerList() const { return m_triggerList; }
    EffectSettingWidget* settingWidget() const { return m_settingWidget; }
    /// Null until the first add.
    EffectTypeWidget* typeChooser() const { return m_typeChooser; }

    void onAdd();
    void addEffect(ztc::EffectActionType type);
    void onPreview();
    void onDel();
    void onClearTimes();
    void onAdjustTimes();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();
    QWidget* setupToolbox();
    QScrollArea* setupArea(EffectListView* list);
    EmptyNote* setupNote(QScrollArea* area);
    void setupSettingFrame();
    void onTabToggled(bool checked);
    void onSelectionChanged();
    void onEffectsPurposesChanged(const QList<Effect*>& effects);
    void updateTimeButtonsStatus();
    /// An empty list says what belongs in it and how to add it.
    void updateEmptyNotes();
    void adjustAreaSize();
    void ensureTimelineVisible(const QPoint& pos, int xmargin, int ymargin);
    void setChooserEnabling();

    const Page* page() const;
    /// The page's effect manager, writable, for what takes its groups and effects so: the lists' rows, the commands
    /// and the preview. Null while no layer is bound.
    EffectManager* effectManagerToEdit();
    bool triggerTabChecked() const;
    QList<Effect*> currentSelectedEffects() const { return selectedEffects(triggerTabChecked()); }
    /// The groups of the effects, once per effect, optionally only those with a start time.
    QList<class EffectGroup*> groupsOf(const QList<Effect*>& effects, bool timedOnly);

    ztcb::PushButton* m_timelineTab = nullptr;
    QScrollArea* m_timelineArea = nullptr;
    EffectListView* m_timelineList = nullptr;
    ztcb::PushButton* m_triggerTab = nullptr;
    QScrollArea* m_triggerArea = nullptr;
    EffectListView* m_triggerList = nullptr;
    EmptyNote* m_timelineNote = nullptr;
    EmptyNote* m_triggerNote = nullptr;
    QWidget* m_toolbox = nullptr;
    ztcb::PushButton* m_addButton = nullptr;
    ztcb::PushButton* m_previewButton = nullptr;
    ztcb::PushButton* m_delButton = nullptr;
    ztcb::PushButton* m_clearTimesButton = nullptr;
    ztcb::PushButton* m_adjustTimesButton = nullptr;
    QFrame* m_settingFrame = nullptr;
    EffectSettingWidget* m_settingWidget = nullptr;
    EffectTypeWidget* m_typeChooser = nullptr;
    QButtonGroup* m_tabs = nullptr;
    QPointer<Layer> m_layer;
    /// The selection as the canvas made it, and the elements whose effects it stands for.
    QList<Element*> m_selection;
    QList<Element*> m_elements;
};
