#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/items/looks/shadow_looks.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/undo/elements/clipping_command.h"
#include "model/courseware.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_text.h"
#include "model/resource.h"
#include "player/scene/page_graphics_scene.h"
#include "player/scene/page_graphics_view.h"
#include "player/scene/page_view.h"
#include "tests/editor/items/support/played_page.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QFontDatabase>
#include <QLineF>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace items_test;
using namespace test_support;

namespace {

/// A kind as the editor makes it, and how it is turned and mirrored on the page.
struct Placed
{
    const char* kind;
    int rotation;
    bool horizontalFlip;
    bool verticalFlip;
};

// The shapes and lines whose pictures the player shows as the editor renders them when it saves.
const Placed kPlaced[] = {
    {"rect", 0, false, false},           {"roundRect", 30, false, false}, {"circle", 0, false, false},
    {"triangle", 0, false, true},        {"arrow", 0, true, false},       {"bidirectionalArrow", 45, false, false},
    {"star", 0, false, false},           {"star", 20, false, true},       {"roundRectHint", 0, true, false},
    {"circleHint", 0, false, true},      {"line", 0, false, false},       {"twoArrowLine", 30, false, false},
    {"oneSegmentLine", 0, false, false}, {"arc", 0, false, false},        {"twoArrowArc", 0, true, false},
    {"bracket", 0, false, false},
};

/// How much a picture is inked inside an area, and where: the sum of each pixel's darkness against the white page,
/// and the darkness-weighted centre. Unlike pixel differences it does not depend on how thin lines are resampled.
struct Ink
{
    double mass = 0;
    QPointF centre;
};

Ink inkOf(const QImage& picture, const QRect& area)
{
    Ink ink;
    QPointF weighted;
    const QRect bounded = area.intersected(picture.rect());
    for (int y = bounded.top(); y <= bounded.bottom(); ++y) {
        for (int x = bounded.left(); x <= bounded.right(); ++x) {
            const double darkness = 255 - picture.pixelColor(x, y).lightness();
            ink.mass += darkness;
            weighted += QPointF(x, y) * darkness;
        }
    }
    if (ink.mass > 0)
        ink.centre = weighted / ink.mass;
    return ink;
}

/// The smallest rectangle that holds every pixel of the area darker than the page's white by more than a trace.
QRect inkedBox(const QImage& picture, const QRect& area)
{
    constexpr int kTrace = 64;
    QRect box;
    const QRect bounded = area.intersected(picture.rect());
    for (int y = bounded.top(); y <= bounded.bottom(); ++y) {
        for (int x = bounded.left(); x <= bounded.right(); ++x) {
            if (255 - picture.pixelColor(x, y).lightness() > kTrace)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

/// What the player's view shows of the page, at the page's own size.
QImage playedPage(PlayedPage& played)
{
    ztcp::PageView* pageView = played.pageView();
    if (!pageView)
        return {};
    QGraphicsView& view = *pageView->graphicsView();
    const QRectF page = pageView->scene()->contentBoundingRect();
    return grab(*view.viewport(), "drawn_as_played_player")
        .copy(view.viewportTransform().mapRect(page).toRect())
        .scaled(page.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

TEST(DrawnAsPlayed, ShapesLinesAndRenderedPicturesLookInThePlayerAsOnTheCanvas)
{
    // As the editor does at its start, so that shadows show and are rendered with their room.
    picture_looks::install();
    SceneFixture fixture;
    ElementManager& manager = *fixture.layer().elementManager();
    QList<Element*> placed;
    for (int index = 0; index < int(std::size(kPlaced)); ++index) {
        const Placed& kind = kPlaced[index];
        const QPoint at(40 + index % 6 * 200, 40 + index / 6 * 220);
        Element* element = manager.addElement(QString::fromLatin1(kind.kind), 0, at);
        ASSERT_NE(element, nullptr) << kind.kind;
        if (kind.rotation != 0)
            element->setRotation(kind.rotation);
        if (kind.horizontalFlip) {
            element->setHorizontalFlip(true);
            element->notifyChanged(int(element_change::HorizontalFlip));
        }
        if (kind.verticalFlip) {
            element->setVerticalFlip(true);
            element->notifyChanged(int(element_change::VerticalFlip));
        }
        placed.append(element);
    }
    // Pictures that the save renders: a mirrored one and one with a shadow. Dark on the left, so that a mirror shows.
    QImage halves(160, 100, QImage::Format_RGB32);
    halves.fill(QColor(0xc0, 0xc0, 0xc0));
    QPainter(&halves).fillRect(0, 0, 80, 100, Qt::black);
    const QString file = scratchPath("halves.png");
    ASSERT_TRUE(halves.save(file));
    const Resource picture = fixture.courseware().resourceManager()->add(file, ztc::ResourceLocation::Local);
    for (const bool shadow : {false, true}) {
        const int index = placed.size();
        Element* element = manager.addElement("image", 0, QPoint(40 + index % 6 * 200, 40 + index / 6 * 220));
        ASSERT_NE(element, nullptr);
        auto& model = static_cast<ztc::ElementPic&>(*element->model());
        model.SetResId(picture.id().toStdString());
        model.SetOriginResId(picture.id().toStdString());
        element->setSize(160, 100);
        element->notifyChanged(int(element_change::ResourceReplaced));
        if (shadow) {
            model.SetShadow(ztc::PictureShadowType::Normal);
            element->notifyChanged(element_change::PictureShadow);
        } else {
            element->setHorizontalFlip(true);
            element->notifyChanged(int(element_change::HorizontalFlip));
        }
        placed.append(element);
    }
    const QImage canvas = keep(fixture.render(), "drawn_as_played_editor");
    // At a quarter and at twice the size the canvas draws the same, brought back to the page's size.
    for (const double scale : {0.25, 2.0}) {
        fixture.scene().setScale(scale);
        const QImage zoomed =
            fixture.render(scale).scaled(canvas.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        fixture.scene().setScale(1.0);
        for (int index = 0; index < placed.size(); ++index) {
            const QRect area = placed[index]->sceneRect().toAlignedRect().adjusted(-4, -4, 4, 4);
            const Ink drawn = inkOf(canvas, area);
            const Ink seen = inkOf(zoomed, area);
            SCOPED_TRACE(placed[index]->type().toStdString() + " " + std::to_string(index) + " at "
                         + std::to_string(scale));
            EXPECT_NEAR(seen.mass / drawn.mass, 1.0, 0.15) << "as much of it";
            EXPECT_LT(QLineF(drawn.centre, seen.centre).length(), 2.0) << "in the same place";
        }
    }

    PlayedPage player;
    ASSERT_TRUE(player.open(fixture));
    const QImage shown = playedPage(player);
    ASSERT_EQ(shown.size(), canvas.size());

    for (int index = 0; index < placed.size(); ++index) {
        const QRect area = placed[index]->sceneRect().toAlignedRect().adjusted(-4, -4, 4, 4);
        const Ink drawn = inkOf(canvas, area);
        const Ink played = inkOf(shown, area);
        SCOPED_TRACE(placed[index]->type().toStdString() + " at " + std::to_string(index));
        ASSERT_GT(drawn.mass, 0) << "the canvas draws it";
        EXPECT_NEAR(played.mass / drawn.mass, 1.0, 0.1) << "as much of it";
        EXPECT_LT(QLineF(drawn.centre, played.centre).length(), 1.5) << "in the same place";
    }
}

/// A text as a lesson stores it, in a box of 460 px at (80, 160).
struct StoredText
{
    const char* content;
    int fontSize;
    int lineHeight; ///< Percent.
    int boxHeight;
    bool textArea;
    /// Whether any of its letters shows in the box.
    bool shown;
};

// Texts as lessons made elsewhere store them: a paragraph with its line height in proportion to its font and a heading
// in bold, which the canvas shows at the fixed height of the element's own line spacing; a paragraph in plain HTML
// with no line height at all, as a text that no editor has written; and paragraphs in bare tags, which name no margin.
// Then lines of 40 px type taller than their text areas, which show from the text's top: at single spacing, and at
// 130 % in a box that ends above the letters.
const StoredText kStoredTexts[] = {
    {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
     "<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body style=\" font-family:'Source Han "
     "Sans CN Regular'; font-size:24px; font-weight:400; font-style:normal; color:#333333;\">\n<p style=\" "
     "margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; "
     "text-indent:0px; line-height:130%;\"><span style=\" font-size:44px; font-weight:700;\">2. "
     "Condensation</span></p>\n<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
     "margin-right:0px; -qt-block-indent:0; text-indent:0px; line-height:130%;\">High up the air is cold. The "
     "vapour cools and gathers into tiny droplets: a cloud.</p></body></html>",
     24, 100, 200, true, true},
    {"<p align=\"left\"><span style=\"font-size:20px; color:#333333;\">High up the air is cold. The vapour cools "
     "and gathers into tiny droplets: a cloud.</span></p>",
     24, 100, 200, true, true},
    {"<p>Evaporation</p><p>Condensation</p><p>Precipitation</p>", 20, 100, 110, true, true},
    {"<p><span style=\"font-size:40px;\">Tall</span></p>", 40, 100, 44, true, true},
    {"<p><span style=\"font-size:40px;\">\u00c5\u00c9\u0139 Tall</span></p>", 40, 130, 30, true, false},
};

TEST(DrawnAsPlayed, ATextRunsAsWideAndBreaksItsLinesAsOnTheCanvas)
{
    constexpr Id kText = 301;
    // Under the editor's sheets, whose fonts the canvas's texts take as the editor's do.
    ASSERT_TRUE(useEditorStyle());
    // The typeface that the editor installs at its start, and Ravinta with the lessons that use it.
    const int typeface =
        QFontDatabase::addApplicationFont(toQString(buildPath("resources/fonts/SourceHanSansCNRegular.ttf")));
    ASSERT_NE(typeface, -1);
    const std::shared_ptr<void> removeTypeface(nullptr,
                                               [typeface](void*) { QFontDatabase::removeApplicationFont(typeface); });
    for (const StoredText& stored : kStoredTexts) {
        SCOPED_TRACE(stored.content);
        const QString which = QString::number(&stored - kStoredTexts);
        SceneFixture fixture([&stored](ztc::Courseware&, ztc::Page& page) {
            auto& text = builder::Add<ztc::ElementText>(page, kText);
            place(text, 80, 160, 460, stored.boxHeight);
            text.SetTextArea(stored.textArea);
            text.SetFontSize(stored.fontSize);
            text.SetLineHeight(stored.lineHeight);
            text.SetContent(stored.content);
        });
        const QImage canvas = keep(fixture.render(), "drawn_as_played_text_editor_" + which);
        PlayedPage player;
        ASSERT_TRUE(player.open(fixture));
        const QImage shown = keep(playedPage(player), "drawn_as_played_text_player_" + which);
        ASSERT_EQ(shown.size(), canvas.size());

        const QRect area = fixture.element(kText).sceneRect().toAlignedRect();
        const QRect drawn = inkedBox(canvas, area);
        const QRect played = inkedBox(shown, area);
        EXPECT_EQ(!played.isEmpty(), stored.shown) << "in the player";
        ASSERT_EQ(!drawn.isEmpty(), stored.shown) << "on the canvas";
        if (!stored.shown)
            continue;
        // Another hinting makes the heading wider by tens of pixels; another line pitch moves the last line by as many.
        EXPECT_NEAR(played.left(), drawn.left(), 1);
        EXPECT_NEAR(played.right(), drawn.right(), 2);
        EXPECT_NEAR(played.top(), drawn.top(), 1);
        EXPECT_NEAR(played.bottom(), drawn.bottom(), 2);
    }
}
