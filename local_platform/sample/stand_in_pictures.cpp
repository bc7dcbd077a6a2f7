#include "local_platform/sample/stand_in_pictures.h"

#include "base/shape_outlines.h"
#include "local_platform/sample/sample_fonts.h"
#include "model/elements/element_shape.h"
#include "model/elements/element_table.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <vector>

namespace platform::stand_in_pictures {
namespace {

QColor colour(const std::string& argb)
{
    return QColor(QString::fromStdString(argb));
}

Qt::PenStyle penStyle(ztc::LineType type)
{
    switch (type) {
    case ztc::LineType::None:
        return Qt::NoPen;
    case ztc::LineType::Dashed:
        return Qt::DashLine;
    case ztc::LineType::Dotted:
        return Qt::DotLine;
    case ztc::LineType::Solid:
        break;
    }
    return Qt::SolidLine;
}

QPolygonF pointsOf(const ztc::ElementShape& shape)
{
    QPolygonF points;
    for (int index = 0; index < shape.GetPointCount(); ++index) {
        const ztc::Point point = shape.GetPointAt(index);
        points << QPointF(point.x, point.y);
    }
    return points;
}

/// The shape's outline as the editor draws it, in the shape's own coordinates. The shapes of a box alone keep their
/// outline inside the box; the others are drawn from their control points, without which they draw nothing.
QPainterPath outline(const ztc::ElementShape& shape, double penWidth)
{
    namespace outlines = ztcb::shape_outlines;
    const ztc::PropertyLayout& layout = shape.GetLayout();
    const QRectF box(0, 0, layout.width, layout.height);
    const QPolygonF points = pointsOf(shape);
    const std::string& kind = shape.GetTypeName();
    const int radius = std::min({shape.GetRoundRadius(), layout.width / 2, layout.height / 2});
    constexpr int kCalloutPoints = 5;
    QPainterPath path;
    if (kind == ztc::ElementStar::kTypeName) {
        if (points.size() >= 2)
            path = outlines::star(box, outlines::StarParameters::fromPoints(points), layout.flipVertical);
    } else if (kind == ztc::ElementArrow::kTypeName) {
        if (!points.isEmpty())
            path = outlines::blockArrow(box, points.first(), layout.flipHorizontal);
    } else if (kind == ztc::ElementBidirectionalArrow::kTypeName) {
        if (!points.isEmpty())
            path = outlines::doubleArrow(box, points.first());
    } else if (kind == ztc::ElementRoundRectHint::kTypeName) {
        if (points.size() >= kCalloutPoints)
            path = outlines::roundRectCallout(points, radius);
    } else if (kind == ztc::ElementCircleHint::kTypeName) {
        if (points.size() >= kCalloutPoints)
            path = outlines::circleCallout(points);
    } else {
        const QRectF inside = box.adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2).normalized();
        if (kind == ztc::ElementCircle::kTypeName)
            path.addEllipse(inside);
        else if (kind == ztc::ElementTriangle::kTypeName)
            path.addPolygon(outlines::triangle(inside, layout.flipVertical));
        else
            path.addRoundedRect(inside, radius, radius);
    }
    return path;
}

/// The resolution of the screens on which the editor draws a page at its own size. A font's points become pixels
/// as there, where a picture otherwise takes the resolution of the platform's screen without a display, 100 dots an
/// inch, and draws its texts 4 % larger than the canvas.
constexpr double kDotsPerInch = 96;
constexpr double kInchesPerMetre = 1 / 0.0254;

QImage transparentImage(int width, int height)
{
    QImage image(qMax(1, width), qMax(1, height), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(kDotsPerInch * kInchesPerMetre));
    image.setDotsPerMeterY(qRound(kDotsPerInch * kInchesPerMetre));
    image.fill(Qt::transparent);
    return image;
}

QFont cellFont(const ztc::PropertyText& style)
{
    // The table's picture must look like the texts beside it.
    QFont font(style.fontFamily.empty() ? QString(sample_fonts::kDefaultFamily)
                                        : QString::fromStdString(style.fontFamily));
    // A cell's size is in points, as the editor draws its cells.
    if (style.fontSize > 0)
        font.setPointSize(style.fontSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeOut);
    return font;
}

Qt::Alignment cellAlignment(const ztc::PropertyText& style)
{
    const Qt::Alignment horizontal = style.hAlign == ztc::TextHAlign::Center  ? Qt::AlignHCenter
                                     : style.hAlign == ztc::TextHAlign::Right ? Qt::AlignRight
                                                                              : Qt::AlignLeft;
    const Qt::Alignment vertical = style.vAlign == ztc::TextVAlign::Center   ? Qt::AlignVCenter
                                   : style.vAlign == ztc::TextVAlign::Bottom ? Qt::AlignBottom
                                                                             : Qt::AlignTop;
    return horizontal | vertical;
}

void drawGround(QPainter& painter, const ztc::TableItem& cell, const QRectF& box)
{
    painter.fillRect(box, colour(cell.GetBackgroundColor()));

    // The text as the editor's cells put it: 5 pixels inside the cell, aligned as the cell says, broken anywhere.
    constexpr int kInset = 5;
    const ztc::PropertyText& style = cell.GetTextStyleOption();
    painter.setFont(cellFont(style));
    painter.setPen(style.fontColor.empty() ? QColor(Qt::black) : colour(style.fontColor));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawText(box.adjusted(kInset, kInset, -kInset, -kInset), cellAlignment(style) | Qt::TextWrapAnywhere,
                     QString::fromStdString(cell.GetText()));
    painter.setRenderHint(QPainter::Antialiasing, false);
}

bool hasBorder(const ztc::TableItem& cell)
{
    const ztc::PropertyBorderTable& border = cell.GetBorderStyleOption();
    return border.lineType != ztc::LineType::None && border.thickness > 0;
}

/// The sides of a cell that it draws, as the editor's do: each line between two cells once, by the cell of the higher
/// z-order and, between equals, by the one on its left or above.
void drawBorder(QPainter& painter, const ztc::ElementTable& table, int row, int column, const QRectF& box)
{
    const ztc::TableItem& cell = *table.GetItem(row, column);
    if (!hasBorder(cell))
        return;
    const ztc::PropertyBorderTable& border = cell.GetBorderStyleOption();
    painter.setPen(
        QPen(colour(border.color), border.thickness, penStyle(border.lineType), Qt::SquareCap, Qt::BevelJoin));
    struct Side
    {
        int bit;
        int row, column;
        bool drawnOverEquals;
        QLineF line;
    };
    const Side sides[] = {
        {1, row, column - 1, false, {box.topLeft(), box.bottomLeft()}},
        {4, row, column + 1, true, {box.topRight(), box.bottomRight()}},
        {2, row - 1, column, false, {box.topLeft(), box.topRight()}},
        {8, row + 1, column, true, {box.bottomLeft(), box.bottomRight()}},
    };
    for (const Side& side : sides) {
        if (!(cell.GetBorderMask() & side.bit))
            continue;
        if (const ztc::TableItem* next = table.GetItem(side.row, side.column)) {
            const bool drawn =
                side.drawnOverEquals ? next->GetZorder() <= cell.GetZorder() : next->GetZorder() < cell.GetZorder();
            if (!drawn)
                continue;
        }
        painter.drawLine(side.line);
    }
}

/// Each cell's box, row by row.
std::vector<QRectF> cellBoxes(const ztc::ElementTable& table)
{
    std::vector<QRectF> boxes;
    qreal top = 0;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        qreal left = 0;
        const int height = table.GetVerticalSectionSize(row);
        for (int column = 0; column < table.GetColumnCount(); ++column) {
            const int width = table.GetHorizontalSectionSize(column);
            boxes.emplace_back(left, top, width, height);
            left += width;
        }
        top += height;
    }
    return boxes;
}

} // namespace

