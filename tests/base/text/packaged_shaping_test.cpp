/*
 * Checks that text in a family marked as cut down is laid out without kerning while other families
 * keep theirs. Each case builds a document, applies the shaping and compares the width of its
 * first line with a kerned or unkerned reference. The mark is process-wide state, so a guard
 * object sets it for one test and clears it afterwards. Both DejaVu families must be installed.
 */
#include "base/text_util.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// Only the predicate below makes this family count as cut down; the installed face does kern,
// which gives the tests a difference to measure.
constexpr char kCutDown[] = "DejaVu Sans";
constexpr char kWhole[] = "DejaVu Serif";
// Pairs that both faces kern.
constexpr char kPairs[] = "AVAVAV To";

struct CutDownFamilySet
{
    CutDownFamilySet()
    {
        ztcb::text_util::setCutDownFamily([](const QString& family) { return family == QLatin1String(kCutDown); });
    }
    // Without this reset the last test, which expects no family to be marked, would depend on the
    // order of the tests.
    ~CutDownFamilySet() { ztcb::text_util::setCutDownFamily({}); }
};

QString pairsIn(const char* family)
{
    return QStringLiteral("<p><span style=\"font-family:'%1'; font-size:36px\">%2</span></p>")
        .arg(QLatin1String(family), QLatin1String(kPairs));
}

double lineWidth(QTextDocument& document)
{
    document.setTextWidth(2000);
    // Lays the document out.
    document.size();
    return document.firstBlock().layout()->lineAt(0).naturalTextWidth();
}

/// The width of the letters each laid out alone: what a font without kerning gives them.
double unkernedWidth(const char* family)
{
    QFont font{QString::fromLatin1(family)};
    // Must equal the font-size in pairsIn(), or the widths could not be compared.
    font.setPixelSize(36);
    const QFontMetricsF metrics(font);
    double width = 0;
    for (const QChar letter : QString::fromLatin1(kPairs))
        width += metrics.horizontalAdvance(letter);
    return width;
}

TEST(PackagedShaping, AFamilyThePackageCutsDownIsLaidOutUnkernedAndTheOthersAsBefore)
{
    const CutDownFamilySet cutDown;
    for (const char* family : {kCutDown, kWhole}) {
        SCOPED_TRACE(family);
        QTextDocument document;
        document.setHtml(pairsIn(family));
        const double kerned = lineWidth(document);
        // Guards the comparison below: with a face that does not kern, both widths would agree and
        // the test would prove nothing.
        ASSERT_LT(kerned, unkernedWidth(family) - 4) << "the face kerns the pairs";
        const QString html = ztcb::text_util::toHtml(document);

        ztcb::text_util::shapeAsPackaged(document);

        EXPECT_NEAR(lineWidth(document), family == kCutDown ? unkernedWidth(family) : kerned, 0.5);
        // The shaping may change the layout but must not leak into the saved HTML.
        EXPECT_EQ(ztcb::text_util::toHtml(document), html) << "the text stores what it stored";
    }
}

TEST(PackagedShaping, LettersMovedToAnotherFamilyAreLaidOutAsThatFamilyIs)
{
    const CutDownFamilySet cutDown;
    QTextDocument document;
    document.setHtml(pairsIn(kCutDown));
    ztcb::text_util::shapeAsPackaged(document);
    QTextCursor whole(&document);
    whole.select(QTextCursor::Document);
    // As the editor's font picker names it.
    QTextCharFormat family;
    family.setProperty(QTextFormat::FontFamilies, QStringList{QLatin1String(kWhole)});
    family.setProperty(QTextFormat::FontFamily, QLatin1String(kWhole));
    // Merging replaces the families alone, so whatever the first shaping left on the letters has
    // to be undone by the second call.
    whole.mergeCharFormat(family);
    ztcb::text_util::shapeAsPackaged(document);
    QTextDocument plain;
    plain.setHtml(pairsIn(kWhole));
    EXPECT_NEAR(lineWidth(document), lineWidth(plain), 0.5);
}

TEST(PackagedShaping, LettersTypedInAFormatMadeFromAWholeFontAreLaidOutUnkerned)
{
    const CutDownFamilySet cutDown;
    QTextDocument document;
    // Called once on the empty document; text inserted later must be shaped with no further call.
    ztcb::text_util::keepShapedAsPackaged(document);
    // As a new box's first letters get the element's font, which names its kerning and strategy.
    QFont font{QString::fromLatin1(kCutDown)};
    font.setPixelSize(36);
    QTextCharFormat format;
    format.setFont(font);
    QTextCursor(&document).insertText(QString::fromLatin1(kPairs), format);
    EXPECT_NEAR(lineWidth(document), unkernedWidth(kCutDown), 0.5);
}

TEST(PackagedShaping, WithoutAPackageInSightEveryFamilyKeepsItsKerning)
{
    QTextDocument document;
    document.setHtml(pairsIn(kCutDown));
    const double kerned = lineWidth(document);
    ztcb::text_util::shapeAsPackaged(document);
    EXPECT_DOUBLE_EQ(lineWidth(document), kerned);
}

} // namespace
