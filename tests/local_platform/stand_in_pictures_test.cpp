#include "local_platform/sample/stand_in_pictures.h"

#include "local_platform/sample/sample_fonts.h"
#include "model/elements/element_shape.h"
#include "model/elements/element_table.h"
#include "model/elements/table_item.h"
#include "model/properties/property_border_table.h"
#include "model/properties/property_layout.h"
#include "model/properties/property_text.h"
#include "tests/support/qt/paths.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

namespace {

/// The box of the pixels darker than the cell's white ground within `area`.
QRect inkBox(const QImage& picture, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 160)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The sample's table is drawn as the editor draws a table's cells, so that a player shows its cells as the canvas
// does: the text 5 pixels inside the cell, in points, broken anywhere. "Lakes, rivers and air" at 26 points is 308 to
// 312 pixels wide on the canvas.
TEST(StandInPictures, ATableCellHoldsItsTextAsTheEditorsCellDoes)
{
    ztc::ElementTable table;
    table.SetColumnCount(1);
    table.SetRowCount(2);
    table.SetHorizontalSectionSize(0, 400);
    table.SetVerticalSectionSize(0, 80);
    table.SetVerticalSectionSize(1, 80);
    table.GetLayout().width = 400;
    table.GetLayout().height = 160;
    for (int row = 0; row < 2; ++row) {
        ztc::TableItem& cell = *table.GetItem(row, 0);
        cell.SetBackgroundColor("#ffffffff");
        ztc::PropertyText style;
        style.fontSize = 26;
        style.fontColor = "#ff333333";
        style.hAlign = ztc::TextHAlign::Left;
        style.vAlign = row == 0 ? ztc::TextVAlign::Center : ztc::TextVAlign::Top;
        cell.SetTextStyleOption(style);
    }
    table.GetItem(0, 0)->SetText("Lakes, rivers and air");
    table.GetItem(1, 0)->SetText("Ice");

    // In the fonts of the editor's catalogue, as the platform draws its sample.
    platform::sample_fonts::install(QDir(test_support::toQString(test_support::buildPath("resources"))));
    const QImage picture = platform::stand_in_pictures::drawTable(table);
    const QRect lakes = inkBox(picture, QRect(2, 2, 396, 76));
    EXPECT_GE(lakes.width(), 300);
    EXPECT_LE(lakes.width(), 320);
    EXPECT_GE(lakes.left(), 5);
    EXPECT_LE(lakes.left(), 9) << "5 pixels in, and the letter's own bearing";
    EXPECT_NEAR(lakes.center().y(), 40, 4) << "centred as the cell asks";

    const QRect ice = inkBox(picture, QRect(2, 82, 396, 76));
    EXPECT_LT(ice.top() - 80, lakes.top() - 4) << "at the top, as the cell asks, above a centred line";
}

/// A table of two columns of 100 pixels and two rows of 50, white, with black borders of that thickness.
ztc::ElementTable gridOf(int thickness)
{
    ztc::ElementTable table;
    table.SetColumnCount(2);
    table.SetRowCount(2);
    for (int index = 0; index < 2; ++index) {
        table.SetHorizontalSectionSize(index, 100);
        table.SetVerticalSectionSize(index, 50);
    }
    table.GetLayout().width = 200;
    table.GetLayout().height = 100;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            ztc::TableItem& cell = *table.GetItem(row, column);
            ztc::PropertyBorderTable border;
            border.color = "#ff000000";
            border.fillColor = "#ffffffff";
            border.thickness = thickness;
            cell.SetBorderStyleOption(border);
        }
    }
    return table;
}

// The grid's lines lie where the editor draws them, each as thick as its cells say, also where two cells meet: the
// lines between cells were drawn twice, half a pixel inside each cell, and came out twice as thick as on the canvas.
// The picture reaches beyond the box by half the outer line, as the editor's does, for the lines on the right and at
// the bottom.
TEST(StandInPictures, ATablesLinesAreAsThickAsOnTheCanvas)
{
    const ztc::ElementTable thin = gridOf(1);
    EXPECT_EQ(platform::stand_in_pictures::tableMargin(thin), 1);
    EXPECT_EQ(platform::stand_in_pictures::tableMargin(gridOf(3)), 2);
    const QImage picture = platform::stand_in_pictures::drawTable(thin);
    ASSERT_EQ(picture.size(), QSize(202, 102));

    // Along the middle of the first row, and down the middle of the first column.
    const auto look = [&](int x, int y, QChar line) {
        const QRgb pixel = picture.pixel(x, y);
        return qAlpha(pixel) == 0 ? QChar(' ') : qGray(pixel) < 128 ? line : QChar('.');
    };
    QString across, down;
    for (int x = 0; x < picture.width(); ++x)
        across += look(x, 26, '|');
    for (int y = 0; y < picture.height(); ++y)
        down += look(51, y, '-');
    EXPECT_EQ(across, ' ' + ('|' + QString(99, '.')).repeated(2) + '|');
    EXPECT_EQ(down, ' ' + ('-' + QString(49, '.')).repeated(2) + '-');
}

/// Whether the picture is opaque at `point` of the shape's own box, which lies `margin` inside the picture.
bool isInkedAt(const QImage& picture, int margin, const QPointF& point)
{
    return qAlpha(picture.pixel((point + QPointF(margin, margin)).toPoint())) > 128;
}

// A triangle and a star are drawn with their outlines, as the editor draws them: filled inside, clear in the corners of
// their box and, for the star, between its points.
TEST(StandInPictures, ATriangleAndAStarHaveTheirOwnOutlines)
{
    constexpr int kThickness = 2;
    ztc::ElementTriangle triangle;
    ztc::ElementStar star;
    for (ztc::ElementShape* shape :
         {static_cast<ztc::ElementShape*>(&triangle), static_cast<ztc::ElementShape*>(&star)}) {
        shape->GetLayout().width = 200;
        shape->GetLayout().height = 200;
        shape->SetThickness(kThickness);
        shape->SetFillColor("#ff1f4e79");
        shape->SetLineColor("#ff2e86c1");
    }
    // As the editor makes a star: as high as its box, its inner corners at three tenths of its points.
    star.AddPoint({100, 1000});
    star.AddPoint({100, 300});

    struct Case
    {
        const ztc::ElementShape& shape;
        QPointF at;
        bool inked;
    };
    const Case cases[] = {
        {triangle, {100, 150}, true}, {triangle, {100, 10}, true}, {triangle, {10, 10}, false},
        {triangle, {190, 10}, false}, {triangle, {10, 190}, true}, {star, {100, 100}, true},
        {star, {100, 5}, true},       {star, {10, 10}, false},     {star, {190, 10}, false},
        {star, {100, 185}, false},    {star, {10, 190}, false},    {star, {20, 90}, true},
    };
    for (const Case& c : cases) {
        const QImage picture = platform::stand_in_pictures::drawShape(c.shape);
        ASSERT_EQ(picture.size(), QSize(200 + 2 * kThickness, 200 + 2 * kThickness));
        EXPECT_EQ(isInkedAt(picture, kThickness, c.at), c.inked)
            << c.shape.GetTypeName() << " at " << c.at.x() << ", " << c.at.y();
    }
}

} // namespace
