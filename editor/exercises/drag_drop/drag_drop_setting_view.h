#pragma once

#include <QFrame>

class QCheckBox;

namespace ztc {
struct DragDropExercise;
}

/// The drag-and-drop exercise's settings of dropped objects: laid out vertically, and whether a target sends back
/// drops beyond its answer or drops that belong to none of its answers. Writes the exercise, which the opener owns,
/// as soon as a box is clicked.
class DragDropSettingView : public QFrame
{
    Q_OBJECT

public:
    explicit DragDropSettingView(ztc::DragDropExercise* exercise, QWidget* parent = nullptr);

    /// Shows the exercise's values without writing them.
    void initSettingView();
    void setVerticalLayout(bool vertical);
    void setOverflowReject(bool reject);
    void setErrorReject(bool reject);

private:
    ztc::DragDropExercise* m_exercise;
    QCheckBox* m_vertical = nullptr;
    QCheckBox* m_overflowReject = nullptr;
    QCheckBox* m_errorReject = nullptr;
};
