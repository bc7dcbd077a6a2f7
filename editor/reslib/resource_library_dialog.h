#pragma once

#include "base/widgets/dialog.h"

#include <QPointer>
#include <QSet>

#include <functional>

class QMenu;
class QMenuBar;
class QTimer;
class ResourceDirWidget;
class ResourceListView;

namespace ztc {
class ResourceDir;
}
namespace ztcb {
class LoadingFrame;
struct Request;
struct Response;
} // namespace ztcb

/// The window of the shared resource library: its folders beside the entries of the current folder, under a Tool
/// menu that merges, pulls and pushes. Showing it pulls the newest library unless the local one has unpushed changes;
/// choosing a folder fetches the pictures it shows; an hourly check learns of newer versions; closing with unpushed
/// changes offers to push first. While any of this runs, a loading frame covers it. Pushing needs the right to edit
/// the shared libraries. It works on ResourceLibrary::instance_.
class ResourceLibraryDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    static constexpr QSize kMinimumSize{800, 480};
    static constexpr int kVersionCheckMs = 60 * 60 * 1000;

    explicit ResourceLibraryDialog(QWidget* parent = nullptr);

    ResourceDirWidget* dirWidget() const { return m_dirWidget; }
    ResourceListView* listView() const { return m_listView; }
    QMenu* toolMenu() const { return m_toolMenu; }
    /// Whether the loading frame covers the window.
    bool isBusy() const;

    void reload();
    void pull();
    void push(bool forced);
    void merge();
    /// Asks for a folder of the disk and imports it into `dir`.
    void importLocalDir(ztc::ResourceDir* dir);
    /// Imports the folder `path` into `dir`.
    void importDir(ztc::ResourceDir* dir, const QString& path);
    /// Asks the platform whether a newer version exists; the Tool menu then shows how many.
    void checkLatestVersion();

    bool isDirReady(const ztc::ResourceDir* dir) const;
    void downloadDirNecessaryFiles(const ztc::ResourceDir* dir);

signals:
    /// The push that closing started has finished; the dialog closes next.
    void closePushFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    /// Escape closes as the window's close button does, with the questions of closing.
    void reject() override;

private:
    void setupUi();
    void updateToolMenu();
    static bool mayPush();
    /// Fetches and stores a fresh sign for the library, then goes on; `failed` runs when the platform gives none.
    void requestUserSign(const std::function<void()>& then, const std::function<void()>& failed);
    void requestContent(void (ResourceLibraryDialog::*reply)(const ztcb::Request&, const ztcb::Response&),
                        const QString& failure);
    void startPushTask(bool forced);
    void onPushFailed();
    void pullFinished(const ztcb::Request& request, const ztcb::Response& response);
    void getLatestForMergeFinished(const ztcb::Request& request, const ztcb::Response& response);
    void onGetLatestVersion(const ztcb::Request& request, const ztcb::Response& response);
    /// Shows the failure of a pull or merge reply; a refused sign is cleared.
    void replyFailed(const ztcb::Response& response, const QString& failure);
    void onCurrentDirChanged(ztc::ResourceDir* dir);
    /// The folder on show, or one that holds it, is about to go: its parent is shown instead.
    void onDirAboutToBeDeleted(ztc::ResourceDir* dir, ztc::ResourceDir* parent);
    void showLoadingFrame();
    void hideLoadingFrame();
    /// The panes and the menu take input only while nothing runs; the focus returns to where it was.
    void setPanesEnabled(bool enabled);
    void showToast(const QString& text, int msecs);

    ResourceDirWidget* m_dirWidget = nullptr;
    ResourceListView* m_listView = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QWidget* m_panes = nullptr;
    QPointer<QWidget> m_focusBeforeBusy;
    QMenu* m_toolMenu = nullptr;
    QAction* m_mergeAction = nullptr;
    QAction* m_pullAction = nullptr;
    QAction* m_pushAction = nullptr;
    QAction* m_forcedPushAction = nullptr;
    QTimer* m_versionTimer = nullptr;
    ztcb::LoadingFrame* m_loadingFrame = nullptr;
    /// The folders whose files are being fetched: a second transfer would write the same files at once.
    QSet<const ztc::ResourceDir*> m_downloading;
    bool m_closeAfterPush = false;
    /// The base dialog's close rejects it, which must then not close again.
    bool m_closing = false;
};
