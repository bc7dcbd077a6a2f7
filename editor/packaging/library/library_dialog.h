#pragma once

#include "base/widgets/dialog.h"

#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>

class LibraryDirWidgetBase;
class PushLibraryTask;
class QMenu;
class QMenuBar;
class QSplitter;
class SharedLibrary;

namespace ztc {
struct Resource;
}
namespace ztcb {
class LoadingFrame;
struct Request;
struct Response;
} // namespace ztcb

/// The window of a shared library (the resource library or the effect library): its panes under a Tool menu that
/// merges the platform's copy in, replaces the local copy by it, and saves the local copy to the platform, checked or
/// forced. Showing it pulls the newest library unless the local one has unpushed changes; closing with unpushed
/// changes offers to push first. While a synchronisation or a download runs, a loading frame covers it and the panes
/// take no input. Pushing needs the right to edit the shared libraries. A subclass makes the panes and shows the
/// library in them.
class LibraryDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    ~LibraryDialog() override;

    QMenu* toolMenu() const { return m_toolMenu; }
    /// Whether the loading frame covers the window.
    bool isBusy() const;

    /// Shows the library in the panes again, with the folder to start from.
    virtual void reload() = 0;
    void pull();
    void push(bool forced);
    void merge();
    /// Asks the platform whether a newer version exists; the Tool menu then shows how many.
    void checkLatestVersion();

signals:
    /// The push that closing started has finished; the dialog closes next.
    void closePushFinished();

protected:
    LibraryDialog(std::unique_ptr<SharedLibrary> library, QWidget* parent);

    /// Puts the menu bar over the panes, which fill the rest of the window; `folders` is the folder tree among them.
    void setupUi(QSplitter* panes, LibraryDirWidgetBase* folders);
    /// Lets go of every folder on show, which a pull or a merge is about to replace.
    virtual void releaseFolders() = 0;
    virtual PushLibraryTask* newPushTask(bool forced) = 0;

    /// Whether each resource's file is in the library's folder, with its size.
    bool areFilesPresent(const QList<const ztc::Resource*>& resources) const;
    /// Downloads the files of the resources that are missing, for the folder `dir`, unless they are being fetched for
    /// it already; `fetched` runs when they have come.
    void fetchMissingFiles(const void* dir, const QList<const ztc::Resource*>& resources,
                           const std::function<void()>& fetched);

    void showLoadingFrame();
    void hideLoadingFrame();
    void showToast(const QString& text, int msecs);
    static bool mayPush();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    /// Escape closes as the window's close button does, with the questions of closing.
    void reject() override;

private:
    void updateToolMenu();
    /// Fetches and stores a fresh sign for the library, then goes on; `failed` runs when the platform gives none.
    void requestUserSign(const std::function<void()>& then, const std::function<void()>& failed);
    void requestContent(void (LibraryDialog::*reply)(const ztcb::Request&, const ztcb::Response&),
                        const QString& failure);
    void startPushTask(bool forced);
    void onPushFailed();
    void onPullFinished(const ztcb::Request& request, const ztcb::Response& response);
    void onGetLatestForMergeFinished(const ztcb::Request& request, const ztcb::Response& response);
    void onGetLatestVersion(const ztcb::Request& request, const ztcb::Response& response);
    /// Shows the failure of a pull or merge reply; a refused sign is cleared.
    void replyFailed(const ztcb::Response& response, const QString& failure);
    /// The panes and the menu take input only while nothing runs; the focus returns to where it was.
    void setPanesEnabled(bool enabled);
    bool isPresent(const ztc::Resource& resource) const;

    const std::unique_ptr<SharedLibrary> m_library;
    QMenuBar* m_menuBar = nullptr;
    QWidget* m_panes = nullptr;
    LibraryDirWidgetBase* m_folders = nullptr;
    QPointer<QWidget> m_focusBeforeBusy;
    QMenu* m_toolMenu = nullptr;
    QAction* m_mergeAction = nullptr;
    QAction* m_pullAction = nullptr;
    QAction* m_pushAction = nullptr;
    QAction* m_forcedPushAction = nullptr;
    ztcb::LoadingFrame* m_loadingFrame = nullptr;
    /// The folders whose files are being fetched: a second transfer would write the same files at once.
    QSet<const void*> m_downloading;
    bool m_closeAfterPush = false;
    /// The pull or merge under way was chosen from the menu, so its end is told even when nothing changed.
    bool m_reportOutcome = false;
    /// The base dialog's close rejects it, which must then not close again.
    bool m_closing = false;
};
