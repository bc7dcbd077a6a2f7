/*
 * Builds a small fixed-size form with a direction combo and a seconds spin box, and ties its
 * buttons to QDialog::accept() and QDialog::reject(). Nothing is stored on accept: isDelay() and
 * time() read the widgets live, so a caller checks the dialog's result and then asks for the
 * values while the dialog still exists.
 */
#include "editor/effects/chooser/effect_adjust_time_dialog.h"

#include "base/editor/push_button.h"
#include "base/widgets/widget_util.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The numbers travel as item data in the combo, so isDelay() depends neither on the order of the
// entries nor on their translated texts.
enum class Direction { Delay = 0, Forward = 1 };

constexpr double kMaxSeconds = 59.9;
constexpr double kStepSeconds = 0.1;
constexpr QPoint kUnitPosition(40, 3);

} // namespace

EffectAdjustTimeDialog::EffectAdjustTimeDialog(QWidget* parent)
    : ztcb::Dialog(parent, Qt::MSWindowsFixedSizeDialogHint)
    , m_combo(ztcb::makeNamed<QComboBox>("time_combo"))
    , m_spin(ztcb::makeNamed<QDoubleSpinBox>("time_spin"))
{
    setWindowTitle(tr("Reset effect time"));
    m_combo->setItemDelegate(new QStyledItemDelegate(m_combo));
    m_combo->addItem(tr("delay"), int(Direction::Delay));
    m_combo->addItem(tr("forward"), int(Direction::Forward));
    m_spin->setSingleStep(kStepSeconds);
    m_spin->setDecimals(1);
    m_spin->setRange(0, kMaxSeconds);
    // The unit is a child label at a fixed point, not a suffix, so it is no part of the text that
    // the spin box parses. lower() puts it beneath the spin box's other children.
    auto* unit = ztcb::makeNamed<QLabel>("label_s", tr("s"), m_spin);
    unit->move(kUnitPosition);
    unit->lower();

    auto* values = ztcb::makeLayout<QHBoxLayout>(nullptr, 8);
    values->addStretch();
    values->addWidget(ztcb::makeNamed<QLabel>("time_label", tr("effect time point")));
    values->addWidget(m_combo);
    values->addWidget(m_spin);
    values->addStretch();

    auto* confirm = ztcb::makeNamed<ztcb::PushButton>("confirm", tr("confirm"));
    auto* cancel = ztcb::makeNamed<ztcb::PushButton>("cancel", tr("cancel"));
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = ztcb::makeLayout<QHBoxLayout>(nullptr, 8);
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);

    auto* layout = ztcb::makeLayout<QVBoxLayout>(clientFrame());
    layout->addStretch();
    layout->addLayout(values);
    layout->addStretch();
    layout->addLayout(buttons);
}

bool EffectAdjustTimeDialog::isDelay() const
{
    // The first entry added to an empty combo becomes current, so the answer is delay until the
    // user picks forward.
    return m_combo->currentData(Qt::UserRole).toInt() == int(Direction::Delay);
}

double EffectAdjustTimeDialog::time() const
{
    return m_spin->value();
}
