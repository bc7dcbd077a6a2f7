#pragma once

#include "editor/services/settings/open_courseware_args.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

#include <memory>

class MainWindow;
class QRect;
class QUndoCommand;
class QUndoStack;
class QUrl;

/// The editor process: it brings the services up in a fixed order, runs the event loop, takes them down in the
/// reverse order, and opens the coursewares that start URLs name. It owns the one undo stack. GUI thread.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    ~Application() override;

    /// Null when the process's application object is another one, as in tests.
    static Application* instance();

    /// Start-up, the event loop and the teardown; returns the loop's exit code.
    int run();

    /// Reads an "editorapp" address into `args`. False, leaving `args` alone, for another scheme, fewer than two query
    /// items, an id that is no plain file name, or a value that holds a control character.
    static bool parseUrl(const QUrl& url, OpenCoursewareArgs& args);
    /// Whether a window placed at `saved` when it last closed opens there again on a screen whose free area is
    /// `desktop`: it must be large enough to work in and keep its top and a good part of its width on the desktop.
    static bool keepsSavedPlacement(const QRect& saved, const QRect& desktop);

    /// Adopts `args` as the current courseware and opens it, once the courseware now open may be left (its changes
    /// saved or given up). False only for an empty id. `fromUser` tells a URL, list or menu from the command line.
    bool openCourseware(const OpenCoursewareArgs& args, bool fromUser);
    /// Applies the addresses and credentials of the current courseware, and opens it 5 ms later.
    void openLastCourseware();

    QUndoStack* undoStack() const { return m_undoStack; }
    /// Takes the command; a null one is not pushed.
    void pushUndoCommand(QUndoCommand* command);

    /// Runs the login dialog over the main window; 1 when the user signed in.
    int showLoginDialog(bool flag);

    static bool prepareCourseware(const QString& id, int version);
    static QString coursewareDir(const QString& id, int version);
    static QString coursewareResDir();

    static QString currentMajorVersion();
    static QString currentVersion();
    static QString buildDateTime();

public slots:
    /// The handler of "editorapp" addresses.
    void openEditorAppUrl(const QUrl& url);
    /// The handler of "playerapp" addresses, which the editor's web pages open: Ravinta plays them.
    void openPlayerAppUrl(const QUrl& url);

protected:
    bool event(QEvent* event) override;

private:
    void startServices();
    void installTranslations();
    void placeMainWindow();
    void stopServices();
    /// Starts Ravinta with the address. False when it is not installed beside the editor.
    bool startPlayer(const QUrl& url) const;
    bool hasOpenCourseware() const;

    QDir m_appDir;
    QUndoStack* m_undoStack;
    std::unique_ptr<MainWindow> m_mainWindow;
};
