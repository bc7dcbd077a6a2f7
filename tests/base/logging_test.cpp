/*
 * Tests a logger that gathers text and writes it to a file, and log streams that hand finished
 * lines to one installed handler. The Logger cases compare file contents or folder listings in a
 * scratch directory. The stream cases share a fixture whose handler appends to a member list, so
 * it has to be uninstalled before that list is destroyed.
 */
#include "base/log_stream.h"
#include "base/logger.h"
#include "tests/support/qt/paths.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace ztcb;
using namespace test_support;

namespace {

void createLastRead(const QString& name, int daysAgo)
{
    // setFileTime() needs an open file. A failed ASSERT returns from this helper alone, and the
    // calling test goes on.
    QFile file(scratchPath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-daysAgo), QFile::FileAccessTime));
}

class LogStreams : public testing::Test
{
protected:
    // The handler captures this; the destructor body runs before m_lines is destroyed, so no line
    // reaches a dead list.
    ~LogStreams() override { installLogHandler({}); }

    void collect(QObject* context)
    {
        installLogHandler({context != nullptr, context, [this](int level, const QString& text) {
                               m_lines << QStringLiteral("%1|%2").arg(level).arg(text.trimmed());
                           }});
    }

    QStringList m_lines;
};

} // namespace

TEST(Logger, HoldsTextBackUntilTheThresholdOrItsEnd)
{
    const auto path = writeFile(scratchDir() / "a.log", "from an earlier run");
    {
        Logger logger(toQString(path), 4);
        // Two characters but six UTF-8 bytes: nothing is written yet, so the threshold of 4 counts
        // characters.
        logger << "课件";
        EXPECT_EQ(readFile(path), "");
        logger << "ab";
        EXPECT_EQ(readFile(path), "课件ab");
        logger << "c";
    }
    EXPECT_EQ(readFile(path), "课件abc");
}

TEST(Logger, AsMessageHandlerSurvivesAFileThatCannotBeOpened)
{
    // Static because a message handler is a plain function pointer: its lambda can capture
    // nothing.
    static Logger logger(scratchPath("missing/a.log"), 0);
    const auto previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        logger << Logger::formatLine(type, text);
    });
    qWarning("lost");
    qInstallMessageHandler(previous);
    EXPECT_FALSE(QFile::exists(scratchPath("missing")));
}

TEST(Logger, NamesFilesAndLines)
{
    EXPECT_TRUE(Logger::genLogFileName("editor").contains(QRegularExpression(R"(^editor_\d{4}(_\d\d){5}\.log$)")));
    EXPECT_TRUE(
        Logger::formatLine(QtInfoMsg, "at 100%1").contains(QRegularExpression(R"(^Log: {6}\w.* at 100%1\n\z)")));
}

TEST(Logger, ClearsOnlyExpiredLogFiles)
{
    createLastRead("old.log", 6);
    createLastRead("recent.log", 4);
    createLastRead("old.txt", 6);
    // The link has the right suffix and a target read 6 days ago, yet it must stay.
    ASSERT_TRUE(QFile::link(scratchPath("old.txt"), scratchPath("link.log")));

    Logger::clearExpiredLogFiles(scratchPath(), 5);

    EXPECT_EQ(QDir(scratchPath()).entryList(QDir::Files), QStringList({"link.log", "old.txt", "recent.log"}));
}

TEST_F(LogStreams, DeliverOnceAndOnlyWhileTheContextLives)
{
    logStream(0).debug() << "before any handler";
    auto context = std::make_unique<QObject>();
    collect(context.get());
    {
        LogStream stream = logStream(LogLevel::Error);
        stream.debug() << "page" << 7;
        // The moved-from stream ends too, but the line may come out only once.
        const LogStream moved = std::move(stream);
    }
    context.reset();
    logStream(0).debug() << "after the context";

    EXPECT_EQ(m_lines, QStringList("3|page 7"));
}

TEST_F(LogStreams, LinesOfSeveralThreadsStayWholeWhileTheHandlerIsReplaced)
{
    collect(nullptr);
    std::vector<std::thread> threads;
    for (int id = 0; id < 4; ++id) {
        threads.emplace_back([this, id] {
            for (int i = 0; i < 500; ++i) {
                logStream(id).debug() << "from" << id;
                // Every line is followed by a reinstallation. m_lines has no lock, so exact counts
                // need handler calls that never overlap.
                collect(nullptr);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    for (int id = 0; id < 4; ++id)
        EXPECT_EQ(m_lines.count(QStringLiteral("%1|from %1").arg(id)), 500);
}
