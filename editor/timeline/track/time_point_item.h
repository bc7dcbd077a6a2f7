#pragma once

#include <QFrame>

class EffectGroup;
class QLabel;

namespace ztc {
struct Timer;
}

/// A marker standing on a clip for a page timer or an effect group; a click toggles it. The timer or group is
/// borrowed and fixed at construction. GUI thread only.
class TimePointItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)

public:
    TimePointItem(const ztc::Timer* timer, bool movable, QWidget* parent = nullptr);
    TimePointItem(const EffectGroup* group, bool movable, QWidget* parent = nullptr);

    const ztc::Timer* timer() const { return m_timer; }
    const EffectGroup* effectGroup() const { return m_group; }
    void setLabel(const QString& text);
    QString label() const;
    bool isSelected() const { return m_selected; }
    void setSelected(bool on);
    bool isChecked() const { return m_checked; }
    /// Without a signal, as when the point's popup closes.
    void setChecked(bool checked) { m_checked = checked; }

signals:
    void clicked(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const ztc::Timer* m_timer = nullptr;
    const EffectGroup* m_group = nullptr;
    QLabel* m_label = nullptr;
    bool m_pressed = false;
    bool m_selected = false;
    bool m_checked = false;
};
