#pragma once

#include <QFrame>

class LineEdit;

/// A time field in milliseconds, shown as minutes, seconds and tenths (01:05.4) and typed as
/// [[minutes:]seconds.]tenths. A negative time is none and shows an empty field.
class TimeEdit : public QFrame
{
    Q_OBJECT

public:
    static constexpr qint64 kDefaultMaxTime = 9999999;

    explicit TimeEdit(QWidget* parent = nullptr);
    ~TimeEdit() override;

    qint64 time() const { return m_time; }
    qint64 maxTime() const { return m_maxTime; }
    /// Emits no timeChanged.
    void setTime(qint64 ms);
    /// Emits no timeChanged.
    void setMaxTime(qint64 ms);
    void updateText();

signals:
    void timeChanged(qint64 ms);
    void timeEditing(const QString& text);
    void editingFinished();

private slots:
    void onEditingFinished();

private:
    qint64 m_maxTime = kDefaultMaxTime;
    qint64 m_time = -1;
    LineEdit* m_edit;
    QString m_shownText; ///< What the last refresh showed.
};
