/*
 * Tests the store that copies files into one folder and keeps a record of each by id, and the
 * media slices that are cut from such resources. Files are written to a scratch folder, added to
 * the store and compared with the stored copy byte for byte. The cases cover how ids and suffixes
 * are chosen, which ids are refused, when a stored file is replaced and where files go when no
 * usable folder is set.
 */
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/resources/resource_mime_item.h"
#include "editor/services/settings/courseware_folders.h"
#include "model/media_resource_manager.h"
#include "model/resource_manager.h"
#include "tests/support/qt/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = test_support::scratchPath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The file closes as it goes out of scope, so the bytes are on disk before the caller uses the
    // path.
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing file shows up as a mismatch
    // wherever content is expected.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Store : testing::Test
{
    Store() { resources.setRootDir(courseware_folders::coursewareResDir()); }

    ztc::ResourceManager model;
    // Works on model, which has to be declared first to be there when this one is built.
    ResourceManager resources{model};
};

} // namespace

TEST_F(Store, KeepsFilesUnderTheirDigest)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = test_support::scratchPath(QStringLiteral("photo.JPG"));
    // PNG data under a JPG name: the suffix and the content disagree on purpose.
    ASSERT_TRUE(picture.save(path, "PNG"));
    // The expected id is the MD5 of the source file's bytes in hex, so it depends on the content
    // and not on the file's name.
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(readFile(path), QCryptographicHash::Md5).toHex());

    const Resource added = resources.add(path, ztc::ResourceLocation::Local);
    ASSERT_TRUE(added);
    EXPECT_EQ(added.id(), digest);
    // The suffix is the picture's real format.
    EXPECT_EQ(resources.resourceLocalFileName(digest), courseware_folders::coursewareResDir() + digest + ".png");
    EXPECT_EQ(readFile(resources.resourceLocalFileName(digest)), readFile(path));
    // Adding the same content again gives the record that is already there instead of a second
    // one.
    EXPECT_EQ(resources.add(path, ztc::ResourceLocation::Local).model(), added.model());
}

TEST_F(Store, RefusesIdsThatLeaveItsFolder)
{
    const QString path = writeFile(QStringLiteral("a.mp3"), "sound");
    // A step up and both kinds of slash are refused, in adding as well as in asking for a path,
    // since the id becomes part of a file name. The same holds for the extension in the last
    // check.
    for (const char* id : {"../up", "a/b", "a\\b"}) {
        EXPECT_FALSE(resources.add(QLatin1String(id), QStringLiteral("n"), path, ztc::ResourceLocation::Local)) << id;
        EXPECT_TRUE(resources.resourceLocalFileName(QLatin1String(id), QStringLiteral("mp3")).isNull()) << id;
    }
    EXPECT_TRUE(resources.resourceLocalFileName(QStringLiteral("ok"), QStringLiteral("../mp3")).isNull());
}

TEST_F(Store, ReplacesAKnownFileOfAnotherSizeButNotFromTheClipboard)
{
    const QString first = writeFile(QStringLiteral("first.mp3"), "one");
    ASSERT_TRUE(resources.add(QStringLiteral("voice"), QStringLiteral("voice"), first, ztc::ResourceLocation::Local));
    // Taken once and used to the end of the test, as the replacement keeps the id and the suffix
    // and so the path.
    const QString stored = resources.resourceLocalFileName(QStringLiteral("voice"));

    // A pasted item whose file differs from the stored one is not taken.
    const QString other = writeFile(QStringLiteral("other.mp3"), "a longer sound");
    // This overload takes a clipboard item. Unlike the call with a location further down, it does
    // not replace a stored file.
    EXPECT_FALSE(resources.add(ResourceMimeItem{QStringLiteral("voice"), QStringLiteral("voice"), other}));
    EXPECT_EQ(readFile(stored), QByteArray("one"));

    // A missing source leaves it alone; a cut file can be added again.
    EXPECT_FALSE(resources.add(QStringLiteral("voice"), {}, test_support::scratchPath("gone.mp3"),
                               ztc::ResourceLocation::Local));
    EXPECT_EQ(readFile(stored), QByteArray("one"));
    // The id is known, but the sizes differ, 3 bytes against 14, so the new content is copied over
    // the old.
    const Resource replaced =
        resources.add(QStringLiteral("voice"), QStringLiteral("voice"), other, ztc::ResourceLocation::Local);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(readFile(stored), QByteArray("a longer sound"));
    // The record has to follow the file. Were the old size of 3 kept, it would no longer match the
    // stored content.
    EXPECT_EQ(replaced.model()->size, 14);
}

TEST(MediaSlices, ASliceJoinedAgainCanBeStretchedBack)
{
    ztc::MediaResourceManager model;
    MediaResourceManager slices(model);
    ztc::MediaResource slice;
    slice.type = ztc::MediaType::Audio;
    slice.res = "voice";
    slice.endTime = 10000;
    // The limit up to which the slice may be stretched, apart from where it ends now.
    slice.maxEndTime = 10000;
    slices.add(slice);
    // Cuts the slice to 6000 while its limit stays at 10000. It is then split at 2000, and the two
    // parts are joined again.
    slices.setResourceDuration(0, 6000, true);
    slices.split(0, 2000);
    slices.combine(0, 1);
    ASSERT_EQ(slices.count(), 1);
    // The joined slice must get the limit of 10000 back. If it took its present end of 6000 as the
    // limit, the stretch to 10000 below could not be reached.
    EXPECT_EQ(slices.at(0).maxEndTime(), 10000);
    slices.setResourceDuration(0, 10000, true);
    EXPECT_EQ(slices.at(0).endTime(), 10000);
    EXPECT_TRUE(slices.isModified());
}

// A courseware that its owner gave no folder, as one opened only to be shown, resolved its files against the working
// folder and wrote there a file that it already knew.
TEST(StoreWithoutARoot, KeepsAndFindsItsFilesInTheSharedFolderAndNeverInTheWorkingFolder)
{
    const QString first = writeFile(QStringLiteral("first.mp3"), "one");
    const QString other = writeFile(QStringLiteral("other.mp3"), "a longer sound");
    // No folder, a relative one and the working folder itself: for each of them the store must
    // turn to the shared folder.
    for (const QString& root : {QString(), QStringLiteral("res"), QStringLiteral(".")}) {
        ztc::ResourceManager model;
        ResourceManager resources{model};
        resources.setRootDir(root);
        // Compared as absolute paths, so that a separator at the end makes no difference.
        EXPECT_EQ(QDir(resources.rootDir()).absolutePath(), QDir(courseware_folders::coursewareResDir()).absolutePath())
            << qPrintable(root);
        // The lengths 0, 3 and 1 give the ids voice0, voice3 and voice1. The three rounds write to
        // the same folder, so each needs a file name of its own.
        const QString id = QStringLiteral("voice") + QString::number(root.size());
        ASSERT_TRUE(resources.add(id, id, first, ztc::ResourceLocation::Local)) << qPrintable(root);
        // A known id of another size is copied over its stored file.
        ASSERT_TRUE(resources.add(id, id, other, ztc::ResourceLocation::Local)) << qPrintable(root);
        EXPECT_EQ(resources.resourceLocalFileName(id), courseware_folders::coursewareResDir() + id + ".mp3")
            << qPrintable(root);
        // The content is that of the second add, so the replacement too went to the shared folder.
        EXPECT_EQ(readFile(resources.resourceLocalFileName(id)), QByteArray("a longer sound")) << qPrintable(root);
    }
}
