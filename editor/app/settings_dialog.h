#pragma once

#include "base/widgets/dialog.h"

#include <QDir>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <mutex>
#include <optional>

class Courseware;
class QPushButton;
class RemoveFilesThread;

namespace ztcb {
class ToastLabel;
}

/// The data cache dialog: where the cache lives, the folder for the next start, and the cleaning of resource files
/// that the open courseware does not use, which runs on a thread of its own. Every way out of a running cleaning
/// asks first. The sizings and cleanings that outlive the dialog end before the application does. GUI thread.
class SettingsDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    /// `courseware` is the open one, or null; nothing can be cleaned without it.
    SettingsDialog(const Courseware* courseware, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    /// "clean cache" and the size of what cleaning would remove.
    static QString cleanText(double bytes);
    /// The folder as the location button shows it: a folder in the home folder starts with "~".
    static QString shownFolder(const QString& folder);

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// A sizing of the cache: what it sizes, then the files of a cleaning and their size in bytes as its thread found
    /// them. Qt's threads part under locks that the thread sanitizer cannot see in a Qt that is not built for it, so
    /// the thread hands what it found under `found` and lets go of the sizing as it ends.
    struct Sizing
    {
        QDir folder;
        QSet<QString> used;
        std::mutex found;
        QStringList files;
        double bytes = 0;
    };

    /// The cache's resource folder; none without a courseware or without the folder.
    std::optional<QDir> resourceFolder() const;
    void updateCurrentDir();
    void updateCacheSize();
    void onConfirm();
    void onCacheLocationSetting();
    void openDir();
    void onClean();
    void onRemoveFilesFinished();
    /// True when no cleaning runs, or the user chose to stop it; the cleaning then ends on its own.
    bool mayLeave();

    const Courseware* m_courseware;
    QString m_chosenDir;
    QPushButton* m_locationButton;
    QPushButton* m_cleanButton;
    QPointer<ztcb::ToastLabel> m_toast;
    /// Whether a sizing runs, and which one counts: its thread deletes itself when it has finished.
    bool m_sizing = false;
    int m_sizingRun = 0;
    /// The unused files that the last sizing found.
    QStringList m_cleanable;
    /// The running cleaning; it deletes itself when its thread has finished.
    QPointer<RemoveFilesThread> m_remover;
};
