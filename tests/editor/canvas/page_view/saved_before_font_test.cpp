// What a save derived of a page not shown while a text of it was drawn in a substitute for its family (its letters of
// each line) is derived again at the next save once the family's file comes, as after a change of the page.

#include "base/text_util.h"
#include "editor/canvas/page_view/derived_values.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/items/element/derived_kinds.h"
#include "model/elements/element_text.h"
#include "model/properties/property_layout.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/paths.h"

#include <QFontDatabase>

#include <memory>

#include <gtest/gtest.h>

using namespace test_support;

namespace {

constexpr char kDownloaded[] = "Velbor Mono";
constexpr int kShown = 11;
constexpr int kInDownloaded = 12;
constexpr int kInOther = 13;
constexpr int kText = 301;

// The text gets a fixed id, by which letters() finds it again. At 30px the sentence is far wider
// than the 330 of the box, so it has to wrap, and where it wraps depends on the letter widths of
// the family. A shorter sentence or a wider box could break alike in both fonts and hide the
// difference.
void addText(ztc::Page& page, const char* family)
{
    auto& text = builder::Add<ztc::ElementText>(page, kText);
    ztc::PropertyLayout& box = text.GetLayout();
    box.x = 40;
    box.y = 40;
    box.width = 330;
    box.height = 300;
    text.SetTextArea(true);
    text.SetContent(std::string("<html><body><p><span style=\" font-family:'") + family
                    + "'; font-size:30px;\">Water vapour rises, cools and falls again as rain over the hills</span></p>"
                      "</body></html>");
}

// Two calls give coursewares of equal content, which the comparison at the end of the test relies
// on. A failed ASSERT_TRUE returns from this function alone, not from the test.
void open(Courseware& courseware)
{
    ztc::Courseware model(&builder::Factories());
    model.SetWidth(1280);
    model.SetHeight(720);
    ztc::Story& story = *model.AddStory(1);
    builder::AddPage(story, kShown);
    addText(builder::AddPage(story, kInDownloaded), kDownloaded);
    addText(builder::AddPage(story, kInOther), "DejaVu Serif");
    ASSERT_TRUE(courseware_util::openFromXml(courseware, courseware_util::toEditorXml(model)));
}

// A missing text gives an empty string, so the test first makes sure that the letters are not
// empty before it compares any.
std::string letters(Courseware& courseware, int page)
{
    const Element* text = courseware.pageById(page)->elementById(kText);
    return text ? text->model()->As<ztc::ElementText>()->GetLineLetters() : std::string();
}

/// A save with the first page shown, after which nothing counts as changed.
void save(Courseware& courseware)
{
    derived_values::storeForPagesNotShown(courseware, courseware.pageById(kShown));
    courseware.setModified(false);
    // The flags of both text pages are cleared too, so that new letters at a second save can't be
    // put down to a change left over from the first.
    for (const int page : {kInDownloaded, kInOther})
        courseware.pageById(page)->setModified(false);
}

} // namespace

TEST(SavedBeforeFont, TheLettersOfAPageNotShownAreDerivedAgainAtTheNextSave)
{
    // With the family already installed there would be no substitute, and the test would prove
    // nothing.
    ASSERT_FALSE(QFontDatabase().families().contains(kDownloaded));
    Courseware courseware;
    open(courseware);
    save(courseware);
    const std::string inSubstitute = letters(courseware, kInDownloaded);
    const std::string inOther = letters(courseware, kInOther);
    ASSERT_FALSE(inSubstitute.empty());
    ASSERT_FALSE(derived_kinds::pageLacksAny(*courseware.pageById(kInDownloaded)));

    const int font =
        ztcb::text_util::addApplicationFont(toQString(buildPath("resources/font_store/en/VelborMono.ttf")));
    ASSERT_NE(font, -1);
    // A shared_ptr runs its deleter even for a null pointer, so the font is removed however the
    // test ends, a failed ASSERT included. It stands after the check for -1 and so holds a valid
    // id.
    const std::shared_ptr<void> removeFont(nullptr, [font](void*) { QFontDatabase::removeApplicationFont(font); });
    EXPECT_TRUE(derived_kinds::pageLacksAny(*courseware.pageById(kInDownloaded)));
    EXPECT_FALSE(derived_kinds::pageLacksAny(*courseware.pageById(kInOther)));

    save(courseware);
    // The expected letters come from a courseware first opened with the font present, so none are
    // written down here.
    Courseware openedAfter;
    open(openedAfter);
    save(openedAfter);
    EXPECT_EQ(letters(courseware, kInDownloaded), letters(openedAfter, kInDownloaded));
    EXPECT_NE(letters(courseware, kInDownloaded), inSubstitute) << "the substitute laid it out otherwise";
    EXPECT_EQ(letters(courseware, kInOther), inOther);
    EXPECT_FALSE(derived_kinds::pageLacksAny(*courseware.pageById(kInDownloaded))) << "derived as the face is now";
}
