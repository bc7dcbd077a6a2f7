/*
 * Tests the resource library: a store of files, a tree of folders whose entries refer to those
 * files by id, and the XML form of both. The fixture gives the library a folder on disk first,
 * since addFile writes a scratch file and has the library take it in. Entries are either plain,
 * with the file's id as key, or composite, with the ids in a related list. The constructor of a
 * library also makes it the process library, which several tests here rely on or check.
 */
#include "editor/document/resources/resource_library.h"
#include "editor/services/settings/courseware_folders.h"
#include "tests/support/qt/paths.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

struct Library : testing::Test
{
    // The folder has to be set before a file is added, as the file is stored there.
    Library() { library.setRootDir(courseware_folders::coursewareResDir()); }

    /// A resource whose file lies in the store, named by its content.
    QString addFile(const QByteArray& bytes, const QString& name = QStringLiteral("note.txt"))
    {
        const QString path = test_support::scratchPath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closed before the add, so that the library reads the complete content and not what has
        // been flushed so far.
        file.close();
        return library.add(path, ztc::ResourceLocation::Local).id();
    }

    ztc::ResourceDir& root() { return library.value()->GetDir(); }

    ResourceLibrary library;
};

// Makes an entry that has no file of its own; related holds the ids of its files, separated by
// commas.
ztc::ResourceFile composite(const std::string& key, const std::string& related)
{
    ztc::ResourceFile file(key, {}, {});
    file.kind = ztc::ResourceFileKind::Composite;
    file.related = related;
    return file;
}

} // namespace

TEST_F(Library, IsTheProcessLibraryWhileItLives)
{
    EXPECT_EQ(ResourceLibrary::instance_, &library);
    {
        ResourceLibrary other;
        // The newest library takes the place of the older one as soon as it is built.
        EXPECT_EQ(ResourceLibrary::instance_, &other);
    }
    // When the newer library goes, the pointer is cleared and not handed back, although the outer
    // library still lives.
    EXPECT_EQ(ResourceLibrary::instance_, nullptr);
    EXPECT_EQ(root().GetName(), "root");
}

TEST_F(Library, AddsAFileToAFolderOnce)
{
    QSignalSpy added(&library, &ResourceLibrary::addedFile);
    library.addResourceFile(root(), ztc::ResourceFile("a", "", ""));
    EXPECT_TRUE(library.modified);
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(root().GetFileCount(), 1);

    // Reset by hand, so that the second add can be seen to leave the flag alone.
    library.modified = false;
    library.addResourceFile(root(), ztc::ResourceFile("a", "other", ""));
    EXPECT_FALSE(library.modified);
    EXPECT_EQ(added.count(), 1);
    // The key alone decides whether an entry is known. The second "a" had another snapshot, which
    // is dropped; the first entry stays unchanged.
    EXPECT_EQ(root().GetFiles().front().snapshot, "");
}

TEST_F(Library, FindsFoldersByTheirPath)
{
    ztc::ResourceDir* pictures = root().AddSub("Pictures");
    ztc::ResourceDir* birds = pictures->AddSub("Vögel");
    // A path begins with the name of the root folder. Separators at the start, at the end or
    // doubled make no difference, but upper and lower case do, for the root as well. A path with
    // no name in it finds nothing, not even the root.
    const struct
    {
        const char* path;
        ztc::ResourceDir* found;
    } cases[] = {
        {"", nullptr},
        {"\\", nullptr},
        {"\\root", &root()},
        {"\\root\\Pictures", pictures},
        {"root\\Pictures\\", pictures},
        {"\\\\root\\\\Pictures\\Vögel", birds},
        {"\\Root\\Pictures", nullptr},
        {"\\root\\pictures", nullptr},
        {"\\root\\Pictures\\Fish", nullptr},
    };
    for (const auto& each : cases)
        EXPECT_EQ(library.dirByPath(QString::fromUtf8(each.path)), each.found) << each.path;

    pictures->SetName("Photos");
    EXPECT_EQ(library.dirByPath("\\root\\Pictures\\Vögel"), nullptr);
    // Paths follow the current names: after the rename the same folder object is found under
    // "Photos", and its old path finds nothing.
    EXPECT_EQ(library.dirByPath("\\root\\Photos\\Vögel"), birds);
    root().RemoveSub("Photos");
    EXPECT_EQ(library.dirByPath("\\root\\Photos"), nullptr);
}

