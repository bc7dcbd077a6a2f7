#pragma once

#include <QObject>

class QSocketNotifier;

/// Turns SIGTERM and SIGINT into `received` on the GUI thread, so that the window closes as if the user had closed it.
class StopSignals : public QObject
{
    Q_OBJECT

public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

signals:
    void received();

private:
    QSocketNotifier* m_notifier = nullptr;
};
