#pragma once

#include "base/widgets/dialog.h"

#include <memory>

class Element;
class Layer;
class QPushButton;
class TriggerEditView;

namespace ztc {
struct DragDropExercise;
class Trigger;
} // namespace ztc

/// The modal window in which one trigger is made or edited. It edits a copy of its own, so that the caller's trigger
/// stays as it was whatever happens here; an accepted dialog hands out another copy, which the caller turns into an
/// undo command or writes into an exercise.
class TriggerEditDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    /// A new trigger of the layer's page: on entering the page, with one case that plays no effect yet.
    TriggerEditDialog(const Layer& layer, QWidget* parent);
    TriggerEditDialog(const Layer& layer, ztc::Trigger& trigger, int caseIndex, int actionIndex, QWidget* parent);
    /// A new trigger of the element: a click, or for an oral control the start of its recording.
    TriggerEditDialog(const Element& element, QWidget* parent);
    TriggerEditDialog(const Element& element, ztc::Trigger& trigger, int caseIndex, int actionIndex, QWidget* parent);
    /// The feedback of an exercise, or of one of its questions; `editing` names an existing trigger.
    TriggerEditDialog(const Layer& layer, ztc::DragDropExercise& exercise, ztc::Trigger& trigger, bool editing,
                      QWidget* parent);
    TriggerEditDialog(const Layer& layer, ztc::DragDropExercise& exercise, int questionId, ztc::Trigger& trigger,
                      bool editing, QWidget* parent);
    ~TriggerEditDialog() override;

    /// Takes in what the editors show and answers a copy of the trigger, owned by the caller.
    std::unique_ptr<ztc::Trigger> getTrigger();
    int getTriggerSourceType() const;
    TriggerEditView* view() const { return m_view; }

protected:
    /// Return and Enter close nothing: only the buttons do.
    void keyPressEvent(QKeyEvent* event) override;

private:
    TriggerEditDialog(const Layer* layer, std::unique_ptr<ztc::Trigger> trigger, QWidget* parent);
    void setupUi(bool editing);

    const Layer* m_layer;
    std::unique_ptr<ztc::Trigger> m_trigger;
    TriggerEditView* m_view = nullptr;
};
