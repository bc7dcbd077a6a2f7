/*
 * Checks the effect, resource and style libraries: directory trees that can be copied and merged,
 * the cleaning of unused resources, and the search for a matching style. An effect or resource
 * library pairs a flat set of resources with a tree of directories that refers to them by id.
 * Merge compares two such trees by directory name and content, and Clean walks the tree to find
 * the ids that must stay.
 */
#include "model/libraries/effect_library.h"
#include "model/libraries/resource_library.h"
#include "model/libraries/style_library.h"

#include <gtest/gtest.h>

namespace ztc {
namespace {

std::vector<std::string> IdsOf(const ResourceManager& resources)
{
    std::vector<std::string> ids;
    for (const Resource* resource : resources.GetAll())
        ids.push_back(resource->id);
    return ids;
}

/// Adds an effect whose only node plays `sound`.
CompositeEffect* AddEffect(EffectDir& dir, const std::string& sound)
{
    CompositeEffect* effect = dir.AddEffect(std::make_unique<CompositeEffect>());
    effect->NewNode(std::make_unique<Effect>())->GetEffect()->resId = sound;
    return effect;
}

// Fills the fields that a plain file entry leaves alone, so a merge that drops one of them is
// noticed. The related ids form one comma separated string.
ResourceFile Material(const std::string& key)
{
    ResourceFile file(key, "preview", "tag");
    file.kind = ResourceFileKind::Composite;
    file.name = "Material";
    file.content = "<elements/>";
    file.related = "p1,p2";
    return file;
}

TEST(LibraryDir, CopiesAreRootsOfTheirOwnTree)
{
    ResourceDir root;
    ResourceDir& a = *root.AddSub("a");
    // Adding an existing name returns the directory already there, which later cases use to reach
    // it again.
    EXPECT_EQ(root.AddSub("a"), &a);
    a.AddSub("b")->AddFile("file", "", "");

    ResourceDir copy(a);
    // The copy is cut off from the original parent, while the directories below it must point to
    // the copy.
    EXPECT_FALSE(copy.GetParent());
    EXPECT_EQ(copy.GetSub("b")->GetParent(), &copy);
    EXPECT_FALSE(copy.GetSub("b")->AddFile("file", "", ""));

    // The source lies inside the target, so it must be copied before the old subdirectories are
    // released.
    root = a;
    EXPECT_EQ(root.GetSub("b")->GetParent(), &root);
}

TEST(EffectLibrary, MergeAddsOnlyWhatDiffers)
{
    EffectLibrary ours;
    ours.Add("ding")->name = "ours";
    EffectDir& dir = *ours.GetDir().AddSub("x");
    AddEffect(dir, "ding");
    AddEffect(*ours.GetPublishedDir(), "");

    EffectLibrary theirs = ours;
    EffectDir& theirDir = *theirs.GetDir().GetSub("x");
    // A different group index does not make an effect different, so the merge below adds no second
    // one.
    theirDir.GetEffectAt(0)->groupIndex = 3;
    theirs.GetById("ding")->name = "theirs";
    ours.Merge(theirs);
    // Merging a library into itself must change nothing, and must not extend a list while walking
    // it.
    ours.Merge(ours);
    EXPECT_EQ(ours.GetDir().GetSubCount(), 2);
    EXPECT_EQ(dir.GetEffectCount(), 1);
    EXPECT_EQ(ours.GetPublishedDir()->GetEffectCount(), 1);
    EXPECT_EQ(ours.GetById("ding")->name, "ours");

    // A new duration deep in the node tree does count as a difference, so their effect now joins
    // ours and the count becomes 2.
    theirDir.GetEffectAt(0)->GetRoot().GetChildAt(0)->GetEffect()->duration = 5;
    AddEffect(*theirDir.AddSub("y"), "dong");
    theirs.Add("dong");
    ours.Merge(theirs);
    EXPECT_EQ(dir.GetEffectCount(), 2);
    EXPECT_EQ(dir.GetSub("y")->GetParent(), &dir);
    EXPECT_TRUE(ours.Contains("dong"));
}

TEST(EffectLibrary, CleanKeepsTheSoundsOfEffectsAndOfTheirNodes)
{
    EffectLibrary library;
    for (const char* id : {"node", "own", "unused"})
        library.Add(id);
    // The node's sound and the composite's own resource are separate ids, and both must survive
    // the cleaning, even two directories down.
    AddEffect(*library.GetDir().AddSub("a")->AddSub("b"), "node")->resId = "own";

    EXPECT_TRUE(library.GetDir().IsResourceUsed("node"));
    library.Clean();
    EXPECT_EQ(IdsOf(library), (std::vector<std::string>{"node", "own"}));

    library.Clear();
    EXPECT_FALSE(library.GetPublishedDir());
}

TEST(ResourceDir, HoldsEachResOnce)
{
    ResourceDir dir;
    EXPECT_TRUE(dir.AddFile("a", "s", "t"));
    // The key alone decides, so an entry of another kind is refused too.
    EXPECT_FALSE(dir.AddFile(Material("a")));
    EXPECT_TRUE(dir.IsFile("a"));

    dir.RemoveFile(dir.GetFiles().front().res);
    EXPECT_FALSE(dir.IsFile("a"));
    EXPECT_TRUE(dir.AddFile(Material("a")));
    // The key is held again, but by a composite entry, and IsFile is true for plain files alone.
    EXPECT_FALSE(dir.IsFile("a"));

    dir.Clear();
    // Clearing must also release the keys, or this addition would be refused.
    EXPECT_TRUE(dir.AddFile("a", "", ""));
}

TEST(ResourceDir, TellsWhereAKindOfEntryFits)
{
    ResourceDir root;
    EXPECT_FALSE(root.ContainsSameSubDir(ResourceFileKind::File));
    ResourceDir& sub = *root.AddSub("a");
    sub.AddFile(Material("m"));
    EXPECT_TRUE(root.ContainsSameSubDir(ResourceFileKind::Composite));
    EXPECT_FALSE(root.ContainsSameSubDir(ResourceFileKind::File));
    // Directory "a" holds a composite and does not fit a plain file. The empty directory below it
    // has no kind yet, so it changes the answer.
    sub.AddSub("empty");
    EXPECT_TRUE(root.ContainsSameSubDir(ResourceFileKind::File));
}

TEST(ResourceLibrary, MergeBringsMaterialsWholeAndKeepsOurEntries)
{
    ResourceLibrary ours;
    ResourceDir& dir = *ours.GetDir().AddSub("x");
    dir.AddFile("shared", "", "ours");
    // The argument is a copy with equal content, so neither a second "x" nor a second file may
    // appear.
    ours.Merge(ResourceLibrary(ours));
    EXPECT_EQ(ours.GetDir().GetSubCount(), 1);
    EXPECT_EQ(dir.GetFileCount(), 1);

    ResourceLibrary theirs;
    theirs.GetDir().AddSub("x")->AddFile("shared", "", "theirs");
    theirs.GetDir().AddSub("x")->AddFile(Material("key"));
    ours.Merge(theirs);

    // The key exists on both sides, so our entry wins with its tags unchanged.
    EXPECT_EQ(dir.GetFile("shared").tags, "ours");
    const ResourceFile arrived = dir.GetFile("key");
    EXPECT_EQ(arrived.kind, ResourceFileKind::Composite);
    EXPECT_EQ(arrived.content, "<elements/>");
    EXPECT_EQ(arrived.related, "p1,p2");
}

TEST(ResourceLibrary, CleanKeepsFilesSnapshotsAndWhatMaterialsUse)
{
    ResourceLibrary library;
    for (const char* id : {"file", "key", "p2", "preview", "unused"})
        library.Add(id);
    library.GetDir().AddFile("file", "", "");
    library.GetDir().AddSub("a")->AddFile(Material("key"));
    library.Clean();
    // The key of a material is not a resource id, so the resource called "key" goes. Its snapshot
    // and related ids stay; p1 was never in the library and is not created.
    EXPECT_EQ(IdsOf(library), (std::vector<std::string>{"file", "p2", "preview"}));
}

TEST(ResourceLibrary, CleanTakesEachIdOfARelatedListAndIgnoresTags)
{
    ResourceLibrary library;
    for (const char* id : {"one", "two", "tagged", "on"})
        library.Add(id);
    ResourceFile composite("key", "", "tagged");
    composite.kind = ResourceFileKind::Composite;
    // Empty parts at the ends and between commas are skipped. Ids are compared whole, so "on" is
    // not kept for being part of "one", and a tag does not keep a resource.
    composite.related = ",one,,two,";
    library.GetDir().AddSub("deep")->AddSub("deeper")->AddFile(composite);
    library.Clean();
    EXPECT_EQ(IdsOf(library), (std::vector<std::string>{"one", "two"}));
}

TEST(StyleLibrary, MatchesTheFirstStyleWhateverItsSpacingAndArea)
{
    TextStyle style;
    style.name = "Title";
    style.fontColor = "#ffaabbcc";
    StyleLibrary source;
    source.AddStyle(style);
    style.name = "Twin";
    source.AddStyle(style);
    const StyleLibrary library = source;

    // Takes over the text properties without the name. The style is called "Twin" by now, yet
    // "Title" is found, because equal styles are tried in the order of adding.
    PropertyText text = style;
    text.lineHeight = 150;
    text.listType = 1;
    ASSERT_TRUE(library.MatchedStyle(text));
    EXPECT_EQ(library.MatchedStyle(text)->name, "Title");
    // Applying a style keeps the text's area, so a text area that took the style has it.
    text.textArea = !style.textArea;
    ASSERT_TRUE(library.MatchedStyle(text));
    EXPECT_EQ(library.MatchedStyle(text)->name, "Title");
    // Colors are compared as plain strings, so the same color in capitals does not match.
    text.fontColor = "#FFAABBCC";
    EXPECT_FALSE(library.MatchedStyle(text));
}

} // namespace
} // namespace ztc
