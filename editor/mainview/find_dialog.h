#pragma once

#include "base/widgets/dialog.h"

class QPushButton;
class TimeEdit;

/// Asks for a time of the current story; the caller moves to the page shown then.
class FindDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    explicit FindDialog(QWidget* parent = nullptr);

    /// In milliseconds; 0 until the user types one.
    qint64 time() const { return m_time; }

private:
    void setupUi();

    qint64 m_time = 0;
    TimeEdit* m_timeEdit = nullptr;
    QPushButton* m_confirm = nullptr;
};
