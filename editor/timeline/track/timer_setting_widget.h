#pragma once

#include "base/widgets/popup_widget.h"

#include <QPointer>

class LineEdit;
class Page;
class TimeEdit;

namespace ztc {
struct Timer;
}

/// The pop-up of a page timer: its time on the page, its count-down in seconds and whether playback then goes on by
/// itself, and a Delete button. It changes nothing itself; its user turns the signals into commands. Milliseconds.
class TimerSettingWidget : public ztcb::PopupWidget
{
    Q_OBJECT

public:
    /// Reads the timer once; `page` is borrowed.
    TimerSettingWidget(Page* page, const ztc::Timer& timer, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    LineEdit* durationEdit() const { return m_durationEdit; }
    TimeEdit* timeEdit() const { return m_timeEdit; }

signals:
    void durationChanged(qint64 duration);
    void autoPlayingChanged(bool checked);
    void delClicked();
    void currentTimeChanged(qint64 cur_time);

private:
    /// The field's seconds; false for a text that the field's rules refuse.
    bool typedSeconds(double& seconds) const;
    void onReturnPressed();
    void onEditingFinished();

    QPointer<Page> m_page;
    qint64 m_duration;
    TimeEdit* m_timeEdit;
    LineEdit* m_durationEdit;
};
