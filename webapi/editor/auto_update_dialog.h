#pragma once

#include "base/widgets/dialog.h"
#include "webapi/editor/packs_xml.h"

#include <QList>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

class QLabel;
class QProgressBar;

namespace ztcb {

class DownloadResourceTask;
class Transport;

/// Downloads an update pack, checks its digest and has the desktop open it. It deletes itself when it closes, and ends
/// the command that opens the pack if that still runs.
class AutoUpdateDialog : public Dialog
{
    Q_OBJECT

public:
    explicit AutoUpdateDialog(QWidget* parent = nullptr);
    ~AutoUpdateDialog() override;

    /// The program that is given the pack; "xdg-open" unless set.
    void setOpenCommand(const QString& command) { m_openCommand = command; }
    /// Fetches the first of the packs and runs the dialog modally.
    void start(Transport* transport, const QList<Pack>& packs);

signals:
    /// The desktop has opened the pack.
    void beginToInstall();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// False when the download has failed at once, which closes the dialog.
    bool startDownload(Transport* transport, const Pack& pack);
    void stopDownload();
    void onFinished();
    void onFailed(int code, const QString& message);
    void onTimeout();
    void openPack(const QString& path);
    void onOpened(bool success);
    void endOpener();
    void closeWithWarning(const QString& text);

    QLabel* const m_status;
    QProgressBar* const m_progress;
    QTimer m_progressTimer;
    QString m_openCommand = QStringLiteral("xdg-open");
    QString m_md5;
    /// Only the user can enter it, so nobody else can swap the pack between the check and the opening.
    std::optional<QTemporaryDir> m_folder;
    QPointer<DownloadResourceTask> m_download;
    /// Runs the open command once the pack has been checked.
    QProcess m_opener;
};

} // namespace ztcb
