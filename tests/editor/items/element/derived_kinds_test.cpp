#include "editor/document/elements/element.h"
#include "editor/items/element/derived_kinds.h"
#include "editor/items/element/element_item.h"
#include "model/elements/element_text.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"

#include <gtest/gtest.h>

using namespace items_test;

namespace {

/// A text as lessons store it, in a box of that width, and whether letters of another text can be told from its own.
struct LetteredText
{
    const char* name;
    const char* html;
    int width;
    bool told = true;
};

const LetteredText kTexts[] = {
    {"one_row", "<p>Rain</p>", 300},
    {"wrapped_at_spaces", "<p>Water rises from the sea as vapour and falls again as rain</p>", 200},
    {"paragraphs", "<p>Evaporation</p><p>Condensation</p><p>Precipitation</p>", 300},
    {"rows_broken", "The Sun<br/>warms the sea", 300},
    {"empty_paragraph", "<p>Clouds</p><p></p><p>Rain</p>", 300},
    {"list", "<ul><li>Steam</li><li>Dew</li></ul>", 300},
    {"spaces_kept_and_trailing", "<p>Two&nbsp;&nbsp;spaces  and a trailing one </p>", 150},
    {"word_broken_within", "<p>Supercalifragilisticexpialidocious</p>", 80},
    // The count walks a table's cells otherwise than its text: its letters are taken as counted.
    {"table_in_text", "<table><tr><td>Sea</td><td>Sky</td></tr><tr><td>Salt</td><td>Cloud</td></tr></table>", 300,
     false},
};

constexpr Id kFirstText = 301;

void addTexts(ztc::Courseware&, ztc::Page& page)
{
    Id id = kFirstText;
    for (const LetteredText& row : kTexts) {
        auto& text = builder::Add<ztc::ElementText>(page, id++);
        place(text, 20, 20, row.width, 200);
        text.SetFontSize(24);
        text.SetContent(row.html);
    }
}

} // namespace

// The letters that the canvas counts of a text add up to the text's own, whatever its shape; those of another text,
// as a lesson made elsewhere may store them beside a text changed since, do not, and the save counts them again.
TEST(DerivedKinds, LettersCountedOfAnotherTextAreLacked)
{
    SceneFixture fixture(&addTexts);
    Id id = kFirstText;
    for (const LetteredText& row : kTexts) {
        SCOPED_TRACE(row.name);
        Element& text = fixture.element(id);
        ElementItem* item = fixture.item(id++);
        ASSERT_NE(item, nullptr);
        auto& model = *text.model()->As<ztc::ElementText>();
        EXPECT_TRUE(derived_kinds::lacksLineLetters(text)) << "none stored";

        item->beginToSave();
        const std::string counted = model.GetLineLetters();
        ASSERT_FALSE(counted.empty());
        EXPECT_FALSE(derived_kinds::lacksLineLetters(text)) << "counted by the canvas: " << counted;

        model.SetLineLetters(counted + ",5");
        EXPECT_EQ(derived_kinds::lacksLineLetters(text), row.told) << "a row more";
        model.SetLineLetters("5");
        EXPECT_EQ(derived_kinds::lacksLineLetters(text), row.told) << "of \"Hello\"";
        model.SetLineLetters("5,x");
        EXPECT_TRUE(derived_kinds::lacksLineLetters(text)) << "unreadable";

        item->beginToSave();
        EXPECT_EQ(model.GetLineLetters(), counted);
        EXPECT_FALSE(derived_kinds::lacksLineLetters(text));
    }
}
