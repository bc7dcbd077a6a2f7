#pragma once

#include "base/widgets/popup_widget.h"

class TimeEdit;

/// The pop-up that edits the start time of one effect point on the time line, with a Delete button. It deletes itself
/// after Delete or a changed time; hidden() tells its user to read time(). Milliseconds.
class EffectTimeSettingWidget : public ztcb::PopupWidget
{
    Q_OBJECT

public:
    explicit EffectTimeSettingWidget(QWidget* parent = nullptr);

    void setMaxTime(qint64 ms);
    void setTime(qint64 ms);
    qint64 time() const;

signals:
    void delClicked();
    void hidden();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    TimeEdit* m_edit;
};
