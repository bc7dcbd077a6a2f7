/*
 * Builds a small fixed-size dialog with a time field above a confirm and a cancel button. Edits of
 * the field flow into m_time through a signal, and the caller reads time() once the dialog has
 * closed.
 */
#include "editor/mainview/find_dialog.h"

#include "editor/widgets/edits/time_edit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

FindDialog::FindDialog(QWidget* parent)
    : ztcb::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(tr("FindPage"));
    setupUi();
}

void FindDialog::setupUi()
{
    auto* layout = new QVBoxLayout(clientFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* timeRow = new QHBoxLayout;
    timeRow->setContentsMargins(0, 0, 0, 0);
    timeRow->setSpacing(10);
    auto* label = new QLabel(tr("time"), clientFrame());
    label->setObjectName(QStringLiteral("normal"));
    m_timeEdit = new TimeEdit(clientFrame());
    m_timeEdit->setObjectName(QStringLiteral("normal"));
    // Set before the signals are connected, and equal to the initial m_time, so field and result
    // agree from the start.
    m_timeEdit->setTime(0);
    timeRow->addWidget(label);
    timeRow->addWidget(m_timeEdit);
    timeRow->addStretch();

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(10);
    m_confirm = new QPushButton(tr("confirm"), clientFrame());
    m_confirm->setObjectName(QStringLiteral("confirm"));
    // Enter confirms through the default button unless the focused widget keeps the key.
    m_confirm->setDefault(true);
    m_confirm->setFlat(true);
    auto* cancel = new QPushButton(tr("cancel"), clientFrame());
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setFlat(true);
    buttonRow->addStretch();
    buttonRow->addWidget(m_confirm);
    buttonRow->addWidget(cancel);

    layout->addSpacing(25);
    layout->addLayout(timeRow);
    layout->addSpacing(50);
    layout->addLayout(buttonRow);
    m_timeEdit->setFocus(Qt::OtherFocusReason);

    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Follows the field on each change and is not put back on cancel, so the caller must look at
    // the dialog's result before using time().
    connect(m_timeEdit, &TimeEdit::timeChanged, this, [this](qint64 ms) { m_time = ms; });
    // An emptied field leaves m_time at its last value; disabling the button prevents confirming
    // that stale time.
    connect(m_timeEdit, &TimeEdit::timeEditing, this,
            [this](const QString& text) { m_confirm->setEnabled(!text.isEmpty()); });
}
