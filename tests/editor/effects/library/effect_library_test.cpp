/*
 * Checks the editor's effect library without a window or a platform: its folder tree, its text
 * form and the file names it gives resources. The tests change folders through the editor's
 * EffectLibrary, which signals and sets modified, and then look at the result in the model that
 * value() returns. The text leaves through toXml and comes back through the static loadFromXml,
 * whose return value says whether the target was filled.
 */
#include "editor/effects/library/effect_library.h"
#include "model/effects/composite_effect.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

// Joins the names of the direct sub-folders in their stored order, so one comparison checks names,
// count and order. Deeper folders are left out.
std::string folderNames(const ztc::EffectDir& dir)
{
    std::string names;
    for (int i = 0; i < dir.GetSubCount(); ++i)
        names += (names.empty() ? "" : ",") + dir.GetSubAt(i)->GetName();
    return names;
}

TEST(EffectLibraryTest, AFreshLibraryHasThePublishedFolderAndNoVersions)
{
    EffectLibrary library;
    // Constructing a library makes it the one instance() returns, which is how code that is handed
    // no library finds it.
    EXPECT_EQ(EffectLibrary::instance(), &library);
    EXPECT_EQ(library.latestVersion, 0);
    EXPECT_EQ(library.baseVersion, 0);
    EXPECT_FALSE(library.modified);
    EXPECT_NE(library.value()->GetPublishedDir(), nullptr);
    EXPECT_FALSE(library.rootDir().isEmpty());
}

TEST(EffectLibraryTest, PathsGoFromTheRootByBackslashes)
{
    EffectLibrary library;
    ztc::EffectDir* root = &library.value()->GetDir();
    library.addSubDir(root, "Dir");
    ztc::EffectDir* dir = root->GetSub("Dir");
    library.addSubDir(dir, "Inner");
    // A path starts at "root" and matches case. Doubled, leading and trailing backslashes are
    // skipped, while a slash is no separator, so "root/Dir" is looked up as one unknown name.
    const struct
    {
        const char* path;
        ztc::EffectDir* expected;
    } cases[] = {
        {"", nullptr},
        {"root", root},
        {"\\\\root\\\\Dir\\", dir},
        {"root\\Dir\\Inner", dir->GetSub("Inner")},
        {"root/Dir", nullptr},
        {"Root\\Dir", nullptr},
        {"root\\Missing", nullptr},
        {"root\\dir", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(library.dirByPath(c.path), c.expected) << c.path;
}

TEST(EffectLibraryTest, FoldersAreReportedAndMarkTheLibraryModified)
{
    EffectLibrary library;
    ztc::EffectDir* root = &library.value()->GetDir();
    QList<ztc::EffectDir*> added;
    QList<ztc::EffectDir*> removing;
    QObject::connect(&library, &EffectLibrary::subDirAdded,
                     [&](ztc::EffectDir*, ztc::EffectDir* sub) { added.append(sub); });
    // The signal comes before the folder goes, so a listener can still find the folder by name and
    // use the pointer.
    QObject::connect(&library, &EffectLibrary::subDirAboutToBeRemoved, [&](ztc::EffectDir*, ztc::EffectDir* sub) {
        EXPECT_EQ(root->GetSub("Dir"), sub);
        removing.append(sub);
    });

    library.removeSubDir(root, "Nothing");
    library.removeSubDir(nullptr, "Nothing");
    library.addSubDir(nullptr, "Nothing");
    EXPECT_EQ(removing.count() + added.count(), 0);
    EXPECT_FALSE(library.modified);

    library.addSubDir(root, "Dir");
    ztc::EffectDir* dir = root->GetSub("Dir");
    library.modified = false;
    // Adding a name that exists makes no second folder, yet it signals with the existing one and
    // sets modified again. The count of 2 is the published folder and "Dir".
    library.addSubDir(root, "Dir");
    EXPECT_EQ(added, QList<ztc::EffectDir*>({dir, dir}));
    EXPECT_TRUE(library.modified);
    EXPECT_EQ(root->GetSubCount(), 2);

    library.modified = false;
    library.removeSubDir(root, "Dir");
    EXPECT_EQ(removing.count(), 1);
    EXPECT_EQ(root->GetSub("Dir"), nullptr);
    EXPECT_TRUE(library.modified);
}

TEST(EffectLibraryTest, TheTextRoundTripsAndAnyRootNameReads)
{
    EffectLibrary library;
    library.addSubDir(&library.value()->GetDir(), "Dir");
    auto effect = std::make_unique<ztc::CompositeEffect>();
    effect->name = "Bounce";
    library.value()->GetDir().GetSub("Dir")->AddEffect(std::move(effect));
    QString xml = library.toXml();
    EXPECT_TRUE(xml.startsWith("<effectLibrary"));

    ztc::EffectLibrary read;
    ASSERT_TRUE(EffectLibrary::loadFromXml(xml, &read));
    EXPECT_EQ(folderNames(read.GetDir()), "__published__,Dir");
    EXPECT_EQ(read.GetDir().GetSub("Dir")->GetEffectAt(0)->name, "Bounce");

    // Replaces the name in the opening and the closing tag alike, so the text stays well formed.
    xml.replace("effectLibrary", "anotherName");
    ztc::EffectLibrary renamed;
    ASSERT_TRUE(EffectLibrary::loadFromXml(xml, &renamed));
    EXPECT_EQ(folderNames(renamed.GetDir()), "__published__,Dir");
}

TEST(EffectLibraryTest, TextThatDoesNotReadChangesNothing)
{
    EffectLibrary library;
    library.addSubDir(&library.value()->GetDir(), "Kept");
    library.value()->Add("sound1")->extension = "mp3";
    const QString before = library.toXml();
    const QString cut = before.left(before.size() / 2);
    const QString deep = QString("<a>").repeated(100000);
    // Each text is read into the live library, so a reader that filled its target before finding
    // the error would show in the comparison. The last text nests 100000 elements and must end in
    // false too.
    for (const QString& text : {QString(), QString("not xml at all"), QString("<?xml version=\"1.0\"?>"), cut, deep}) {
        EXPECT_FALSE(EffectLibrary::loadFromXml(text, library.value())) << text.left(40).toStdString();
        EXPECT_EQ(library.toXml(), before);
    }
    EXPECT_EQ(library.count(), 1);
}

TEST(EffectLibraryTest, OnlyPlainFileNamesAreUsedForResources)
{
    ztc::Resource resource;
    resource.id = "abc";
    resource.extension = "mp3";
    EXPECT_EQ(EffectLibrary::safeFileName(resource), "abc.mp3");
    // A separator in the id or in the extension, or nothing in both, gives an empty name instead
    // of a path.
    for (const auto& [id, extension] : std::initializer_list<std::pair<std::string, std::string>>{
             {"../x", "mp3"}, {"a/b", "mp3"}, {"a", "mp3/../../x"}, {"..\\x", "wav"}, {"", ""}}) {
        resource.id = id;
        resource.extension = extension;
        EXPECT_EQ(EffectLibrary::safeFileName(resource), QString()) << id << "." << extension;
    }
}

} // namespace
