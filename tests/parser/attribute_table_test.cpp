/*
 * Checks tables that map XML attributes to the fields of a record, for reading and writing alike.
 * One table here is nested in another and includes a row type of its own, so the tests cover plain
 * rows, nested tables and custom rows together. Reading has to give the same record whatever the
 * order of the attributes, and to fill absent ones with defaults.
 */
#include "parser/attribute_table.h"
#include "parser/xml_document.h"

#include <gtest/gtest.h>

#include <string>

namespace ztcparser {
namespace {

struct Box
{
    int left = 0;
    int top = 0;
    std::string name;
    bool hidden = false;
    double scale = 0;
    int doubled = 0;
};

/// A row of its own making, as some records need: it reads the element itself.
struct DoubledRow
{
    // Integer division drops the remainder, so just even values survive a round trip: 14 is stored
    // as 7 and read as 14, but 7 would be stored as 3 and read as 6.
    void Write(TiXmlElement& element, const Box& box) const { element.SetAttribute("half", box.doubled / 2); }
    void Read(const TiXmlElement& element, Box& box) const
    {
        box.doubled = 2 * XmlUtility::GetAttrInt(element, "half");
    }
};

// The default of 7 differs from the 0 a new Box holds, so a row that was skipped on reading can be
// told from one that applied its default.
constexpr AttributeTable kPlace{Attr("left", &Box::left, 7), Attr("top", &Box::top)};
constexpr AttributeTable kBox{kPlace, Attr("name", &Box::name), DoubledRow(), Attr("hidden", &Box::hidden),
                              Attr("scale", &Box::scale, 1.0)};

// Returns the record by value, since the element belongs to the document, which ends with this
// function. If parsing yields no root, the name set beforehand stays and the callers' checks fail.
Box ReadBox(const std::string& tag)
{
    TiXmlDocument document;
    EXPECT_TRUE(ParseXml(tag, document)) << tag;
    Box box;
    box.name = "set before"; // An absent row gives its default, not what the record held.
    if (const TiXmlElement* element = document.RootElement())
        kBox.Read(*element, box);
    return box;
}

TEST(AttributeTable, ReadsEachRowWhereverItsAttributeStands)
{
    // A stored element lists its attributes in the table's order; others come in any order, with gaps and strangers.
    const char* const tags[] = {
        R"(<box left="3" top="4" name="n" half="5" hidden="1" scale="0.5"/>)",
        R"(<box scale="0.5" hidden="1" half="5" name="n" top="4" left="3"/>)",
        R"(<box name="n" scale="0.5" left="3" x="9" half="5" top="4" hidden="1"/>)",
        R"(<box top="4" hidden="1" left="3" scale="0.5" name="n" half="5" y=""/>)",
    };
    for (const char* tag : tags) {
        const Box box = ReadBox(tag);
        EXPECT_EQ(box.left, 3) << tag;
        EXPECT_EQ(box.top, 4) << tag;
        EXPECT_EQ(box.name, "n") << tag;
        EXPECT_EQ(box.doubled, 10) << tag;
        EXPECT_TRUE(box.hidden) << tag;
        EXPECT_EQ(box.scale, 0.5) << tag;
    }
}

TEST(AttributeTable, GivesAbsentRowsTheirDefaults)
{
    // Besides missing attributes, this covers text that cannot be read as the field's type: "x"
    // for a number gives the row's default, 7 or 1.0, and "maybe" gives false. The last tag states
    // values that equal the defaults.
    const char* const tags[] = {R"(<box/>)", R"(<box other="1"/>)", R"(<box scale="x" left="x" hidden="maybe"/>)",
                                R"(<box hidden="0" top="0"/>)"};
    for (const char* tag : tags) {
        const Box box = ReadBox(tag);
        EXPECT_EQ(box.left, 7) << tag;
        EXPECT_EQ(box.top, 0) << tag;
        EXPECT_EQ(box.name, "") << tag;
        EXPECT_EQ(box.doubled, 0) << tag;
        EXPECT_FALSE(box.hidden) << tag;
        EXPECT_EQ(box.scale, 1.0) << tag;
    }
}

TEST(AttributeTable, ReadsWhatItWrote)
{
    Box written;
    // Each value differs both from the row's default and from what a new Box holds, so a row that
    // failed to write or read would show up below.
    written.left = -2;
    written.top = 90;
    written.name = "Box 1";
    written.hidden = true;
    written.scale = 2.25;
    written.doubled = 14;
    TiXmlElement element("box");
    kBox.Write(element, written);
    Box read;
    kBox.Read(element, read);
    EXPECT_EQ(read.left, written.left);
    EXPECT_EQ(read.top, written.top);
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.hidden, written.hidden);
    EXPECT_EQ(read.scale, written.scale);
    EXPECT_EQ(read.doubled, written.doubled);
}

} // namespace
} // namespace ztcparser
