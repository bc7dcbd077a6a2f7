#include "parser/paged_document.h"
#include "tests/parser/courseware_text.h"

#include <gmock/gmock.h>

#include <cstring>

using namespace builder;
using namespace courseware_text;
using namespace ztc;
using testing::HasSubstr;
using ztcparser::PagedDocument;

namespace {

/// Two story pages, the first with a panel whose page the list holds after them, and a text in each.
std::string StoredText()
{
    Courseware courseware(&Factories());
    Story& story = *courseware.AddStory(0);
    Page& first = AddPage(story, 1);
    first.SetName("第一页 & <one>");
    Page& shown = AddPanelPage(courseware, first, 3);
    Add<ElementText>(shown, 31).SetName("shown");
    Add<ElementText>(AddPage(story, 2), 21).SetName("second");
    return Write(courseware, Dialect::Editor);
}

/// What a road made of the text: whether it parsed, and the courseware it read, written again.
struct Outcome
{
    bool parsed = false;
    int errorId = 0;
    bool readable = false;
    int read = ztcparser::kParseFailed;
    std::string written;

    bool operator==(const Outcome& other) const
    {
        return parsed == other.parsed && errorId == other.errorId && readable == other.readable && read == other.read
               && written == other.written;
    }
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome)
{
    return out << "parsed " << outcome.parsed << ", error " << outcome.errorId << ", readable " << outcome.readable
               << ", read " << outcome.read << ":\n"
               << outcome.written;
}

template <class Document>
Outcome Finish(bool parsed, const Document& document, const TiXmlDocument& tree)
{
    Outcome outcome;
    outcome.parsed = parsed;
    outcome.errorId = tree.ErrorId();
    outcome.readable = ztcparser::EditorParser::CanParseCourseware(document);
    if (outcome.readable) {
        Courseware courseware(&Factories());
        outcome.read = ztcparser::EditorParser::ParseCourseware(document, courseware, Factories());
        outcome.written = Write(courseware, Dialect::Editor);
    }
    return outcome;
}

Outcome ReadWhole(const std::string& text)
{
    TiXmlDocument document;
    const bool parsed = ztcparser::ParseXml(text, document);
    return Finish(parsed, document, document);
}

/// Rereads from a copy of the text, as from its file, and counts what it reads.
struct Rereader
{
    bool operator()(std::size_t offset, std::size_t length, char* into) const
    {
        *bytes += length;
        if (offset + length > text->size())
            return false;
        std::memcpy(into, text->data() + offset, length);
        return true;
    }

