#pragma once

#include "base/widgets/popup_widget.h"

class LineEdit;

/// The pop-up in which a blank clip's duration is typed in seconds; it deletes itself after an accepted value.
class DurationSettingWidget : public ztcb::PopupWidget
{
    Q_OBJECT

public:
    /// `duration` in milliseconds.
    explicit DurationSettingWidget(long long duration, QWidget* parent = nullptr);

    LineEdit* lineEdit() const { return m_edit; }

signals:
    /// Milliseconds.
    void durationChanged(qint64 duration);

private:
    void onReturnPressed();

    qint64 m_duration;
    LineEdit* m_edit;
};
