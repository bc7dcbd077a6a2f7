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

/// What a road made of the text: its parser's error, whether it read, and the courseware it read, written again, with
/// the order of its pages.
struct Outcome
{
    int errorId = 0;
    int read = ztcparser::kParseFailed;
    std::string written;
    std::vector<int> pageIds;

    bool operator==(const Outcome& other) const
    {
        return errorId == other.errorId && read == other.read && written == other.written && pageIds == other.pageIds;
    }
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome)
{
    out << "error " << outcome.errorId << ", read " << outcome.read << ", pages";
    for (const int id : outcome.pageIds)
        out << ' ' << id;
    return out << ":\n" << outcome.written;
}

/// A page without an id gets a new one as it is read, which no two reads give alike.
constexpr int kMadeId = -1;

Outcome Finish(int read, Courseware& courseware, const TiXmlDocument& tree, const std::string& text)
{
    Outcome outcome;
    outcome.errorId = tree.ErrorId();
    outcome.read = read;
    if (read == ztcparser::kParseOk) {
        outcome.written = Write(courseware, Dialect::Editor);
        for (const Page* page : courseware.GetPageManager().GetPages()) {
            const int id = page->GetId();
            const bool stored = text.find("Page id=\"" + std::to_string(id) + '"') != std::string::npos;
            outcome.pageIds.push_back(stored ? id : kMadeId);
        }
    }
    return outcome;
}

Outcome ReadWhole(const std::string& text)
{
    TiXmlDocument document;
    ztcparser::ParseXml(text, document);
    Courseware courseware(&Factories());
    const int read = ztcparser::EditorParser::CanParseCourseware(document)
                         ? ztcparser::EditorParser::ParseCourseware(document, courseware, Factories())
                         : ztcparser::kParseFailed;
    return Finish(read, courseware, document, text);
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
    document.Parse(text, std::move(rereader));
    Courseware courseware(&Factories());
    const int read = ztcparser::EditorParser::ParseCourseware(document, courseware, Factories());
    return Finish(read, courseware, document.Document(), text);
}

/// Reads the text as a paged document from memory and from its file, and whole: all three must come out the same.
/// Whether its pages were read as they were parsed.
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

    // The pages are not parsed with the rest, and their text is read again once, from the list's content on.
    PagedDocument document;
    const Rereader rereader{std::make_shared<std::string>(kText)};
    ASSERT_TRUE(document.Parse(kText, rereader));
    const TiXmlElement* list = document.Document().RootElement()->FirstChildElement("courseware");
    for (const char* tag : {"chapters", "chapter", "pages"})
        list = list->FirstChildElement(tag);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->FirstChild(), nullptr) << "the pages are parsed with the rest";
    EXPECT_EQ(*rereader.bytes, 0u);
    Courseware courseware(&Factories());
    EXPECT_EQ(ztcparser::EditorParser::ParseCourseware(document, courseware, Factories()), ztcparser::kParseOk);
    EXPECT_TRUE(document.IsPaged());
    EXPECT_EQ(courseware.GetPageManager().GetCount(), 3);
    const std::size_t listStart = kText.find("<pages>") + std::strlen("<pages>");
    EXPECT_GE(*rereader.bytes, kText.find("</pages>") - listStart);
    EXPECT_LE(*rereader.bytes, kText.size() - listStart);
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
        // Lists that the whole road reads otherwise than as they come: a story page after a panel's, a panel's page
        // that the list lacks or that has the id of a story page, two pages of one id. (A page without an id gets a
        // new one, which no two reads give alike.)
        Replaced(kText, "number=\"1\"", "number=\"-1\""),
        Replaced(kText, "<normalPage id=\"3\"", "<normalPage id=\"4\""),
        Replaced(kText, "<normalPage id=\"3\"", "<normalPage id=\"2\""),
        Replaced(kText, "<normalPage id=\"2\"", "<normalPage id=\"1\""),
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

