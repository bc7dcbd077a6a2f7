#pragma once

#include "base/widgets/dialog.h"

class QComboBox;
class QDoubleSpinBox;

/// "Reset effect time": asks by how many seconds to delay or bring forward a set of effect times. Modal, used once.
class EffectAdjustTimeDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    explicit EffectAdjustTimeDialog(QWidget* parent = nullptr);

    bool isDelay() const;
    /// Seconds, 0 to 59.9 in tenths.
    double time() const;

private:
    QComboBox* m_combo;
    QDoubleSpinBox* m_spin;
};
