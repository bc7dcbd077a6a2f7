#pragma once

#include "editor/document/id.h"

#include <QFrame>

class ComboSelection;
class Courseware;
class Layer;
class Page;

namespace ztc {
class Trigger;
struct TriggerAction;
} // namespace ztc

/// The panel below a trigger's action list that edits the current action: one subclass for each kind of action. The
/// host builds it, calls updateAction() once, then connects changed(); before it shows another action, and when the
/// trigger is handed out, it calls setActionValue(). Editors write into their action in place.
///
/// The layer, the trigger and the action are borrowed; the action belongs to its case. The layer's page and courseware
/// are only read: what an editor writes is its action, in the dialog's copy of the trigger. GUI thread only.
class TriggerActionEdit : public QFrame
{
    Q_OBJECT

public:
    TriggerActionEdit(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action, QWidget* parent);

    /// The editor for the action's kind, a child of `parent`; null for a null action and for the kinds that no editor
    /// offers (18 and unknown kinds), which stay as they are.
    static TriggerActionEdit* create(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action,
                                     QWidget* parent);

    const Layer* layer() const { return m_layer; }
    ztc::Trigger* trigger() const { return m_trigger; }
    ztc::TriggerAction* action() const { return m_action; }
    /// The page that holds the layer, or null.
    const Page* page() const;
    const Courseware* courseware() const;

    /// Shows the action's values, writing nothing back.
    virtual void updateAction();
    /// Writes what the widgets show into the action, emitting nothing. Until the author chooses, an action stays as
    /// stored, also where a list cannot show its target (an element, layer, page or story since deleted).
    virtual void setActionValue();

signals:
    /// A choice of the author has reached the action.
    void changed();

protected:
    /// Whether the author has chosen anything in this editor since it was built.
    bool authorHasChosen() const { return m_authorHasChosen; }
    void noteAuthorChoice() { m_authorHasChosen = true; }

    /// Marks the element of the combo row under the pointer on the canvas, and clears the mark when it leaves.
    void highlightElementsOf(ComboSelection* combo);
    void highlightElement(Id id);

private:
    const Layer* m_layer;
    ztc::Trigger* m_trigger;
    ztc::TriggerAction* m_action;
    bool m_authorHasChosen = false;
};
