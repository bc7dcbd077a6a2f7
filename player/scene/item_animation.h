#pragma once

#include <QVariantAnimation>

class QWidget;

namespace ztcp {

/// With the property name "safe_watermark", fades a widget's text in over the values 0 to 250 and out over 750 to 1000.
class ItemAnimation : public QVariantAnimation
{
    Q_OBJECT
    Q_PROPERTY(QByteArray propertyName READ propertyName WRITE setPropertyName)

public:
    /// The target must outlive the animation.
    ItemAnimation(QWidget* target, const QByteArray& propertyName);

    QWidget* target() const { return m_target; }
    QByteArray propertyName() const { return m_propertyName; }
    void setPropertyName(const QByteArray& name) { m_propertyName = name; }

signals:
    void stopped(ztcp::ItemAnimation* animation);
    void running(ztcp::ItemAnimation* animation);

protected:
    void updateCurrentValue(const QVariant& value) override;
    void updateState(State newState, State oldState) override;

private:
    QWidget* const m_target;
    QByteArray m_propertyName;
};

} // namespace ztcp
