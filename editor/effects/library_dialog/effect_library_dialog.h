#pragma once

#include "base/widgets/dialog.h"

#include <functional>

class CompositeEffectEdit;
class CompositeEffectListWidget;
class EffectDirWidget;
class QMenu;

namespace ztc {
class EffectDir;
}
namespace ztcb {
class LoadingFrame;
struct Request;
struct Response;
} // namespace ztcb

/// The window of the shared effect library: its folders, the composite effects of the chosen folder and the editor
/// of the chosen effect, side by side, with a Tool menu that merges, pulls and pushes. Showing it pulls the newest
/// library unless the local one has unpushed changes; each reload picks a start folder and fetches the sound files
/// that the chosen folder needs; closing with unpushed changes offers to push first. Pushing needs the right to edit
/// the shared libraries. It works on EffectLibrary::instance().
class EffectLibraryDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    static constexpr QSize kMinimumSize{1024, 480};

    explicit EffectLibraryDialog(QWidget* parent = nullptr);

    EffectDirWidget* dirWidget() const { return m_dirWidget; }
    CompositeEffectListWidget* effectList() const { return m_effectList; }
    CompositeEffectEdit* effectEdit() const { return m_effectEdit; }
    QMenu* toolMenu() const { return m_toolMenu; }
    bool isBusy() const;

    void reload();
    void pull();
    void push(bool forced);
    void merge();

    bool isDirReady(const ztc::EffectDir* dir) const;
    void downloadDirNecessaryFiles(const ztc::EffectDir* dir);

signals:
    /// The push that closing started has finished; the dialog closes next.
    void closePushFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();
    void updateToolMenu();
    static bool mayPush();
    /// Fetches and stores a fresh sign for the library, then goes on; `failed` gets the reply's code.
    void requestUserSign(const std::function<void()>& then, const std::function<void(int code)>& failed);
    void requestContent(void (EffectLibraryDialog::*reply)(const ztcb::Request&, const ztcb::Response&),
                        const QString& failure);
    void startPushTask(bool forced);
    void onPushFailed();
    void onPullFinished(const ztcb::Request& request, const ztcb::Response& response);
    void onGetLatestForMergeFinished(const ztcb::Request& request, const ztcb::Response& response);
    /// Shows the failure of a pull or merge reply; a refused sign is cleared.
    void replyFailed(const ztcb::Response& response, const QString& failure);
    void onDirChosen(ztc::EffectDir* dir);
    void onDownloadDirResourcesFailed(int code, const QString& message);
    void onDownloadDirResourcesFinished();
    void showLoadingFrame();
    void hideLoadingFrame();
    void showToast(const QString& text, int msecs);

    EffectDirWidget* m_dirWidget = nullptr;
    CompositeEffectListWidget* m_effectList = nullptr;
    CompositeEffectEdit* m_effectEdit = nullptr;
    QMenu* m_toolMenu = nullptr;
    QAction* m_mergeAction = nullptr;
    QAction* m_pullAction = nullptr;
    QAction* m_pushAction = nullptr;
    QAction* m_forcedPushAction = nullptr;
    ztcb::LoadingFrame* m_loadingFrame = nullptr;
    bool m_closeAfterPush = false;
};
