#pragma once

#include <QFrame>

class TypeItemWidget;

/// The picker of controls: dynamic panel, oral item, text and number inputs, radio button and check box. It reports
/// the element type name of the pick.
class ControlTypeWidget : public QFrame
{
    Q_OBJECT

public:
    explicit ControlTypeWidget(QWidget* parent = nullptr);

    /// A panel page holds no dynamic panel, so the picker offers none there.
    void setDynamicEnalbe(bool enabled);

signals:
    void clicked(const QString& type);

private:
    TypeItemWidget* m_dynamicPanel = nullptr;
};
