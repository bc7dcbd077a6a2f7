/*
 * Draws one element of each listed kind at several zooms and checks that merely showing them
 * leaves the document as it was. The elements are made by the editor's element manager, written to
 * XML and opened again in a second courseware. That courseware's XML and its modified flag are
 * compared from before the scene existed to after it is gone.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/pages/layer.h"
#include "editor/items/element/element_item.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/support/qt/screenshots.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace items_test;

namespace {

/// The kinds whose canvas items this folder draws, as the editor makes new elements of them.
const char* const kKinds[] = {
    "rect",         "roundRect",      "circle",         "triangle",    "arrow",       "bidirectionalArrow",
    "star",         "roundRectHint",  "circleHint",     "line",        "lineSegment", "oneArrowLine",
    "twoArrowLine", "oneSegmentLine", "twoSegmentLine", "arc",         "oneArrowArc", "twoArrowArc",
    "bracket",      "image",          "text",           "inputText",   "checkBox",    "radioButton",
    "audio",        "video",          "wordpad",        "videoSurface"};

} // namespace

TEST(EveryKindOfContentTest, ShowsAtAnyZoomWithoutChangingAnElement)
{
    // New elements as the editor makes them, written to a document and opened again.
    QString xml;
    {
        // Lives in a scope of its own, so nothing but the XML passes from the making to the
        // showing.
        SceneFixture maker;
        int place = 0;
        for (const char* kind : kKinds) {
            // Seven to a row: place 8 is column 1 of row 1, at 200, 190. The 28 kinds fill four
            // rows, the last starting at 1100, 530, within the picture kept below.
            const QPoint at(20 + place % 7 * 180, 20 + place / 7 * 170);
            ++place;
            ASSERT_NE(maker.layer().elementManager()->addElement(QString::fromLatin1(kind), 0, at), nullptr) << kind;
        }
        xml = courseware_util::toEditorXml(maker.courseware());
    }

    Courseware courseware;
    ASSERT_TRUE(courseware_util::openFromXml(courseware, xml));
    // Written from the reopened courseware and not taken from xml, so that differences which
    // opening itself makes do not count.
    const QString before = courseware_util::toEditorXml(courseware);
    courseware.setModified(false);
    {
        // Destroyed before the checks, so a change made while the scene closes is caught as well.
        PageGraphicsScene scene;
        scene.setPage(courseware.storyPageAt(0));
        for (double scale : {0.25, 1.0, 2.0}) {
            scene.setScale(scale);
            // Sized to the zoomed scene. The pixels are not looked at; the drawing is done for
            // what it might change in the elements.
            QImage picture((scene.sceneRect().size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&picture);
            scene.render(&painter);
        }
        test_support::keep(
            [&] {
                QImage page(1280, 720, QImage::Format_ARGB32_Premultiplied);
                QPainter painter(&page);
                scene.render(&painter, QRectF(0, 0, 1280, 720), QRectF(0, 0, 1280, 720));
                return page;
            }(),
            "every_kind");
    }
    EXPECT_FALSE(courseware.isModified());
    // Catches a change that was made without setting the modified flag.
    EXPECT_EQ(courseware_util::toEditorXml(courseware), before);
}