TEST_F(Library, ReadsBackWhatItWrote)
{
    const QString id = addFile("words");
    ztc::ResourceDir* sub = root().AddSub("Texts");
    library.addResourceFile(*sub, ztc::ResourceFile(id.toStdString(), "", "tag"));
    // The composite entry refers to the same file as the plain one, so both kinds of entry go
    // through the XML.
    library.addResourceFile(root(), composite("key", id.toStdString()));
    const QString xml = library.toXml();

    ResourceLibrary copy;
    ASSERT_TRUE(ResourceLibrary::loadFromXml(xml, copy.value()));
    EXPECT_EQ(copy.count(), 1);
    EXPECT_TRUE(copy.contains(id));
    ASSERT_NE(copy.dirByPath("\\root\\Texts"), nullptr);
    EXPECT_TRUE(copy.dirByPath("\\root\\Texts")->ContainsFile(id.toStdString()));
    EXPECT_EQ(copy.value()->GetDir().GetFile("key").related, id.toStdString());
    // Writing the copy again must give the same text, which catches a loss or a change of order
    // that the single checks above would miss.
    EXPECT_EQ(copy.toXml(), xml);
}

TEST_F(Library, KeepsItsContentWhenTheTextIsNoLibraryAndEmptiesForEmptyText)
{
    const QString id = addFile("kept");
    root().AddSub("Kept");
    // Three ways to be no library: no XML, elements left open, and a declaration without a root
    // element. The content must survive each of them, so nothing may be cleared before the text
    // has proved readable.
    for (const char* text : {"not xml at all", "<resourceLibrary><dirs>", "<?xml version=\"1.0\"?>"}) {
        EXPECT_FALSE(ResourceLibrary::loadFromXml(text, library.value())) << text;
        EXPECT_TRUE(library.contains(id)) << text;
        EXPECT_NE(library.dirByPath("\\root\\Kept"), nullptr) << text;
    }
    // Empty text gives false as well but empties the library. The result alone therefore does not
    // tell a caller whether the old content is still there.
    EXPECT_FALSE(ResourceLibrary::loadFromXml(QString(), library.value()));
    EXPECT_EQ(library.count(), 0);
    EXPECT_EQ(root().GetSubCount(), 0);
}

TEST_F(Library, TellsWhetherTheFilesOfEntriesAreHere)
{
    const QString here = addFile("here");
    const std::string missing = "0123456789abcdef0123456789abcdef";
    // No entries, or a composite without ids, need no file and count as present.
    EXPECT_TRUE(ResourceLibrary::areResourcesExist({}));
    EXPECT_TRUE(ResourceLibrary::areResourcesExist({composite("empty", "")}));
    // The commas at both ends of the related list make empty parts, which are skipped and not
    // taken for missing files.
    EXPECT_TRUE(ResourceLibrary::areResourcesExist(
        {ztc::ResourceFile(here.toStdString(), "", ""), composite("both", "," + here.toStdString() + ",")}));
    // An id without a record has no file, and neither has a record whose name would leave the folder.
    EXPECT_FALSE(ResourceLibrary::areResourcesExist({ztc::ResourceFile(missing, "", "")}));
    // One missing file is enough to fail the composite.
    EXPECT_FALSE(ResourceLibrary::areResourcesExist({composite("some", here.toStdString() + "," + missing)}));
    ztc::Resource outside;
    outside.id = "../x";
    outside.extension = "txt";
    // Put straight into the model, so that the id has a record and only its form can make the
    // check fail.
    library.value()->Add(outside);
    EXPECT_FALSE(ResourceLibrary::areResourcesExist({ztc::ResourceFile("../x", "", "")}));
}
