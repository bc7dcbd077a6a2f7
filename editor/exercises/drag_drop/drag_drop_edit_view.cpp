/*
 * Builds the three sections of the exercise dialog and stacks them in one column. They share a
 * single exercise pointer and write to it independently, so the exercise must outlive the view.
 */
#include "editor/exercises/drag_drop/drag_drop_edit_view.h"

#include "editor/exercises/drag_drop/drag_drop_setting_view.h"
#include "editor/exercises/drag_drop/match_info_edit_view.h"
#include "editor/exercises/drag_drop/submit_feedback_edit_view.h"

#include <QVBoxLayout>

namespace {

// In pixels. The layout's own spacing is 0, so this gap appears only above the operation buttons.
constexpr int kSectionGap = 16;

} // namespace

DragDropEditView::DragDropEditView(const Layer* layer, ztc::DragDropExercise* exercise, bool editing, QWidget* parent)
    : QFrame(parent)
    , m_layer(layer)
    , m_exercise(exercise)
{
    setupUi(editing);
}

void DragDropEditView::setupUi(bool editing)
{
    setObjectName(QStringLiteral("DragDropEditView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_matchInfo = new MatchInfoEditView(m_layer, m_exercise, editing, this);
    m_settings = new DragDropSettingView(m_exercise, this);
    m_submitFeedback = new SubmitFeedbackEditView(m_layer, m_exercise, this);
    // The casts give the list one element type, which a braced list in a range-based for loop
    // needs.
    for (QWidget* section : {static_cast<QWidget*>(m_matchInfo), static_cast<QWidget*>(m_settings),
                             static_cast<QWidget*>(m_submitFeedback)})
        section->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_matchInfo);
    layout->addWidget(m_settings);
    layout->addSpacing(kSectionGap);
    layout->addWidget(m_submitFeedback);
    // Takes up spare height, so the sections stay together at the top.
    layout->addStretch();
}
