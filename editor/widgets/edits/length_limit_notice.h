#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QLabel;
class QLineEdit;

/// Says so, in a note under a field, when what is typed or pasted into it stops at the field's maximum length: a line
/// edit drops the rest without a sign. The note is no tool tip, which the next key takes away, and never takes the
/// keys itself. A child of the field, which it watches until both go; GUI thread.
class LengthLimitNotice : public QObject
{
    Q_OBJECT

public:
    /// How long the note stays after the last stop.
    static constexpr int kShownMs = 4000;

    /// `notice` is the translated sentence to show, such as "A page title has at most 30 characters."
    LengthLimitNotice(QLineEdit& edit, const QString& notice);

    /// The note, a window of the field's, shown only after a stop.
    QLabel* note() const { return m_note; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTextEdited(const QString& text);
    void show();

    QLineEdit& m_edit;
    QLabel* const m_note;
    QTimer m_hide;
};