TEST(PagedDocument, LeavesNoPageHeldByItsOwnPanelWhenItLeavesTheTextToAWholeParse)
{
    // The panel of the first page shows that page, and a page that the list never holds, which sends the text to the
    // whole parse. The pages read until then must die with the read: under the address sanitizer this leaks unless
    // the state that leads back to its page is dropped.
    const std::string text = Replaced(kText, R"(ref="3")", R"(ref="1" snapshot="" /><state name="never" ref="9")");
    EXPECT_FALSE(ReadsAsWhole(text));
    const Outcome read = ReadWhole(text);
    ASSERT_EQ(read.read, ztcparser::kParseOk);
    EXPECT_THAT(read.written, HasSubstr("<states />"));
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

TEST(PagedDocument, ReadsPagesAcrossTheWindowsOfItsFileAsAWholeParseDoes)
{
    // Pages that end near the end of a window, or past it, and one longer than a window: each page is read from the
    // file about once.
    Courseware courseware(&Factories());
    Story& story = *courseware.AddStory(0);
    for (int id = 1; id <= 60; ++id)
        Add<ElementText>(AddPage(story, id), 100 + id).SetName(std::string(30011 * std::size_t(id % 7 + 1), 'a'));
    Add<ElementText>(AddPage(story, 61), 161).SetName(std::string(std::size_t(3) << 19, 'b'));
    const std::string text = Write(courseware, Dialect::Editor);

    EXPECT_TRUE(ReadsAsWhole(text));
    PagedDocument document;
    const Rereader rereader{std::make_shared<std::string>(text)};
    document.Parse(text, rereader);
    Courseware read(&Factories());
    EXPECT_EQ(ztcparser::EditorParser::ParseCourseware(document, read, Factories()), ztcparser::kParseOk);
    EXPECT_TRUE(document.IsPaged());
    EXPECT_LT(*rereader.bytes, text.size() * 3 / 2);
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
        Courseware courseware(&Factories());
        EXPECT_EQ(ztcparser::EditorParser::ParseCourseware(document, courseware, Factories()), ztcparser::kParseFailed)
            << to;
    }

    PagedDocument unreadable;
    ASSERT_TRUE(unreadable.Parse(kText, [](std::size_t, std::size_t, char*) { return false; }));
    Courseware courseware(&Factories());
    EXPECT_EQ(ztcparser::EditorParser::ParseCourseware(unreadable, courseware, Factories()), ztcparser::kParseFailed);
}

TEST(PagedDocument, RefusesATextThatChangedBeforeItWasParsedWhole)
{
    // A comment in the page list sends the text down the whole parse, which reads it again from its file.
    const std::string text = Replaced(kText, "</pages>", "<!-- a note --></pages>");
    const std::size_t list = text.find("<pages");
    const std::size_t end = text.find("</pages>");
    ASSERT_NE(list, std::string::npos);
    // Each change keeps the text a courseware of the same length: before the page list, in it, and after it.
    const std::size_t changes[] = {text.find(' ', text.find("<courseware")) + 1, text.find("a note"),
                                   text.find('>', end) + 1};
    for (const std::size_t at : changes) {
        ASSERT_LT(at, text.size());
        const auto changed = std::make_shared<std::string>(text);
        (*changed)[at] = at > list && at < end ? 'A' : ' ';
        ASSERT_NE(*changed, text) << at;
        PagedDocument document;
        ASSERT_TRUE(document.Parse(text, Rereader{changed}));
        ASSERT_TRUE(document.IsPaged());
        Courseware courseware(&Factories());
        EXPECT_EQ(ztcparser::EditorParser::ParseCourseware(document, courseware, Factories()), ztcparser::kParseFailed)
            << at;
    }
    PagedDocument same;
    ASSERT_TRUE(same.Parse(text, Rereader{std::make_shared<std::string>(text)}));
    Courseware courseware(&Factories());
    EXPECT_EQ(ztcparser::EditorParser::ParseCourseware(same, courseware, Factories()), ztcparser::kParseOk);
}
