/*
 * Pins the numbers behind the kinds of element change, one row for each pinned kind, and checks
 * which kinds count as geometry.
 */
#include "editor/document/elements/element_change.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// The numbers travel between views, commands and items as ints, and tests, macros and older builds speak them: a
// renamed kind must keep its number, and no two names may share one.
TEST(ElementChangeTest, EveryKindKeepsItsNumberAndNoTwoShareOne)
{
    using namespace element_change;
    // Refresh lies below zero, apart from the kinds that name a single property. When a kind is
    // renamed, only its name changes in this table; its number stays.
    const std::pair<Kind, int> kinds[] = {
        {Refresh, -1},
        {X, 0},
        {Rect, 6},
        {Rotation, 7},
        {Opacity, 8},
        {TextFontColor, 9},
        {TextVerticalAlignment, 18},
        {TextContent, 21},
        {PictureShadow, 22},
        {TextBoxSize, 24},
        {CornerRadius, 34},
        {TableCount, 36},
        {TableBorderKind, 40},
        {TableDiagonals, 43},
        {Points, 45},
        {Locked, 46},
        {Visible, 48},
        {ResourceReplaced, 49},
        {Name, 50},
        {DynamicPanelClosable, 51},
        {DynamicPanelMovable, 54},
        {DynamicPanelPages, 55},
        {AccuracyVisible, 59},
        {TableSectionSizes, 60},
        {TableCells, 61},
        {TableStructure, 63},
        {TableCellTexts, 64},
        {ClipShape, 65},
        {PauseOnDisplay, 66},
        {BackgroundBorderColor, 69},
        {OralSettings, 70},
        {InputPlaceholder, 73},
        {Checked, 75},
        {TextAdjust, 85},
        {TableSelection, 86},
        {CurrentState, 87},
        {DefaultState, 88},
        {CharacterCount, 89},
        {WordpadBackground, 91},
        {TextStyleApplied, 92},
    };
    std::set<int> seen;
    for (const auto& [kind, number] : kinds) {
        EXPECT_EQ(static_cast<int>(kind), number);
        // Inserting fails if the kind is in the set already. Two names with the same number are
        // equal as enum values, so the second one is caught here even if its row is right.
        EXPECT_TRUE(seen.insert(kind).second) << number;
    }
    EXPECT_TRUE(isGeometry(Rotation));
    EXPECT_FALSE(isGeometry(Opacity));
    // A refresh isn't geometry, although it has no property of its own.
    EXPECT_FALSE(isGeometry(Refresh));
}

} // namespace
