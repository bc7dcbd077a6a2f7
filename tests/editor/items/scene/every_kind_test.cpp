/*
 * Builds one page with an element of each listed kind, opens it in the editor's scene and checks
 * that opening leaves the document as it was stored. Place, size and rotation are computed from a
 * kind's index in the list, once to fill the page and again to check it, so no table of expected
 * values is needed. An element is expected to have an item exactly when a factory is registered
 * for its kind.
 */
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/items/element/element_item.h"
#include "editor/items/element/element_item_factory.h"
#include "editor/items/scene/layer_item.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"

#include <gtest/gtest.h>

using namespace items_test;

namespace {

// Ids follow the list, so its 33 kinds take 301 to 333.
constexpr Id kFirstId = 301;

/// Every kind that the model knows, but the choice question, which the document keeps on a page of its own.
const QStringList kKinds = {"audio",
                            "circleHint",
                            "circle",
                            "image",
                            "line",
                            "lineSegment",
                            "oneArrowLine",
                            "oneSegmentLine",
                            "rect",
                            "roundRectHint",
                            "roundRect",
                            "text",
                            "triangle",
                            "twoArrowLine",
                            "twoSegmentLine",
                            "video",
                            "arc",
                            "oneArrowArc",
                            "twoArrowArc",
                            "bracket",
                            "arrow",
                            "bidirectionalArrow",
                            "star",
                            "widget",
                            "summaryControl",
                            "inputText",
                            "checkBox",
                            "radioButton",
                            "videoSurface",
                            "wordpad",
                            "rectHint",
                            "blankFilling",
                            "whiteboard"};
// Kinds that the document keeps at one size.
const QStringList kFixedSize = {"checkBox", "radioButton"};

// The column repeats every 8 kinds and the row every 5. As 8 and 5 share no factor, the first 40
// indexes get different places: index 9 goes to (150, 520). A longer list would start to repeat
// places.
QRect placeOf(int index)
{
    return QRect(index % 8 * 150, index % 5 * 130, 120, 100);
}

} // namespace

TEST(EveryKindTest, OpensAPageOfEveryKindWithoutChangingIt)
{
    SceneFixture fixture([](ztc::Courseware&, ztc::Page& page) {
        for (int index = 0; index < kKinds.size(); ++index) {
            std::unique_ptr<ztc::Element> element =
                builder::Factories().CreateElement(kKinds[index].toStdString(), kFirstId + index);
            // A failure here leaves just this lambda, before the null element is used. The test
            // goes on, and the comparison of the counts below then fails too.
            ASSERT_NE(element, nullptr) << kKinds[index].toStdString();
            const QRect rect = placeOf(index);
            place(*element, rect.x(), rect.y(), rect.width(), rect.height());
            // The angles cycle through 0, 30 and 60 degrees, so index 4 is turned by 30.
            element->GetLayout().rotation = index % 3 * 30;
            // The layer takes ownership, so the place and the rotation have to be set before the
            // move.
            page.GetLayerAt(0)->GetElements().AddElement(std::move(element));
        }
    });
    EXPECT_FALSE(fixture.courseware().isModified());

    const ElementItemFactoryManager factories;
    const QList<Element*>& elements = fixture.layer().elements();
    ASSERT_EQ(elements.size(), kKinds.size());
    for (const Element* element : elements) {
        const QString kind = element->type();
        // The kind is looked up by name, so the check does not depend on the order in which the
        // layer lists its elements.
        const int index = kKinds.indexOf(kind);
        ASSERT_GE(index, 0) << kind.toStdString();
        EXPECT_EQ(fixture.item(element->id()) != nullptr, factories.hasFactory(kind)) << kind.toStdString();
        if (!factories.hasFactory(kind))
            continue; // kept as the document reads it
        const QRect stored = placeOf(index);
        EXPECT_EQ(element->pos(), stored.topLeft()) << kind.toStdString();
        // The two kinds of fixed size do not take the 120 by 100 they were stored with, but their
        // place and rotation are still compared.
        if (!kFixedSize.contains(kind)) {
            EXPECT_EQ(element->rect().size(), stored.size()) << kind.toStdString();
        }
        EXPECT_EQ(element->rotation(), index % 3 * 30) << kind.toStdString();
    }
    // The loop above accepts a kind with or without a factory as long as its item agrees, so the
    // kinds that must have none are named here. The choice question is not on the page and is
    // checked here alone.
    for (const char* kind : {"rectHint", "choiceQuestion", "blankFilling", "whiteboard"})
        EXPECT_FALSE(factories.hasFactory(QString::fromLatin1(kind))) << kind;
}