QImage drawShape(const ztc::ElementShape& shape)
{
    const ztc::PropertyLayout& layout = shape.GetLayout();
    const int thickness = qMax(0, shape.GetThickness());
    QImage image = transparentImage(layout.width + 2 * thickness, layout.height + 2 * thickness);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(thickness, thickness);
    painter.setBrush(colour(shape.GetFillColor()));
    const Qt::PenStyle style = thickness == 0 ? Qt::NoPen : penStyle(shape.GetLineType());
    painter.setPen(style == Qt::NoPen ? QPen(Qt::NoPen) : QPen(colour(shape.GetLineColor()), thickness, style));
    painter.drawPath(outline(shape, style == Qt::NoPen ? 0 : thickness));
    return image;
}

int tableMargin(const ztc::ElementTable& table)
{
    // The thickest line along the outer edges, of which the lines on the right and at the bottom lie outside the box.
    int thickest = 0;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        for (int column = 0; column < table.GetColumnCount(); ++column) {
            const ztc::TableItem* cell = table.GetItem(row, column);
            const bool outer =
                row == 0 || column == 0 || row == table.GetRowCount() - 1 || column == table.GetColumnCount() - 1;
            if (outer && cell && hasBorder(*cell) && colour(cell->GetBorderStyleOption().color).alpha() != 0)
                thickest = std::max(thickest, cell->GetBorderStyleOption().thickness);
        }
    }
    return (thickest + 1) / 2;
}

QImage drawTable(const ztc::ElementTable& table)
{
    const ztc::PropertyLayout& layout = table.GetLayout();
    const int margin = tableMargin(table);
    QImage image = transparentImage(layout.width + 2 * margin, layout.height + 2 * margin);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(margin, margin);
    // As the editor draws a table: grounds meet edge to edge and lines lie on whole pixels, without smoothing.
    const std::vector<QRectF> boxes = cellBoxes(table);
    const int columns = table.GetColumnCount();
    std::vector<int> order;
    for (int index = 0; index < static_cast<int>(boxes.size()); ++index) {
        if (const ztc::TableItem* cell = table.GetItem(index / columns, index % columns)) {
            drawGround(painter, *cell, boxes[index]);
            order.push_back(index);
        }
    }
    const auto zorder = [&](int index) { return table.GetItem(index / columns, index % columns)->GetZorder(); };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return zorder(a) < zorder(b); });
    for (int index : order)
        drawBorder(painter, table, index / columns, index % columns, boxes[index]);
    return image;
}

} // namespace platform::stand_in_pictures
