// A text laid out before the file of its family comes, as a download brings it, is laid out again in its own face as
// the file is added: the canvas, what a save derives of its lines and its fitted box are then those of a text shown
// after the font came.

#include "base/text_util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/items/content/element_text_content_item.h"
#include "editor/items/content/element_text_item.h"
#include "editor/items/content/text_content_layout.h"
#include "editor/items/element/derived_kinds.h"
#include "model/elements/element_text.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/paths.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTextEdit>

#include <memory>

#include <gtest/gtest.h>

using namespace items_test;
using namespace test_support;

namespace {

/// A family of the catalogue that only a download brings; no test of this program adds it but this one.
constexpr char kDownloaded[] = "Velbor Mono";
constexpr char kDownloadedFile[] = "resources/font_store/en/VelborMono.ttf";

constexpr Id kFitted = 301;
constexpr Id kArea = 302;
constexpr Id kOther = 303;

QString inFamily(const char* family, const char* words)
{
    return QStringLiteral("<html><head></head><body><p style=\"margin-top:0px; margin-bottom:0px;\"><span style=\" "
                          "font-family:'%1'; font-size:30px;\">%2</span></p></body></html>")
        .arg(QLatin1String(family), QLatin1String(words));
}

void addText(ztc::Page& page, Id id, const QRect& box, const QString& html, bool area)
{
    auto& text = builder::Add<ztc::ElementText>(page, id);
    place(text, box.x(), box.y(), box.width(), box.height());
    text.SetTextArea(area);
    text.SetContent(html.toStdString());
}

void texts(ztc::Courseware&, ztc::Page& page)
{
    const char* words = "Water vapour rises, cools and falls again as rain over the hills";
    addText(page, kFitted, {40, 40, 330, 100}, inFamily(kDownloaded, words), false);
    addText(page, kArea, {420, 40, 330, 300}, inFamily(kDownloaded, words), true);
    addText(page, kOther, {800, 40, 330, 100}, inFamily("DejaVu Serif", words), false);
}

struct Laid
{
    int height;
    std::string letters;
};

/// Fits the box to its lines as typing in it does.
void fit(SceneFixture& fixture, Id id)
{
    fixture.itemAs<ElementTextItem>(id).contentItem()->layout().adjustElementSize();
}

/// The element's box and the letters of its lines that a save derives.
Laid laidOut(SceneFixture& fixture, Id id)
{
    fixture.scene().beginToSave();
    const auto& text = static_cast<const ztc::ElementText&>(*fixture.element(id).model());
    return {fixture.element(id).height(), text.GetLineLetters()};
}

} // namespace

TEST(FontArrival, ATextLaidOutBeforeItsFontCameIsLaidOutAgainAsOneShownAfterIt)
{
    ASSERT_FALSE(QFontDatabase().families().contains(kDownloaded));
    QFont asked(kDownloaded);
    asked.setPixelSize(30);
    ASSERT_NE(QFontInfo(asked).family(), kDownloaded) << "a substitute until the file comes";

    SceneFixture before(texts);
    fit(before, kFitted);
    const int undoSteps = before.stack().count();
    const Laid otherBefore = laidOut(before, kOther);
    const Laid fittedBefore = laidOut(before, kFitted);
    const Laid areaBefore = laidOut(before, kArea);
    before.courseware().setModified(false);
    for (const Id id : {kFitted, kArea, kOther})
        before.element(id).setModified(false);

    const int font = ztcb::text_util::addApplicationFont(toQString(buildPath(kDownloadedFile)));
    ASSERT_NE(font, -1);
    const std::shared_ptr<void> removeFont(nullptr, [font](void*) { QFontDatabase::removeApplicationFont(font); });

    SceneFixture after(texts);
    fit(after, kFitted);
    for (const Id id : {kFitted, kArea, kOther}) {
        SCOPED_TRACE(id);
        const Laid shown = laidOut(after, id);
        const Laid again = laidOut(before, id);
        EXPECT_EQ(again.height, shown.height);
        EXPECT_EQ(again.letters, shown.letters);
        EXPECT_EQ(before.itemAs<ElementTextItem>(id).edit()->document()->size(),
                  after.itemAs<ElementTextItem>(id).edit()->document()->size());
    }
    EXPECT_TRUE(before.render() == after.render()) << "the canvas draws the page as one shown after the font came";

    // The substitute laid the texts out otherwise, so the test can tell.
    EXPECT_NE(fittedBefore.letters, laidOut(after, kFitted).letters);
    EXPECT_NE(fittedBefore.height, laidOut(after, kFitted).height);
    EXPECT_NE(areaBefore.letters, laidOut(after, kArea).letters);
    EXPECT_EQ(areaBefore.height, laidOut(before, kArea).height) << "a text area keeps its box";

    // Laying out again is no step; only the box that followed the lines and follows them now to another height is a
    // change to store. The other text kept the height that the lesson stores, which is not its lines'.
    EXPECT_NE(laidOut(before, kOther).height,
              before.itemAs<ElementTextItem>(kOther).edit()->document()->size().height());
    EXPECT_EQ(before.stack().count(), undoSteps);
    EXPECT_TRUE(before.element(kFitted).isModified());
    EXPECT_FALSE(before.element(kArea).isModified());
    EXPECT_FALSE(before.element(kOther).isModified());
    EXPECT_EQ(otherBefore.letters, laidOut(before, kOther).letters);
}

// A package derives anew once a run what only a rendering proves (a text's letters, a table's picture); a font that
// comes after has those derived again at the next, as they may have been drawn in a substitute for it.
TEST(FontArrival, WhatAPackageDerivedAnewBeforeAFontCameIsDerivedAnewAgain)
{
    SceneFixture fixture(texts);
    const derived_kinds::Afresh afresh;
    ASSERT_TRUE(derived_kinds::derivesAfresh(fixture.element(kFitted)));
    derived_kinds::noteDerivedAfresh(fixture.page());
    ASSERT_FALSE(derived_kinds::derivesAfresh(fixture.element(kFitted)));

    const int font = ztcb::text_util::addApplicationFont(toQString(buildPath(kDownloadedFile)));
    ASSERT_NE(font, -1);
    const std::shared_ptr<void> removeFont(nullptr, [font](void*) { QFontDatabase::removeApplicationFont(font); });
    EXPECT_TRUE(derived_kinds::derivesAfresh(fixture.element(kFitted)));
    EXPECT_TRUE(derived_kinds::derivesAfresh(fixture.element(kOther)));
}
