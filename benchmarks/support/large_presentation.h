/*
 * Writes the grid pages of addLargeStory as OpenDocument XML, in two strings for the two parts of
 * a package. largePresentation numbers the elements in the same way and takes kind, cell and
 * sentence from the helpers of large_courseware.h, so that for the same shape both describe the
 * same pages. Pixels become points on the way. Packing the parts and adding the picture files is
 * left to the caller. The parts belong together: the pages in the content name a master page that
 * only the styles define.
 */
#pragma once

#include "benchmarks/support/large_courseware.h"

#include <functional>
#include <sstream>
#include <string>

namespace bench {

namespace detail {

/// Pixels as the points that a presentation file measures in.
inline std::string points(int pixels)
{
    std::ostringstream text;
    // The global locale could write a decimal comma or group the digits, which would spoil the
    // XML's lengths. 150 pixels must come out as "112.5pt".
    text.imbue(std::locale::classic());
    text << pixels * 0.75 << "pt";
    return text.str();
}

// Begins with a space, so that it can follow an element's name or another attribute directly.
inline std::string box(const Cell& cell)
{
    return " svg:x=\"" + points(cell.x) + "\" svg:y=\"" + points(cell.y) + "\" svg:width=\"" + points(cell.width)
           + "\" svg:height=\"" + points(cell.height) + "\"";
}

// The sentence goes in as it is, because it holds no character that XML reserves. The style "T" is
// defined in the content part.
inline std::string textBox(const Cell& cell, int number)
{
    return "<draw:frame draw:text-style-name=\"T\"" + box(cell) + "><draw:text-box><text:p>" + sentence(number)
           + "</text:p></draw:text-box></draw:frame>";
}

// `number` runs through the whole presentation and picks the kind and content; `index` counts
// within the page and picks the cell. `pictureOf` is called for pictures only, and its answer goes
// into an attribute unescaped, so it must hold no quote, ampersand or angle bracket.
inline std::string presentationShape(int number, int index, const std::function<std::string(int)>& pictureOf)
{
    const Cell cell = cellOf(index);
    switch (kindOf(number)) {
    case Kind::Text:
        return textBox(cell, number);
    case Kind::Picture:
        return "<draw:frame" + box(cell) + "><draw:image xlink:href=\"" + pictureOf(number)
               + "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame>";
    case Kind::Rect:
        return "<draw:rect" + box(cell) + "/>";
    case Kind::Circle:
        return "<draw:ellipse" + box(cell) + "/>";
    case Kind::Arrow:
        // A line has two ends instead of a box. It runs from the cell's upper left corner to its
        // lower right one: at index 0 from 0pt, 0pt to 112.5pt, 97.5pt. The style "A" gives it the
        // arrow's head.
        return "<draw:line draw:style-name=\"A\" svg:x1=\"" + points(cell.x) + "\" svg:y1=\"" + points(cell.y)
               + "\" svg:x2=\"" + points(cell.x + cell.width) + "\" svg:y2=\"" + points(cell.y + cell.height) + "\"/>";
    case Kind::Group:
        // As in newGroup, a rounded rectangle and a text. Both take the same cell, as place gives
        // it to a group's children. The corner's 10 pixels become 7.5pt.
        return "<draw:g><draw:rect draw:corner-radius=\"" + points(10) + "\"" + box(cell) + "/>" + textBox(cell, number)
               + "</draw:g>";
    case Kind::Table:
        // Two rows of two cells with text in the first alone, to match newTable.
        return "<draw:frame" + box(cell)
               + "><table:table><table:table-column table:number-columns-repeated=\"2\"/>"
                 "<table:table-row><table:table-cell><text:p>Cell</text:p></table:table-cell><table:table-cell/>"
                 "</table:table-row><table:table-row><table:table-cell/><table:table-cell/></table:table-row>"
                 "</table:table></draw:frame>";
    case Kind::Star:
        break;
    }
    // A concave polygon with five corners is a star; the sharpness sets how deep the notches go.
    return "<draw:regular-polygon draw:corners=\"5\" draw:concave=\"true\" draw:sharpness=\"50%\"" + box(cell) + "/>";
}

} // namespace detail

/// The parts of a presentation package that hold the pages of addLargeStory: the same grid of texts, pictures, shapes,
/// arrows, groups and tables on each page, without the effects and triggers, which such a file keeps otherwise.
struct LargePresentation
{
    std::string styles;  ///< styles.xml: the page's size, its master and the arrow's head.
    std::string content; ///< content.xml: the pages.
};

/// `pictureOf` names the file in the package of the courseware's picture of an element's number.
inline LargePresentation largePresentation(const CoursewareShape& shape, int width, int height,
                                           const std::function<std::string(int number)>& pictureOf)
{
    // Goes right after the name of a root element: it begins with a space, and its last line adds
    // the version and closes the tag. Both parts share it, so neither may add attributes of its
    // own after it.
    const std::string namespaces =
        R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
        R"( xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0")"
        R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
        R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
        R"( xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0")"
        R"( xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")"
        R"( xmlns:xlink="http://www.w3.org/1999/xlink")"
        R"( xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0")"
        R"( xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0" office:version="1.2">)";
    LargePresentation presentation;
    // The names tie the pieces together: the master page "M" uses the page layout "L", and "Arrow"
    // is the marker that the style "A" in the content refers to. Without margins, the cells'
    // positions count from the page's edge.
    presentation.styles =
        R"(<?xml version="1.0" encoding="UTF-8"?><office:document-styles)" + namespaces
        + R"(<office:styles><draw:marker draw:name="Arrow" svg:viewBox="0 0 20 30" svg:d="M10 0l-10 30h20z"/>)"
          R"(</office:styles><office:automatic-styles><style:page-layout style:name="L"><style:page-layout-properties)"
          R"( fo:margin-top="0pt" fo:margin-bottom="0pt" fo:margin-left="0pt" fo:margin-right="0pt" fo:page-width=")"
        + detail::points(width) + R"(" fo:page-height=")" + detail::points(height)
        + R"(" style:print-orientation="landscape"/></style:page-layout></office:automatic-styles>)"
          R"(<office:master-styles><style:master-page style:name="M" style:page-layout-name="L"/>)"
          R"(</office:master-styles></office:document-styles>)";
    // A reference, so all that is appended below lands in the result itself.
    std::string& xml = presentation.content;
    // The text's 15pt are the 20 pixels of newText, in the same colour.
    xml = R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content)" + namespaces
          + R"(<office:automatic-styles><style:style style:name="T" style:family="paragraph">)"
            R"(<style:text-properties fo:font-size="15pt" fo:color="#333333"/></style:style>)"
            R"(<style:style style:name="A" style:family="graphic"><style:graphic-properties draw:marker-end="Arrow")"
            R"(/></style:style></office:automatic-styles><office:body><office:presentation>)";
    // With no pages the loop adds nothing, and the document is still well formed.
    for (int pageIndex = 0; pageIndex < shape.pages; ++pageIndex) {
        // Names count from 1, as in addLargeStory, while the element numbers below start at 0.
        xml += "<draw:page draw:name=\"Page " + std::to_string(pageIndex + 1) + "\" draw:master-page-name=\"M\">";
        for (int index = 0; index < shape.elementsPerPage; ++index)
            xml += detail::presentationShape(pageIndex * shape.elementsPerPage + index, index, pictureOf);
        xml += "</draw:page>";
    }
    xml += "</office:presentation></office:body></office:document-content>";
    return presentation;
}

} // namespace bench
