// A row fitted to its texts while they were drawn in a substitute for their family is fitted to them again as the
// family's file comes, as a text box that followed its lines is: in no step, marking the table changed only where a
// stored height changes.

#include "base/text_util.h"
#include "editor/table/element_table_widget.h"
#include "model/elements/table_item.h"
#include "model/properties/property_text.h"
#include "tests/editor/table/table_on_page.h"
#include "tests/support/qt/paths.h"

#include <QFontDatabase>
#include <QHeaderView>

#include <memory>

#include <gtest/gtest.h>

using namespace table_test;
using namespace test_support;

namespace {

constexpr char kDownloaded[] = "Velbor Mono";
constexpr int kFollowing = 0;
constexpr int kTall = 1;
constexpr int kOther = 2;
constexpr int kTallHeight = 200;

void setCell(ztc::ElementTable& table, int row, const char* family)
{
    ztc::TableItem& cell = *table.GetItem(row, 0);
    cell.SetText("Water vapour rises, cools and falls again as rain");
    cell.GetTextStyleOption().fontFamily = family;
    cell.GetTextStyleOption().fontSize = 20;
}

/// Three rows of one narrow column: the first and the last fitted to their texts, the middle one taller.
void fill(TableOnPage& table, const char* family = kDownloaded)
{
    table.resize(3, 1, 40);
    table.model().SetHorizontalSectionSize(0, 120);
    setCell(table.model(), kFollowing, family);
    setCell(table.model(), kTall, family);
    setCell(table.model(), kOther, "DejaVu Serif");
    table.model().SetVerticalSectionSize(kTall, kTallHeight);
    table.makeItem().fitRowsToContent({kFollowing, kOther});
    table.element->setModified(false);
}

int rowHeight(const TableOnPage& table, int row)
{
    return table.model().GetVerticalSectionSize(row);
}

} // namespace

TEST(TableFontArrival, ARowFittedBeforeItsFontCameIsFittedAgainAsOneFittedAfterIt)
{
    ASSERT_FALSE(QFontDatabase().families().contains(kDownloaded));
    TableOnPage before;
    fill(before);
    TableOnPage untouched;
    fill(untouched, "DejaVu Sans");
    const int steps = before.stack.count();
    const int inSubstitute = rowHeight(before, kFollowing);
    const int other = rowHeight(before, kOther);

    const int font =
        ztcb::text_util::addApplicationFont(toQString(buildPath("resources/font_store/en/VelborMono.ttf")));
    ASSERT_NE(font, -1);
    const std::shared_ptr<void> removeFont(nullptr, [font](void*) { QFontDatabase::removeApplicationFont(font); });

    TableOnPage after;
    fill(after);
    EXPECT_EQ(rowHeight(before, kFollowing), rowHeight(after, kFollowing));
    EXPECT_NE(rowHeight(before, kFollowing), inSubstitute) << "the substitute laid it out otherwise";
    EXPECT_EQ(before.item->tableWidget()->verticalHeader()->sectionSize(kFollowing), rowHeight(after, kFollowing));
    EXPECT_EQ(rowHeight(before, kTall), kTallHeight) << "a row that its texts did not fill keeps its height";
    EXPECT_EQ(rowHeight(before, kOther), other);
    EXPECT_EQ(before.element->height(), after.element->height()) << "as large as its rows";

    EXPECT_EQ(before.stack.count(), steps) << "no step";
    EXPECT_TRUE(before.element->isModified()) << "a stored height changed";
    EXPECT_FALSE(untouched.element->isModified());
}
