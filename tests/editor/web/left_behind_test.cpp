#include "tests/support/qt/event_loop.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// The files and folders below `folder`, relative to it.
QStringList entriesBelow(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    return entries;
}

} // namespace

// The web engine's default profile outlives the test whose first page made it in that test's folders, and writes
// them as the application ends.
TEST(LeftBehind, AProgramThatShowedAPageLeavesNothingInTheTemporaryFolder)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    // The display that this test holds is the child's too.
    environment.remove(QStringLiteral("VELBOR_TEST_DISPLAYS"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=WebBridgeTest.APageSavesAndReadsAValueThatTheStoreKeepsSealed:"
                                "CoursewareManagerTest.EscapeInThePageClosesIt")});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(test_support::spinUntil([&] { return child.state() == QProcess::NotRunning; }));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(child.exitCode(), 0) << output.toStdString();
    ASSERT_TRUE(output.contains(QLatin1String("[  PASSED  ] 2 tests"))) << output.toStdString();
    EXPECT_EQ(entriesBelow(temporary.path()), QStringList()) << output.toStdString();
}
