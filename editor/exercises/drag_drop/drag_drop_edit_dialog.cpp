/*
 * Puts the edit view above a confirm and a cancel button and turns their clicks into the dialog's
 * accepted or rejected result. The view writes to the exercise while the user works, so rejecting
 * reverts nothing here; the opener has to drop its copy.
 */
#include "editor/exercises/drag_drop/drag_drop_edit_dialog.h"

#include "editor/exercises/drag_drop/drag_drop_edit_view.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

DragDropEditDialog::DragDropEditDialog(const Layer* layer, ztc::DragDropExercise* exercise, bool editing,
                                       QWidget* parent)
    : ztcb::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
    , m_layer(layer)
    , m_exercise(exercise)
{
    setObjectName(QStringLiteral("DragDropEditDialog"));
    setWindowTitle(editing ? tr("edit drag drop exercise") : tr("add drag drop exercise"));
    setupUi(editing);
}

void DragDropEditDialog::setupUi(bool editing)
{
    auto* layout = new QVBoxLayout(clientFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new DragDropEditView(m_layer, m_exercise, editing, clientFrame());
    layout->addWidget(m_view);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    buttons->addStretch(1);
    auto* confirm = new QPushButton(editing ? tr("save") : tr("create"), clientFrame());
    confirm->setObjectName(QStringLiteral("confirm"));
    // Enter confirms the dialog unless another auto-default button has the focus.
    confirm->setDefault(true);
    confirm->setFlat(true);
    auto* cancel = new QPushButton(tr("cancel"), clientFrame());
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setDefault(false);
    cancel->setFlat(true);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because the size follows from the finished layout, and the fixed-size hint gives
    // the window no resizable border on Windows.
    adjustSize();
}
