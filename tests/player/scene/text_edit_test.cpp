// A text that Preview laid out before the file of its family came, as a download brings it, is laid out again in its
// own face as the file is added, as the canvas lays its texts out again, and shaped as the package cuts that face down.

#include "player/scene/text_edit.h"

#include "base/text_util.h"
#include "tests/support/files.h"
#include "tests/support/qt/paths.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace test_support;

namespace {

/// A family of the catalogue that only a download brings; no other test of this program adds it.
constexpr char kDownloaded[] = "Velbor Mono";
constexpr char kDownloadedFile[] = "resources/font_store/en/VelborMono.ttf";
constexpr int kWidth = 330;

/// The size of the text and the letters of each of its rows.
struct Laid
{
    QSizeF size;
    QList<int> rows;
};

Laid laidOut(ztcp::TextEdit& edit)
{
    Laid laid{edit.document()->size(), {}};
    const QTextLayout& layout = *edit.document()->firstBlock().layout();
    for (int k = 0; k < layout.lineCount(); ++k)
        laid.rows << layout.lineAt(k).textLength();
    return laid;
}

void show(ztcp::TextEdit& edit)
{
    edit.document()->setTextWidth(kWidth);
    edit.setHtml2(QStringLiteral("<p><span style=\"font-family:'%1'; font-size:30px\">Water vapour rises, cools and "
                                 "falls again as rain over the hills</span></p>")
                      .arg(QLatin1String(kDownloaded)));
}

} // namespace

TEST(PreviewText, LaidOutBeforeItsFontCameIsLaidOutAgainAsOneShownAfterIt)
{
    ztcb::text_util::setCutDownFamily([](const QString& family) { return family == QLatin1String(kDownloaded); });
    const auto uncut = qScopeGuard([] { ztcb::text_util::setCutDownFamily({}); });
    ASSERT_FALSE(QFontDatabase().families().contains(kDownloaded));
    QFont asked(kDownloaded);
    asked.setPixelSize(30);
    ASSERT_NE(QFontInfo(asked).family(), kDownloaded) << "a substitute until the file comes";

    ztcp::TextEdit before;
    show(before);
    const Laid inSubstitute = laidOut(before);

    const int font = ztcb::text_util::addApplicationFont(toQString(buildPath(kDownloadedFile)));
    ASSERT_NE(font, -1);
    const auto removeFont = qScopeGuard([font] { QFontDatabase::removeApplicationFont(font); });

    ztcp::TextEdit after;
    show(after);
    EXPECT_EQ(laidOut(before).size, laidOut(after).size);
    EXPECT_EQ(laidOut(before).rows, laidOut(after).rows);
    EXPECT_NE(inSubstitute.rows, laidOut(after).rows)
        << "the substitute laid the text out otherwise, so the test can tell";
}
