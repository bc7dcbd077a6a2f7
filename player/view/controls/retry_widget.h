#pragma once

#include <QFrame>

class QLabel;

namespace ztcp {

/// Says why loading failed, above a button to try again.
class RetryWidget : public QFrame
{
    Q_OBJECT

public:
    RetryWidget(const QString& message, QWidget* parent);

    void setMessage(const QString& message);

signals:
    /// The widget has closed itself by then.
    void retryRequested();

private:
    QLabel* const m_label;
};

} // namespace ztcp
