#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

/// Keeps one Ravinta to a data folder. A later start hands its address to the Ravinta that runs and ends, so that the
/// learner's one window opens it and comes to the front; the socket lies in the data folder, which only its owner
/// reaches. GUI thread.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    /// How long a later start waits for the running one to take its address, in milliseconds.
    static constexpr int kHandOverMs = 3000;

    explicit SingleInstance(const QString& dataDir, QObject* parent = nullptr);

    /// Gives the address to the Ravinta that runs; false when none runs or it did not take it in time.
    bool handOver(const QString& address) const;
    /// Takes the addresses of later starts from now on; false when the socket cannot be made.
    bool listen();

signals:
    void addressReceived(const QString& address);

private:
    void onNewConnection();

    const QString m_socketPath;
    QLocalServer m_server;
};
