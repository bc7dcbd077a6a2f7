#pragma once

#include "webapi/download_resources_task.h"

#include <QList>
#include <QObject>

#include <functional>

class EditorMainView;
class EditorView;
class QAction;
class QMenu;
class QMenuBar;
class Story;

/// Fills the main window's menu bar with the editor's seven menus. Each menu works out the state of its entries from
/// the document and the settings whenever it is about to show; in between they keep the last state. The main view
/// is its parent.
class EditorMenuBar : public QObject
{
    Q_OBJECT

public:
    EditorMenuBar(QMenuBar* menuBar, EditorView* view, EditorMainView* mainView);

    /// The clips of the story's primary media that the platform has made files of, named by those files. A clip
    /// whose file name is not a plain file name is left out.
    static QList<ztcb::DownloadResource> primaryMediaDownloads(const Story& story);
    bool canDownloadPrimaryMedias() const;
    /// Why the current story has nothing to download, for a courseware opened from the platform.
    static QString whyNoDownload();

private:
    using Refresh = std::function<void()>;

    QMenu* addMenu(const QString& title);
    /// Runs `refresh` whenever `menu` is about to show.
    void onShow(QMenu* menu, Refresh refresh);
    QAction* addAction(QMenu* menu, const QString& text, std::function<void()> triggered);
    /// Enables the entry, or disables it with `why` as its tooltip, which the menu shows over the greyed entry.
    static void enableOrSayWhy(QAction* action, bool enabled, const QString& why);
    /// The same for a submenu, whose entry in its parent menu says why.
    static void enableOrSayWhy(QMenu* menu, bool enabled, const QString& why);

    // Why an entry is greyed.
    static QString notOnPlatform();
    static QString lookedAt();
    static QString noCourseware();

    void setupFileMenu();
    void setupEditMenu();
    void setupInsertMenu();
    void setupSettingMenu();
    void setupToolsMenu();
    void setupWindowMenu();
    void setupHelpMenu();

    void addRecentCoursewares(QMenu* menu);
    void onDownloadPrimaryMedias();
    void onPackageTriggerred();
    void onEffectTipsVisible();
    void onExportAsVideo();
    void showVideoCompressSettings();
    void showShortcuts();

    bool hasId() const;
    bool isTemplate() const;

    QMenuBar* m_menuBar;
    EditorView* m_view;
    EditorMainView* m_mainView;
};