    std::shared_ptr<std::string> text;
    std::shared_ptr<std::size_t> bytes = std::make_shared<std::size_t>(0);
};

Outcome ReadPaged(const std::string& text, PagedDocument& document, ztcparser::TextRereader rereader = {})
{
    const bool parsed = document.Parse(text, std::move(rereader));
    return Finish(parsed, document, document.Document());
}

/// Reads the text as a paged document from memory and from its file, and whole: all three must come out the same.
bool ReadsAsWhole(const std::string& text)
{
    const Outcome whole = ReadWhole(text);
    PagedDocument kept;
    EXPECT_EQ(ReadPaged(text, kept), whole) << text;
    PagedDocument reread;
    EXPECT_EQ(ReadPaged(text, reread, Rereader{std::make_shared<std::string>(text)}), whole) << text;
    EXPECT_EQ(kept.IsPaged(), reread.IsPaged());
    return kept.IsPaged();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

const std::string kText = StoredText();

} // namespace

TEST(PagedDocument, ReadsAStoredCoursewareAPageAtATime)
{
    ASSERT_THAT(kText, HasSubstr("<pages>"));
    EXPECT_TRUE(ReadsAsWhole(kText));
    EXPECT_EQ(ReadWhole(kText).read, ztcparser::kParseOk);

    // Each page's text is read again once, as it is read, and nothing else.
    PagedDocument document;
    const Rereader rereader{std::make_shared<std::string>(kText)};
    ASSERT_TRUE(document.Parse(kText, rereader));
    const TiXmlElement* list = document.Document().RootElement()->FirstChildElement("courseware");
    for (const char* tag : {"chapters", "chapter", "pages"})
        list = list->FirstChildElement(tag);
    int pages = 0;
    for (const TiXmlElement* page = list->FirstChildElement(); page; page = page->NextSiblingElement(), ++pages)
        EXPECT_EQ(page->FirstChild(), nullptr) << "a page's content is held";
    EXPECT_EQ(pages, 3);
    Courseware courseware(&Factories());
    EXPECT_EQ(ztcparser::EditorParser::ParseCourseware(document, courseware, Factories()), ztcparser::kParseOk);
    const std::size_t listed = kText.find("</pages>") - kText.find("<pages>");
    EXPECT_GT(*rereader.bytes, listed * 9 / 10);
    EXPECT_LT(*rereader.bytes, listed + 3 * 16);
}

TEST(PagedDocument, ReadsTextsThatMisleadItsGuessAsAWholeParseDoes)
{
    const std::string pageEnd = "</normalPage>";
    const std::string firstPage = "<normalPage ";
    const std::string list = "<pages>";
    // Each is a text whose pages are read as the parser of the whole text reads them, or refused as it refuses them.
    const std::vector<std::string> texts = {
        // Page list tags where no page list is.
        Replaced(kText, list, "<!-- <pages></pages> -->" + list),
        Replaced(kText, list, "<![CDATA[<pages>]]>" + list),
        Replaced(kText, pageEnd, "<!-- </pages> -->" + pageEnd),
        Replaced(kText, pageEnd, "<![CDATA[</pages>]]>" + pageEnd),
        Replaced(kText, firstPage, firstPage + "note=\"a</pages>b\" "),
        Replaced(kText, firstPage, firstPage + "note=\"&lt;/pages&gt;\" "),
        Replaced(kText, "<courseware ", "<other><pages><x/></pages></other><courseware "),
        Replaced(kText, "<tyv>", "<tyv><pages><x/></pages>"),
        Replaced(kText, "<chapters>", "<chapters><pages><x/></pages>"),
        Replaced(kText, "</chapters>", "<chapter><pages><x/></pages></chapter></chapters>"),
        Replaced(kText, list, "<pages note=\">\">"),
        Replaced(kText, list, "<pages\n>"),
        Replaced(kText, list, "<pageset/>" + list),
        // Pages that are not closed, or closed wrongly.
        Replaced(kText, pageEnd, ""),
        Replaced(kText, pageEnd, "</normalPages>"),
        Replaced(kText, pageEnd, "</normalPage >"),
        Replaced(kText, pageEnd, "</pages>"),
        Replaced(kText, "</pages>", ""),
        Replaced(kText, "</pages>", "</pages></pages>"),
        Replaced(kText, firstPage, "<normalPage id=\"9\" "),
        // What lies between pages.
        Replaced(kText, pageEnd, pageEnd + "text"),
        Replaced(kText, pageEnd, pageEnd + "<!-- a comment -->"),
        Replaced(kText, pageEnd, pageEnd + "<![CDATA[ ]]>"),
        Replaced(kText, pageEnd, pageEnd + "<?pi?>"),
        Replaced(kText, pageEnd, pageEnd + "<!DOCTYPE x>"),
        Replaced(kText, pageEnd, pageEnd + "<_page/>"),
        Replaced(kText, pageEnd, pageEnd + "<1page/>"),
        Replaced(kText, pageEnd, pageEnd + " \t\r\n\v\f"),
        Replaced(kText, pageEnd, pageEnd + "\xef\xbb\xbf"),
        Replaced(kText, pageEnd, pageEnd + "\xef\xbf\xbe"),
        Replaced(kText, list, list + "&amp;"),
        Replaced(kText, list, "<pages/>"),
        Replaced(kText, list.substr(0, 6), "<pages></pages><pagesx"),
        // Encodings: pages parse in the one that the root is parsed in.
        "\xef\xbb\xbf" + kText,
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + kText,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + kText,
        "<?xml version=\"1.0\"?>" + kText,
        "<!-- first --><?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + kText,
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + Replaced(kText, pageEnd, pageEnd + "\xef\xbb\xbf"),
        Replaced(kText, "&amp; &lt;one&gt;", "&#x4E2D;"),
        "\xef\xbb\xbf" + Replaced(kText, "&amp; &lt;one&gt;", "&#x4E2D;"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + Replaced(kText, "&amp; &lt;one&gt;", "&#x4E2D;"),
        // The stand-in's own name.
        Replaced(kText, pageEnd, "<!-- velbor.held-pages -->" + pageEnd),
        Replaced(kText, pageEnd, "<velbor.held-pages/>" + pageEnd),
        // After the list.
        Replaced(kText, "</tyv>", "</tyv><tyv/>"),
        Replaced(kText, "</tyv>", "</tyv>x"),
        Replaced(kText, "</tyv>", ""),
        kText + std::string("\0<b", 3),
        std::string(),
        "<pages></pages>",
    };
    for (const std::string& text : texts)
        ReadsAsWhole(text);
}

TEST(PagedDocument, ReadsNestingAsAWholeParseDoes)
{
    for (const int depth : {200, 300}) {
        std::string nested;
        for (int level = 0; level < depth; ++level)
            nested += "<a>";
        for (int level = 0; level < depth; ++level)
            nested += "</a>";
        ReadsAsWhole(Replaced(kText, "</normalPage>", nested + "</normalPage>"));
    }
}

TEST(PagedDocument, ReadsEveryTruncationAsAWholeParseDoes)
{
    for (std::size_t length = 0; length < kText.size(); ++length)
        ReadsAsWhole(kText.substr(0, length));
}

TEST(PagedDocument, RefusesAPageWhoseTextChangedBeforeItWasRead)
{
    const std::size_t second = kText.find("<normalPage ", kText.find("<normalPage ") + 1);
    const std::size_t name = kText.find("\"second\"", second);
    ASSERT_NE(name, std::string::npos);
    // Both changes keep the file's length; the change of a name keeps every start tag and where each page ends.
    for (const auto& [at, to] : {std::pair(second, "<normalPags"), std::pair(name, "\"secund\"")}) {
        const auto changed = std::make_shared<std::string>(kText);
        changed->replace(at, std::strlen(to), to);
        PagedDocument document;
        ASSERT_TRUE(document.Parse(kText, Rereader{changed}));
        ASSERT_TRUE(document.IsPaged());
        EXPECT_TRUE(ztcparser::EditorParser::CanParseCourseware(document));
        Courseware courseware(&Factories());
        EXPECT_EQ(ztcparser::EditorParser::ParseCourseware(document, courseware, Factories()), ztcparser::kParseFailed)
            << to;
    }

    PagedDocument unreadable;
    ASSERT_TRUE(unreadable.Parse(kText, [](std::size_t, std::size_t, char*) { return false; }));
    Courseware courseware(&Factories());
    EXPECT_EQ(ztcparser::EditorParser::ParseCourseware(unreadable, courseware, Factories()), ztcparser::kParseFailed);
}
