// Pages made once for all who ask for them meanwhile, each read through a file of its own.

#include "local_platform/refusal.h"
#include "local_platform/routes/shared_pages.h"
#include "tests/support/qt/paths.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <QDir>

#include <atomic>
#include <future>

using platform::Refusal;
using platform::SharedPages;
using platform::Status;
using namespace test_support;

namespace {

constexpr qint64 kPageBytes = 1000;

/// A page of `kPageBytes` of that letter, in the scratch folder.
std::unique_ptr<QTemporaryFile> pageOf(char letter)
{
    auto file = std::make_unique<QTemporaryFile>(scratchPath("page.XXXXXX"));
    EXPECT_TRUE(file->open() && file->write(QByteArray(kPageBytes, letter)) == kPageBytes && file->seek(0));
    return file;
}

QByteArray readAll(const std::unique_ptr<QFileDevice>& file)
{
    return file->readAll();
}

int pagesOnDisk()
{
    return QDir(scratchPath(".")).entryList({"page.*"}, QDir::Files).size();
}

/// Says that its asker has gone only once told to, and that it has waited, once it has been asked while it waits.
struct Asker
{
    std::atomic<bool> gone = false;
    std::atomic<bool> waits = false;
    std::function<bool()> hasGone()
    {
        return [this] {
            waits = true;
            return gone.load();
        };
    }
};

} // namespace

TEST(SharedPages, AskersWhileAPageIsMadeReadTheOnePageMadeOnce)
{
    SharedPages pages(1 << 20);
    std::atomic<int> made = 0;
    Asker second;
    // The first asker's page waits for the second to wait for it.
    const auto make = [&](const std::function<bool()>&) {
        ++made;
        EXPECT_TRUE(waitUntil([&] { return second.waits.load(); }));
        return pageOf('a');
    };
    auto first = std::async(std::launch::async, [&] { return readAll(pages.open("a", make, [] { return false; })); });
    ASSERT_TRUE(waitUntil([&] { return made == 1; }));
    const QByteArray waited = readAll(pages.open("a", make, second.hasGone()));
    EXPECT_EQ(first.get(), QByteArray(kPageBytes, 'a'));
    EXPECT_EQ(waited, QByteArray(kPageBytes, 'a'));
    EXPECT_EQ(readAll(pages.open("a", make, [] { return false; })), waited) << "held for the next";
    EXPECT_EQ(made, 1);
}

// The first asker makes the page; its work stops only once nobody who asked is left.
TEST(SharedPages, MakingGoesOnWhileAnyAskerIsThere)
{
    SharedPages pages(1 << 20);
    Asker second;
    std::atomic<bool> started = false;
    bool wentOn = false;
    const auto make = [&](const std::function<bool()>& goOn) {
        EXPECT_FALSE(goOn()) << "nobody else asked yet";
        started = true;
        EXPECT_TRUE(waitUntil([&] { return second.waits.load(); }));
        wentOn = goOn();
        return pageOf('b');
    };
    auto gone = std::async(std::launch::async, [&] { return pages.open("b", make, [] { return true; }); });
    ASSERT_TRUE(waitUntil([&] { return started.load(); }));
    EXPECT_EQ(readAll(pages.open("b", make, second.hasGone())), QByteArray(kPageBytes, 'b'));
    gone.get();
    EXPECT_TRUE(wentOn) << "stopped for the first asker alone";

    // With every asker gone, making stops, and the next asker makes the page anew.
    const auto stopping = [](const std::function<bool()>& goOn) {
        if (!goOn())
            throw platform::givenUpRefusal();
        return pageOf('c');
    };
    EXPECT_THROW(pages.open("c", stopping, [] { return true; }), Refusal);
    EXPECT_EQ(readAll(pages.open("c", stopping, [] { return false; })), QByteArray(kPageBytes, 'c'));
}

TEST(SharedPages, WhatMakingThrowsReachesEveryAskerAndIsNotHeld)
{
    SharedPages pages(1 << 20);
    Asker second;
    std::atomic<int> made = 0;
    const auto failing = [&](const std::function<bool()>&) -> std::unique_ptr<QTemporaryFile> {
        ++made;
        EXPECT_TRUE(waitUntil([&] { return second.waits.load(); }));
        throw Refusal(Status::NotFound, "cannot be read");
    };
    auto first = std::async(std::launch::async, [&] { pages.open("d", failing, [] { return false; }); });
    ASSERT_TRUE(waitUntil([&] { return second.waits.load() || made == 1; }));
    try {
        pages.open("d", failing, second.hasGone());
        ADD_FAILURE() << "opened";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.status(), Status::NotFound);
    }
    EXPECT_THROW(first.get(), Refusal);
    EXPECT_THROW(pages.open(
                     "d", [](const auto&) -> std::unique_ptr<QTemporaryFile> { throw Refusal(Status::Busy, "busy"); },
                     [] { return false; }),
                 Refusal);
    EXPECT_EQ(made, 1);
}

TEST(SharedPages, APageStaysWhileItIsReadAndGoesOncePastTheBound)
{
    SharedPages pages(kPageBytes);
    std::unique_ptr<QFileDevice> reader = pages.open(
        "e", [](const auto&) { return pageOf('e'); }, [] { return false; });
    pages.open(
        "f", [](const auto&) { return pageOf('f'); }, [] { return false; });
    EXPECT_EQ(pagesOnDisk(), 2);
    int madeAgain = 0;
    EXPECT_EQ(readAll(pages.open(
                  "e", [&](const auto&) { return ++madeAgain, pageOf('x'); }, [] { return false; })),
              QByteArray(kPageBytes, 'e'))
        << "made again while it was read";
    EXPECT_EQ(madeAgain, 0);
    EXPECT_EQ(readAll(reader), QByteArray(kPageBytes, 'e'));

    // Held past the bound by nobody, the page that was asked for longest ago goes with its last reader.
    reader.reset();
    pages.open(
        "g", [](const auto&) { return pageOf('g'); }, [] { return false; });
    EXPECT_EQ(pagesOnDisk(), 1);
}
