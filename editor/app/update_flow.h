#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace ztcb {
class AutoUpdateDialog;
}

/// The main window's update checks against the platform's manifest: at start-up, every hour and on request. A
/// required update found by itself starts at once; others are offered unless the user ignored that offer. GUI thread.
class UpdateFlow : public QObject
{
    Q_OBJECT

public:
    /// In milliseconds.
    static constexpr int kStartUpTimeout = 5000;
    static constexpr int kCheckTimeout = 10000;
    static constexpr int kHourMs = 3600000;

    /// Dialogs open over `window`, which owns the flow.
    explicit UpdateFlow(QWidget* window);

    void autoCheckUpgrade();
    void checkLatestVersion();
    void checkUpgrade();
    /// Downloads and opens the pack of `fullVersion`, or the chain after the running version when it is empty.
    void startAutoUpdate(const QString& fullVersion);

    bool isInstalling() const { return m_installing; }
    /// The program that opens a downloaded pack (for tests; the desktop's opener otherwise).
    void setOpenCommand(const QString& command) { m_openCommand = command; }

signals:
    /// A check has reported, after its dialog (if any) was closed.
    void checkFinished();

private:
    using Handler = void (UpdateFlow::*)(bool, bool, const QString&, const QString&, const QString&);

    void startCheck(int timeoutMs, Handler handler);
    void onAutoCheckUpgradeFinished(bool found, bool necessary, const QString& majorVersion, const QString& fullVersion,
                                    const QString& date);
    void onManualCheckUpgradeFinished(bool found, bool necessary, const QString& majorVersion,
                                      const QString& fullVersion, const QString& date);
    /// `shownVersion` is the running version as the dialog states it.
    void showUpgradeDialog(bool found, const QString& shownVersion, const QString& majorVersion,
                           const QString& fullVersion, const QString& date);
    bool isIgnored(const QString& majorVersion, const QString& date) const;
    bool isUpdating() const { return !m_autoUpdate.isNull(); }

    QWidget* m_window;
    QPointer<ztcb::AutoUpdateDialog> m_autoUpdate;
    bool m_installing = false;
    QString m_openCommand;
};
