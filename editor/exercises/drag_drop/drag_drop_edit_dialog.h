#pragma once

#include "base/widgets/dialog.h"

class DragDropEditView;
class Layer;

namespace ztc {
struct DragDropExercise;
}

/// The modal window in which a layer's drag-and-drop exercise is made or edited. It edits the opener's copy of the
/// exercise and never the document: an accepted dialog leaves the opener to record the copy in one undo command.
class DragDropEditDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    /// Adding (`editing` false) gives the copy four new questions at once.
    DragDropEditDialog(const Layer* layer, ztc::DragDropExercise* exercise, bool editing, QWidget* parent = nullptr);

    DragDropEditView* editView() const { return m_view; }

private:
    void setupUi(bool editing);

    const Layer* m_layer;
    ztc::DragDropExercise* m_exercise;
    DragDropEditView* m_view = nullptr;
};
