#pragma once

#include "editor/document/resources/resource_library.h"

#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;
class Transport;

namespace test_support {
class RunningPlatform;
}

#include <gtest/gtest.h>

namespace reslib_test {

/// Writes a PNG of that size and colour; with `bytes` above its size, pads it to exactly that many bytes, which
/// picture readers ignore.
QString writePicture(const QString& path, const QSize& size, qint64 bytes = -1, Qt::GlobalColor color = Qt::red);
/// Writes `bytes` bytes, for files whose content nothing reads.
QString writeFile(const QString& path, qint64 bytes);

/// The texts of the toasts over `host`, once the events that show them have run.
QStringList toasts(QWidget& host);

/// A resource record of the library whose file lies in its folder.
const ztc::Resource& addStoredPicture(ResourceLibrary& library, const QString& id, const QString& name,
                                      const QSize& size = {40, 30});

/// Fresh editor settings that name the local platform, and the transport installed as the editor's, talking to it
/// for its tenant with nobody signed in. The caller uninstalls the transport.
void useLocalPlatform(const test_support::RunningPlatform& platform, Transport& transport);

/// Fresh settings, the editor's style, a library over the shared resource folder, and a signed-in editor of the
/// shared libraries.
class LibraryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    LibraryTest();

    static void setEditorRight(bool editor);
    ztc::ResourceDir& root() { return library.value()->GetDir(); }

    ResourceLibrary library;
};

} // namespace reslib_test
