/*
 * Checks that style, resource and effect libraries come back from XML as they were written. The
 * first three tests fill a library, serialize it under a root element through Write, and compare
 * or reread the result. Two of them also merge a library with its own stored copy, which must add
 * nothing. The last test looks at what reading alone creates.
 */
#include "model/libraries/effect_library.h"
#include "model/libraries/resource_library.h"
#include "model/libraries/style_library.h"
#include "parser/editor_parser.h"
#include "tests/parser/xml_text.h"

#include <gtest/gtest.h>

namespace ztcparser {
namespace {

using namespace ztc;
using test::Parsed;
using test::Printed;

// The root must be called library, as in the literal that the resource test compares with. The
// Library type is deduced from the arguments, so calls need not name it.
template <class Library>
std::string Write(void (*serialize)(const Library&, TiXmlElement&), const Library& library)
{
    TiXmlElement root("library");
    serialize(library, root);
    return PrintXml(root);
}

TEST(LibraryXml, StylesAndColorsReadBack)
{
    StyleLibrary library;
    // The element without a name gives no style, while the one with a different tag does. Of the
    // colors, the empty entry and c are gone after the round trip.
    EditorParser::DeserializeStyleLibrary(Parsed("<x><themeColors value='a;;b;c'/><styles><skipped/>"
                                                 "<style name='标题' sample='Aa'/><other name='Body'/></styles></x>"),
                                          library);
    ASSERT_EQ(library.GetStyleCount(), 2);
    EXPECT_EQ(library.GetStyleAt(0)->fontSize, 24);
    library.GetStyleAt(1)->bold = true;

    // Reads into the library that the text came from: the count stays 2 because reading replaces
    // the styles instead of adding to them.
    EditorParser::DeserializeStyleLibrary(Parsed(Write(EditorParser::SerializeStyleLibrary, library)), library);
    EXPECT_EQ(library.GetThemeColors(), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(library.GetStyleCount(), 2);
    EXPECT_EQ(library.GetStyleAt(0)->name, "标题");
    EXPECT_EQ(library.GetStyleAt(0)->sample, "Aa");
    EXPECT_TRUE(library.GetStyleAt(1)->bold);
}

TEST(LibraryXml, ResourceLibraryKeepsFoldersAndMaterials)
{
    // A CDATA section cannot contain its own end mark, so the content is split inside it: the
    // first section ends after the two brackets that follow x, and the second starts with the
    // missing angle bracket. Joined, they give the inner section whole.
    const char* const text = R"(
        <library>
          <resources>
            <res id="p1" extension="png" size="3" url="https://example.org/p1.png" type="image" tag="t" name="P"
                 location="1"/>
          </resources>
          <dirs name="root" expanded="true">
            <files/>
            <subs>
              <sub name="素材" expanded="false">
                <files>
                  <file type="1" res="key" name="Card" tags="a b" snapshot="s">
                    <content><![CDATA[<text><![CDATA[x]]]]><![CDATA[></text>]]></content>
                    <related_resources><![CDATA[p1,p2]]></related_resources>
                  </file>
                </files>
                <subs/>
              </sub>
            </subs>
          </dirs>
        </library>)";
    ResourceLibrary library;
    library.GetDir().AddSub("stale");
    EditorParser::DeserializeResourceLibrary(Parsed(text), library);

    EXPECT_EQ(library.GetDir().GetSubAt(0)->GetFile("key").content, "<text><![CDATA[x]]></text>");
    EXPECT_EQ(Write(EditorParser::SerializeResourceLibrary, library), Printed(text));

    // What the server holds arrives whole in an empty library, and changes nothing in the one it came from.
    ResourceLibrary fresh;
    fresh.GetDir().SetExpanded(true); // A folder's own view state is not merged.
    fresh.Merge(library);
    EXPECT_EQ(Write(EditorParser::SerializeResourceLibrary, fresh), Printed(text));
    library.Merge(fresh);
    EXPECT_EQ(Write(EditorParser::SerializeResourceLibrary, library), Printed(text));
}

TEST(LibraryXml, EffectLibraryMergesWithItsStoredCopyUnchanged)
{
    EffectLibrary library;
    library.Add("ding");
    CompositeEffect& effect = *library.GetDir().AddSub("Mine")->AddEffect(std::make_unique<CompositeEffect>());
    Effect& node = *effect.NewNode(std::make_unique<Effect>())->GetEffect();
    node.resId = "ding";
    node.AddPoint(1, 2); // Left over from a move, and not stored.
    const std::string text = Write(EditorParser::SerializeEffectLibrary, library);

    EffectLibrary stored;
    EditorParser::DeserializeEffectLibrary(Parsed(text), stored);
    EXPECT_TRUE(stored.GetDir().IsResourceUsed("ding"));
    EXPECT_EQ(Write(EditorParser::SerializeEffectLibrary, stored), text);

    // The library already holds what the copy has; a merge that added instead of matching would
    // double the folder and change the text.
    library.Merge(stored);
    EXPECT_EQ(Write(EditorParser::SerializeEffectLibrary, library), text);
}

TEST(LibraryXml, ThePublishedFolderComesWithTheTree)
{
    EffectLibrary library;
    EditorParser::DeserializeEffectLibrary(Parsed("<x/>"), library);
    EXPECT_FALSE(library.GetPublishedDir());
    EXPECT_EQ(library.GetDir().GetName(), "root");

    // The published folder is child 1, after folder a, although the text has no second folder:
    // reading a folder tree adds it. Without a tree, as above, there is none.
    EditorParser::DeserializeEffectLibrary(Parsed("<x><dirs><subs><sub name='a'/></subs></dirs></x>"), library);
    ASSERT_TRUE(library.GetPublishedDir());
    EXPECT_EQ(library.GetPublishedDir(), library.GetDir().GetSubAt(1));
}

} // namespace
} // namespace ztcparser
