/*
 * Shows three options of the exercise as check boxes and writes each click straight back to it.
 * The boxes are filled once in the constructor; if the exercise is changed elsewhere,
 * initSettingView() has to be called again to show it.
 */
#include "editor/exercises/drag_drop/drag_drop_setting_view.h"

#include "model/elements/drag_drop_exercise.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QCheckBox* newCheckBox(const QString& text, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    // A box without focus policy is skipped by the Tab key and leaves the focus where it was when
    // clicked.
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

DragDropSettingView::DragDropSettingView(ztc::DragDropExercise* exercise, QWidget* parent)
    : QFrame(parent)
    , m_exercise(exercise)
{
    setObjectName(QStringLiteral("DragDropSettingView"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(15);
    auto* label = new QLabel(tr("after drop object"), this);
    label->setObjectName(QStringLiteral("setting_label"));
    m_vertical = newCheckBox(tr("vertical layout"), "vertical_drop_cb", this);
    m_overflowReject = newCheckBox(tr("drop overflow reject"), "overflow_reject_cb", this);
    m_errorReject = newCheckBox(tr("drop error reject"), "error_reject_cb", this);
    row->addWidget(label);
    row->addWidget(m_vertical);
    row->addWidget(m_overflowReject);
    row->addWidget(m_errorReject);
    row->addStretch();
    initSettingView();
    // clicked() is emitted for user clicks but not for setChecked(), unlike toggled(). That is why
    // initSettingView() can set the boxes at any time without writing to the exercise.
    connect(m_vertical, &QCheckBox::clicked, this, &DragDropSettingView::setVerticalLayout);
    connect(m_overflowReject, &QCheckBox::clicked, this, &DragDropSettingView::setOverflowReject);
    connect(m_errorReject, &QCheckBox::clicked, this, &DragDropSettingView::setErrorReject);
}

void DragDropSettingView::initSettingView()
{
    // The box knows only two states: every alignment other than Column shows as unchecked, and
    // unchecking it writes Row.
    m_vertical->setChecked(m_exercise->inputAlignment == ztc::InputAlignment::Column);
    m_overflowReject->setChecked(m_exercise->rejectOverflow);
    m_errorReject->setChecked(m_exercise->rejectError);
}

void DragDropSettingView::setVerticalLayout(bool vertical)
{
    m_exercise->SetInputAlignment(vertical ? ztc::InputAlignment::Column : ztc::InputAlignment::Row);
}

void DragDropSettingView::setOverflowReject(bool reject)
{
    m_exercise->rejectOverflow = reject;
}

void DragDropSettingView::setErrorReject(bool reject)
{
    m_exercise->rejectError = reject;
}
