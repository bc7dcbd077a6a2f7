#pragma once

// What the sanitizers' probes of code that the web engine calls share (tests/tsan, tests/asan), in a header of its
// own: test_support links no web engine.

#include "tests/support/displays.h"
#include "tests/support/temporary_home.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace test_support {

/// Runs a probe whose one argument names the call of the engine's that runs its code as a page of one line loads:
/// "navigation" loads it into the page that `navigationPage` makes, with an override of acceptNavigationRequest;
/// "javascript" loads it into a plain page and then calls runJavaScript with `javaScriptDone`; "channel", given
/// `channelObject`, registers the object that it makes on the page's web channel, and the loaded page calls its slot
/// `call()` through the channel, as the editor's pages call their bridges. The probe quits in the event loop's turn
/// after the call (a channel's slot quits itself), or after two minutes. Answers the exit status: 0 when the page
/// loaded, 1 when it did not, 2 for another argument.
inline int runWebEngineProbe(int argc, char** argv,
                             const std::function<QWebEnginePage*(QWebEngineProfile*)>& navigationPage,
                             const std::function<void()>& javaScriptDone,
                             const std::function<QObject*()>& channelObject = {})
{
    const bool known = argc == 2
                       && (std::strcmp(argv[1], "navigation") == 0 || std::strcmp(argv[1], "javascript") == 0
                           || (channelObject && std::strcmp(argv[1], "channel") == 0));
    if (!known) {
        std::fprintf(stderr, "usage: %s navigation|javascript%s\n", argv[0], channelObject ? "|channel" : "");
        return 2;
    }
    const bool navigation = std::strcmp(argv[1], "navigation") == 0;
    const bool channel = std::strcmp(argv[1], "channel") == 0;
    takeFreeDisplay();
    const TemporaryHome home;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath(QStringLiteral("page.html")));
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write("<html><body>page</body></html>") < 0)
        return 1;
    file.close();

    bool loaded = false;
    {
        QWebEngineProfile profile;
        const std::unique_ptr<QWebEnginePage> page(navigation ? navigationPage(&profile)
                                                              : new QWebEnginePage(&profile));
        const auto quitNext = [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); };
        QWebChannel webChannel;
        const std::unique_ptr<QObject> called(channel ? channelObject() : nullptr);
        if (called) {
            webChannel.registerObject(QStringLiteral("probe"), called.get());
            page->setWebChannel(&webChannel);
        }
        QObject::connect(page.get(), &QWebEnginePage::loadFinished, &application, [&](bool ok) {
            loaded = ok;
            if (!ok || navigation) {
                quitNext();
                return;
            }
            if (called) {
                // The channel's message that invokes a method (type 6), as a page sends it without qwebchannel.js.
                const int method = called->metaObject()->indexOfMethod("call()");
                page->runJavaScript(QStringLiteral("qt.webChannelTransport.send(JSON.stringify("
                                                   "{type: 6, object: 'probe', id: 1, method: %1, args: []}))")
                                        .arg(method));
                return;
            }
            page->runJavaScript(QStringLiteral("1 + 1"), [&](const QVariant&) {
                javaScriptDone();
                quitNext();
            });
        });
        QTimer::singleShot(std::chrono::minutes(2), &application, &QCoreApplication::quit);
        page->load(QUrl::fromLocalFile(file.fileName()));
        QCoreApplication::exec();
    }
    std::printf("%s: page loaded %s\n", argv[1], loaded ? "yes" : "no");
    return loaded ? 0 : 1;
}

} // namespace test_support
