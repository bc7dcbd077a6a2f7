/*
 * Writes the files, records and settings that the library tests start from. LibraryTest resets the
 * editor's settings, points its library at the folders they name and grants the edit right; tests
 * that talk to a platform call useLocalPlatform instead, which does its own reset. Both change
 * process-wide singletons, so whatever a test sets in them must come after the reset.
 */
#include "tests/editor/reslib/reslib_fixture.h"

#include "base/deployment.h"
#include "base/widgets/toast_label.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/web/transport.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"

#include <QFile>
#include <QImage>

namespace reslib_test {

QString writePicture(const QString& path, const QSize& size, qint64 bytes, Qt::GlobalColor color)
{
    // The content is PNG whatever the path's extension says.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    EXPECT_TRUE(image.save(path, "PNG"));
    if (bytes > 0) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::Append));
        EXPECT_LE(file.size(), bytes);
        // A PNG of 200 bytes asked to be 65536 gets 65336 zero bytes. A picture already larger
        // than asked fails the check above.
        file.write(QByteArray(int(bytes - file.size()), '\0'));
    }
    return path;
}

QString writeFile(const QString& path, qint64 bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(int(bytes), 'x'));
    return path;
}

QStringList toasts(QWidget& host)
{
    test_support::drainEvents();
    QStringList texts;
    // Finds every toast that still exists below the host, so a test that checks several steps
    // deletes the old ones in between.
    for (const ztcb::ToastLabel* toast : host.findChildren<ztcb::ToastLabel*>())
        texts << toast->text();
    return texts;
}

const ztc::Resource& addStoredPicture(ResourceLibrary& library, const QString& id, const QString& name,
                                      const QSize& size)
{
    const QString path = library.resourceLocalFileName(id, "png");
    writePicture(path, size);
    ztc::Resource* resource = library.value()->Add(id.toStdString());
    resource->extension = "png";
    resource->name = name.toStdString();
    // Read after the file is written, so that record and file agree. The record gets no url and no
    // folder entry.
    resource->size = int(QFileInfo(path).size());
    return *resource;
}

void useLocalPlatform(const test_support::RunningPlatform& platform, Transport& transport)
{
    resetSettings(platform.url());
    // Set after the reset, which would otherwise replace it.
    UserSettings::instance()->tenantId = test_support::RunningPlatform::kTenant;
    transport.setAuthentication(test_support::RunningPlatform::kTenant, QString(), {});
    // The singleton is a plain pointer to the caller's object and must be cleared before that
    // object dies.
    Transport::singleton = &transport;
}

void LibraryTest::SetUpTestSuite()
{
    ASSERT_TRUE(useEditorStyle());
}

LibraryTest::LibraryTest()
{
    resetSettings();
    // The folders come from the settings, so the reset goes first.
    library.setRootDir(GlobalSettings::resDir().absolutePath());
    library.setTempDir(GlobalSettings::tempDir().absolutePath());
    setEditorRight(true);
}

void LibraryTest::setEditorRight(bool editor)
{
    // The user "-1" has no right to edit; the local default user has it.
    UserSettings::instance()->editorUser =
        editor ? QString::number(ztcb::Deployment::kLocalDefaultUserId) : QStringLiteral("-1");
}

} // namespace reslib_test
