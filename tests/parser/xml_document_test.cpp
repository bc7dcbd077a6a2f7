/*
 * Checks that XML is parsed within limits on depth and attributes, that broken text is reported as
 * an error, and that printed text reads back unchanged. Most parser tests go through Parses, which
 * runs both parsing functions on the same text and compares their outcomes. The last two tests
 * cover the helpers that write and read attributes and child nodes, including their defaults.
 */
#include "parser/xml_document.h"

#include "parser/xml_utility.h"

#include <gtest/gtest.h>

namespace ztcparser {
namespace {

constexpr const char* kDeclaration = "<?xml version='1.0' encoding=\"UTF-8\"?>";

std::string Repeat(const std::string& text, int count)
{
    std::string repeated;
    while (count-- > 0)
        repeated += text;
    return repeated;
}

/// Whether the text parses. A text handed over parses as a copied one does, to the same document.
bool Parses(const std::string& text)
{
    TiXmlDocument document;
    const bool parsed = ParseXml(text, document);
    // Exactly one of the two must be true: the returned result and the error flag of the document
    // may not disagree.
    EXPECT_NE(parsed, document.Error());
    TiXmlDocument owned;
    EXPECT_EQ(ParseOwnedXml(text, owned), parsed);
    // This holds for refused text as well, so both ways must leave the same partial document
    // behind.
    EXPECT_EQ(PrintXml(owned), PrintXml(document));
    return parsed;
}

TEST(ParseXml, LimitsTheDepthOfElementsOnly)
{
    const auto nested = [](int depth) { return Repeat("<a>", depth) + Repeat("</a>", depth); };
    EXPECT_TRUE(Parses(nested(kMaxXmlDepth)));
    EXPECT_FALSE(Parses(nested(kMaxXmlDepth + 1)));

    // These pieces stand side by side, so a thousand of them add no depth. The <c> within a value,
    // a comment or CDATA is text and must not be counted as an element.
    for (const char* flat : {"<b/>", "<b x='<c>'></b >", "<![CDATA[<c>]]>", "<!--<c>-->", "<!c>", "<b>&#x41;中</b>"})
        EXPECT_TRUE(Parses(kDeclaration + ("<a>" + Repeat(flat, 1000) + "</a>"))) << flat;
}

TEST(ParseXml, NestingCannotBeDisguised)
{
    // Each of these opens one element for TinyXML while it seems to close it, or to hide it.
    const char* const disguises[] = {
        "<a x='/>'>",
        "<a><!--</a>-->",
        "<a><![CDATA[</a>]]>",
        "<a><!</a>",
        "<a>&#x</a>x41;",
        "<a x='&#x'/>x41;'>",
        "<a>\xe4</a>",
        "<a x='\xf0'/>'>",
        "<?xml version='><!--'?><a>",
        "<?xml x=' version=' ><!-- '?><a>",
    };
    // TinyXML descends recursively into elements, so believing a disguise would let 200'000 open
    // elements exhaust the stack. In the first one, the "/>" lies inside the quoted value and
    // closes nothing.
    for (const char* disguise : disguises)
        EXPECT_FALSE(Parses(kDeclaration + Repeat(disguise, 200'000))) << disguise;
}

TEST(ParseXml, RefusesAFloodOfAttributes)
{
    std::string text = "<a";
    for (int i = 0; i < 1000; ++i)
        text += " x" + std::to_string(i) + "=1";
    // The names run from x0 to x999 without repeating, so the refusal cannot come from a duplicate
    // attribute.
    EXPECT_FALSE(Parses(text + "/>"));
}

TEST(ParseXml, EveryTruncationIsAnError)
{
    const std::string text =
        std::string(kDeclaration) + "<a x=\"中&#x0A;\" y=1 ><b/><!--c--><d>文&amp;<![CDATA[字]]></d></a>";
    ASSERT_TRUE(Parses(text));
    // The cut moves by bytes, so it also falls inside multi-byte characters, references and the
    // CDATA end. Length 0 shows that empty text is an error too.
    for (size_t length = 0; length < text.size(); ++length)
        EXPECT_FALSE(Parses(text.substr(0, length))) << text.substr(0, length);
}

TEST(ParseXml, EndsAtAZeroByte)
{
    // The explicit lengths keep the zero byte in the string. What follows it is ignored: the first
    // text is complete by then, while the second still has <a> open.
    EXPECT_TRUE(Parses(std::string("<a/>\0<b", 7)));
    EXPECT_FALSE(Parses(std::string("<a>\0</a>", 8)));
}

TEST(ParseXml, KeepsWhatPrecedesAFault)
{
    TiXmlDocument document;
    EXPECT_FALSE(ParseXml("<a><b x='1'/><c", document));
    EXPECT_EQ(XmlUtility::GetChildAttrInt(*document.RootElement(), "b", "x"), 1);
    // Parsing into a document that holds an earlier, failed result must replace its content and
    // clear its error.
    EXPECT_TRUE(ParseXml("<z/>", document));
    EXPECT_STREQ(document.RootElement()->Value(), "z");
}

TEST(PrintXml, AnyTextComesBackFromAttributesAndCdata)
{
    // "]]>" would end a CDATA section early, and "&#x41;" must come back as these six characters,
    // not as "A".
    for (const std::string text : {"", "  中文\r\n\t'\" <&> ", "]]>", "a]]]>>b]]>]]", "&#x41;", "&#x\"<"}) {
        TiXmlElement root("root");
        XmlUtility::SetAttrChar(root, "name", text);
        XmlUtility::SetChildNode(root, "text", text, true);

        TiXmlDocument document;
        ASSERT_TRUE(ParseXml(PrintXml(root), document)) << text;
        EXPECT_EQ(XmlUtility::GetAttrChar(*document.RootElement(), "name"), text);
        EXPECT_EQ(XmlUtility::GetChildNodeChar(*document.RootElement(), "text"), text);
    }
}

TEST(XmlUtility, AbsentValuesTakeTheirDefaults)
{
    TiXmlElement root("root");
    root.SetAttribute("empty", "");
    XmlUtility::SetChildNode(root, "count", 12);
    XmlUtility::SetChildNode(root, "count", 13);

    EXPECT_TRUE(XmlUtility::ExistAttr(root, "empty"));
    EXPECT_EQ(XmlUtility::GetAttrInt(root, "empty", 7), 7);
    EXPECT_TRUE(XmlUtility::GetAttrBoolean(root, "empty", true));
    EXPECT_EQ(XmlUtility::GetChildNodeInt(root, "count"), 12);
    EXPECT_EQ(XmlUtility::GetChildNodeInt(root, "absent"), 0);
    // The default of 7 applies when the child itself is absent. A child that exists without the
    // attribute gives 0.
    EXPECT_EQ(XmlUtility::GetChildAttrInt(root, "count", "x", 7), 0);
    EXPECT_EQ(XmlUtility::GetChildAttrInt(root, "absent", "x", 7), 7);
    EXPECT_STREQ(XmlUtility::GetChildAttrChar(root, "absent", "x"), "");
}

} // namespace
} // namespace ztcparser
