/*
 * Tests the arithmetic that moves rows of effect badges sideways until they no longer crowd each
 * other. The separate function returns one shift per row, in the order of the input, and the
 * helper separated applies these shifts to get final rectangles. A table covers single situations
 * with exact positions, and a larger pile checks that order and spacing hold for many rows.
 */
#include "editor/items/effects/effect_label_rows.h"

#include <QList>

#include <limits>

#include <gtest/gtest.h>

namespace {

using effect_label_rows::Row;

constexpr double kGap = 8;

/// A row of one badge, 19 x 16, hung at (x, y).
Row badge(double x, double y, int number)
{
    return {QRectF(x, y, 19, 16), number};
}

/// No edge limits the rows.
constexpr double kNoEdge = -std::numeric_limits<double>::infinity();

// Rows are moved across only, so a shift is added to x and never to y.
std::vector<QRectF> separated(const std::vector<Row>& rows, double left = kNoEdge)
{
    const std::vector<double> shifts = effect_label_rows::separate(rows, kGap, left);
    EXPECT_EQ(shifts.size(), rows.size());
    std::vector<QRectF> placed;
    for (std::size_t index = 0; index < rows.size(); ++index)
        placed.push_back(rows[index].rect.translated(shifts[index], 0));
    return placed;
}

/// The room between two rows across or down, whichever way they stand apart.
double room(const QRectF& a, const QRectF& b)
{
    // The largest of four signed distances: badges at x 0 and 27 give 27 - 19 = 8, and overlapping
    // ones give a negative number.
    return std::max(std::max(a.left() - b.right(), b.left() - a.right()),
                    std::max(a.top() - b.bottom(), b.top() - a.bottom()));
}

struct Case
{
    const char* what;
    std::vector<Row> rows;
    /// Where each row's left edge ends.
    std::vector<double> lefts;
    /// Where the page begins, left of which no row may start.
    double edge = kNoEdge;
};

TEST(EffectLabelRows, RowsThatWouldComeTooCloseStandSideBySideInTheOrderOfTheirNumbers)
{
    // A badge of 19 and a gap of 8 make a step of 27. In a crowd the highest number takes the
    // leftmost place and lower numbers line up to its left: three rows at 0 end at 0, -27 and -54.
    // Moving may cause a new meeting: rows 2 and 3 go to -27 and 0, reach row 1 at -30, and all
    // three end at -30, -57 and -84. An edge pushes the group right as a whole: -27 and 0 with the
    // edge at -20 become -20 and 7.
    const Case cases[] = {
        {"rows far apart keep their places", {badge(0, 0, 1), badge(100, 0, 2), badge(0, 100, 3)}, {0, 100, 0}},
        {"rows exactly a gap apart keep their places", {badge(0, 0, 2), badge(27, 0, 1)}, {0, 27}},
        {"a row a little to the right of another", {badge(0, 0, 1), badge(20, 6, 2)}, {-27, 0}},
        {"the numbers decide the order, not the places", {badge(0, 0, 2), badge(20, 6, 1)}, {0, -27}},
        {"rows at one corner", {badge(0, 0, 2), badge(0, 0, 1), badge(0, 0, 3)}, {-27, -54, 0}},
        {"a row close below another", {badge(0, 0, 1), badge(0, 20, 2)}, {-27, 0}},
        {"equal numbers keep their order from the left", {badge(10, 0, 1), badge(0, 0, 1)}, {0, -27}},
        {"rows moved aside join the row that they then meet, and all hang left of its corner",
         {badge(0, 0, 2), badge(10, 0, 3), badge(-30, 0, 1)},
         {-57, -30, -84}},
        {"a column of badges meets a row beside its second badge",
         {{QRectF(0, 0, 19, 37), 1}, badge(10, 21, 4), badge(200, 0, 2)},
         {-27, 0, 200}},
        {"a row hung left of the page's edge moves onto the page", {badge(-10, 0, 1), badge(100, 0, 2)}, {0, 100}, 0},
        {"rows side by side past the edge move right together, still apart",
         {badge(0, 0, 1), badge(0, 0, 2), badge(60, 0, 3)},
         {-20, 7, 60},
         -20},
        {"rows that the edge moves onto a third join it",
         {badge(-30, 0, 1), badge(-30, 0, 2), badge(40, 0, 3)},
         {0, 27, 54},
         0},
    };
    for (const Case& test : cases) {
        const std::vector<QRectF> placed = separated(test.rows, test.edge);
        for (std::size_t index = 0; index < placed.size(); ++index) {
            EXPECT_DOUBLE_EQ(placed[index].left(), test.lefts[index]) << test.what << ", row " << index;
            EXPECT_EQ(placed[index].top(), test.rows[index].rect.top()) << test.what << ": rows only move across";
            EXPECT_GE(placed[index].left(), test.edge) << test.what << ", row " << index;
            // Compares each pair once; the small tolerance absorbs rounding in the shifts.
            for (std::size_t other = index + 1; other < placed.size(); ++other)
                EXPECT_GE(room(placed[index], placed[other]), kGap - 1e-9) << test.what;
        }
    }
}

TEST(EffectLabelRows, ManyRowsAtOnePlaceEndApartInOrder)
{
    std::vector<Row> rows;
    // Numbers count down from 40, so the first row has the highest number and must end furthest
    // right. The remainders keep all the rows within a few units, so they all overlap.
    for (int number = 40; number >= 1; --number)
        rows.push_back(badge(number % 3, number % 5, number));
    const std::vector<QRectF> placed = separated(rows);
    for (std::size_t index = 0; index + 1 < placed.size(); ++index)
        EXPECT_GT(placed[index].left(), placed[index + 1].right()) << "rows " << index << " and " << index + 1;
    EXPECT_LE(placed.front().right(), rows.front().rect.right());
    EXPECT_TRUE(effect_label_rows::separate({}, kGap, kNoEdge).empty());
}

} // namespace
