#pragma once

#include <QFrame>

class DragDropSettingView;
class Layer;
class MatchInfoEditView;
class SubmitFeedbackEditView;

namespace ztc {
struct DragDropExercise;
}

/// The stacked sections of the exercise dialog: the match informations, the settings of dropped objects and the
/// operation buttons. All of them edit the opener's copy of the exercise in place.
class DragDropEditView : public QFrame
{
    Q_OBJECT

public:
    DragDropEditView(const Layer* layer, ztc::DragDropExercise* exercise, bool editing, QWidget* parent = nullptr);

    MatchInfoEditView* matchInfoView() const { return m_matchInfo; }
    DragDropSettingView* settingView() const { return m_settings; }
    SubmitFeedbackEditView* submitFeedbackView() const { return m_submitFeedback; }

private:
    void setupUi(bool editing);

    const Layer* m_layer;
    ztc::DragDropExercise* m_exercise;
    MatchInfoEditView* m_matchInfo = nullptr;
    DragDropSettingView* m_settings = nullptr;
    SubmitFeedbackEditView* m_submitFeedback = nullptr;
};
