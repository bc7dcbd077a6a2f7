/*
 * Checks copying into a store folder, where a copy is named by the MD5 of its content unless the
 * caller gives a name. The static functions of the worker are called directly for results and
 * failures, while the transport is driven through its queue and its finished signal, which needs a
 * spinning event loop. Several tests list the folder afterwards, so that leftovers count as
 * failures too.
 */
#include "editor/services/files/file_transport.h"

#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace test_support;

namespace {

// Opens, but cannot be read from its start.
constexpr char kUnreadable[] = "/proc/self/mem";

class FileStore : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(m_store)); }

    static QString make(const char* name, std::string_view bytes)
    {
        return toQString(writeFile(scratchDir() / name, bytes));
    }
    // Hidden files are listed too, so that a partial copy under a dotted name would show up.
    QStringList stored() const { return QDir(m_store).entryList(QDir::Files | QDir::Hidden); }

    const QString m_store = scratchPath("store");
};

TEST_F(FileStore, EqualFilesLieOnceUnderTheirHash)
{
    // Two full blocks and 5 bytes more, with only the last byte different: a hash that missed the
    // short final block would give another name.
    std::string bytes(2 * FileTransportWorker::kBlockSize + 5, 'a');
    bytes.back() = 'z';
    const QString name = QCryptographicHash::hash(bytes.c_str(), QCryptographicHash::Md5).toHex() + ".mp3";

    EXPECT_EQ(FileTransportWorker::copyTo(make("one.mp3", bytes), m_store), m_store + '/' + name);
    EXPECT_EQ(FileTransportWorker::copyTo(make("two.mp3", bytes), m_store), m_store + '/' + name);
    // A name already in the store wins over new content: the path comes back and the first bytes
    // stay.
    EXPECT_EQ(FileTransportWorker::copyTo(make("other", "other"), m_store, name), m_store + '/' + name);
    EXPECT_EQ(stored(), QStringList{name});
    EXPECT_TRUE(readFile((m_store + '/' + name).toStdString()) == bytes);
    // As everything that the editor writes, for its owner alone.
    EXPECT_EQ(QFileInfo(m_store + '/' + name).permissions() & 0x0077, 0);

    EXPECT_EQ(FileTransportWorker::copyTo(make("empty", ""), m_store), m_store + "/d41d8cd98f00b204e9800998ecf8427e.");
}

TEST_F(FileStore, FailuresLeaveNothingBehind)
{
    const QString source = make("source", "content");
    EXPECT_TRUE(FileTransportWorker::calcFileID(kUnreadable).isNull());
    EXPECT_EQ(FileTransportWorker::copyTo(kUnreadable, m_store, "partial"), "");
    EXPECT_EQ(FileTransportWorker::copyTo(source, m_store, "../outside"), "");
    EXPECT_EQ(FileTransportWorker::copyTo(source, ""), "");
    EXPECT_EQ(stored(), QStringList());

    // The device opens for writing but refuses the bytes as if the disk were full, so the failure
    // comes during the copy.
    EXPECT_FALSE(FileTransportWorker::copy(source, "/dev/full"));
    // The target is the source itself by another path; opening it for writing would empty it.
    EXPECT_TRUE(FileTransportWorker::copy(source, m_store + "/../source"));
    EXPECT_EQ(readFile(source.toStdString()), "content");
}

TEST_F(FileStore, QueuedCopiesAreAnsweredInOrder)
{
    FileTransport transport;
    QSignalSpy finished(&transport, &FileTransport::finished);
    // The middle copy fails, yet it is answered in its turn, with an empty target, and does not
    // hold up the third.
    transport.copy(make("a", "1"), m_store, "a");
    transport.copy(scratchPath("missing"), m_store);
    transport.copy(make("c", "3"), m_store, "c");
    ASSERT_TRUE(spinUntil(finished, 3));
    EXPECT_EQ(finished[0], QVariantList({scratchPath("a"), m_store + "/a"}));
    EXPECT_EQ(finished[1], QVariantList({scratchPath("missing"), ""}));
    EXPECT_EQ(finished[2], QVariantList({scratchPath("c"), m_store + "/c"}));
}

TEST_F(FileStore, ClosingStopsTheCopyInProgressAtOnceAndLeavesNoFile)
{
    // Hashing a sparse file of 2 GiB takes seconds; stopping should take one block.
    const QString source = scratchPath("large.mp4");
    QFile large(source);
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(2LL * 1024 * 1024 * 1024));
    large.close();

    // The worker replaces this mark, which proves that the copy has begun before the transport is
    // destroyed.
    FileTransportWorker::calc_id_speed = 1;
    auto transport = std::make_unique<FileTransport>();
    QSignalSpy finished(transport.get(), &FileTransport::finished);
    transport->copy(source, m_store);
    ASSERT_TRUE(spinUntil([] { return FileTransportWorker::calc_id_speed != 1; }));

    QElapsedTimer clock;
    clock.start();
    transport.reset();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(stored(), QStringList());
}

TEST_F(FileStore, CopiesOfOneFileAtTheSameTimeAllGetTheStoredFile)
{
    const QString source = make("same.mp4", std::string(3 * FileTransportWorker::kBlockSize, 'v'));
    // Sized before the threads start, as each one writes through a reference to its own element.
    std::vector<QString> results(6);
    std::vector<std::thread> copies;
    for (QString& result : results)
        copies.emplace_back([&] { result = FileTransportWorker::copyTo(source, m_store); });
    for (std::thread& copy : copies)
        copy.join();
    const QString stored = m_store + '/' + FileTransportWorker::calcFileID(source) + ".mp4";
    for (const QString& result : results)
        EXPECT_EQ(result, stored);
    // The local path hides the method of the same name, hence this->.
    EXPECT_EQ(this->stored(), QStringList{QFileInfo(stored).fileName()});
}

} // namespace
