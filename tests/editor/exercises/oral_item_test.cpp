/*
 * Checks when an oral item's icon counts as readable, which pixels it covers, and that registering
 * the exercise components gives new factory managers a factory for the oral type. The tests change
 * the model element, tell the item by hand to update, and then read its state or its painted
 * pixels. Painting goes to a picture in memory, so no scene or view is needed.
 */
#include "editor/exercises/exercise_components.h"
#include "editor/exercises/oral/element_oral_item.h"
#include "editor/items/element/element_item_factory.h"

#include "model/elements/element_oral_control.h"
#include "tests/editor/properties/panel_page.h"
#include "tests/support/files.h"
#include "tests/support/qt/paths.h"

#include <QImage>
#include <QPainter>
#include <QResource>

namespace {

struct OralItem : properties_test::PanelPage
{
    OralItem()
    {
        // A function-local static, so the style resource is registered once per run although the
        // fixture is built anew for each test.
        static const bool loaded = QResource::registerResource(
            test_support::toQString(test_support::buildPath("resources/style/exercises.brc")));
        EXPECT_TRUE(loaded);
    }
    ztc::ElementOralControl& oralOf(Element* element) { return *element->model()->As<ztc::ElementOralControl>(); }
};

/// The rectangle of the pixels that the item painted on a transparent picture.
QRect paintedArea(ElementOralItem& item)
{
    QImage picture(100, 100, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    item.paint(&painter, nullptr, nullptr);
    painter.end();
    // Starts as a null rectangle, which a union ignores; an item that paints nothing therefore
    // gives a null result.
    QRect area;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) > 0)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

} // namespace

TEST_F(OralItem, TheIconSaysWhetherThereIsATextToRead)
{
    Element* oral = add(ztc::ElementOralControl::kTypeName);
    Element* text = add("text");
    Element* onOtherLayer = page->newLayer(layer->id())->elementManager()->addElement(QStringLiteral("text"), 0, {});
    ElementOralItem item(nullptr, oral, nullptr);
    EXPECT_EQ(oral->minimumSize(), QSizeF(60, 60));

    struct Case
    {
        const char* what;
        std::string typed;
        int reference;
        bool useReference;
        bool readable;
    };
    const Case cases[] = {
        {"a new element", "", 0, false, false},
        {"a typed text", "Read me", 0, false, true},
        {"a text on the layer", "", text->id(), true, true},
        {"a text on another layer", "", onOtherLayer->id(), true, true},
        {"a reference that is not used", "", text->id(), false, false},
        {"the reference flag alone", "", 0, true, false},
        {"the flag alone, with a typed text", "Read me", 0, true, true},
        {"an element that is not there", "", 987654, true, false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        oralOf(oral).SetReferenceText(entry.typed);
        // Rows with neither a reference nor the flag skip this call and keep the reference state
        // of the row before. The first two rows rely on that: they must stay ahead of the rows
        // that set a reference.
        if (entry.reference != 0 || entry.useReference)
            oralOf(oral).SetReferenceRef(entry.reference, "", entry.useReference);
        item.onElementChanged(0, nullptr, {});
        EXPECT_EQ(item.showsReadableIcon(), entry.readable);
    }

    // Once the referenced element is gone, the next update shows that nothing is left to read.
    oralOf(oral).SetReferenceText("");
    oralOf(oral).SetReferenceRef(text->id(), "", true);
    item.updateFromElement();
    EXPECT_TRUE(item.showsReadableIcon());
    layer->elementManager()->removeElement(text);
    item.updateFromElement();
    EXPECT_FALSE(item.showsReadableIcon());
}

TEST_F(OralItem, TheIconFillsTheRectangleRoundedToWholePixels)
{
    Element* oral = add(ztc::ElementOralControl::kTypeName);
    ElementOralItem item(nullptr, oral, nullptr);
    item.updateFromElement();
    item.setRect(QRectF(10.5, 20.4, 30.2, 30.2), false, false, false);
    // The edges are rounded, not the size: left 10.5 gives 11, top 20.4 gives 20, right 40.7 gives
    // 41 and bottom 50.6 gives 51. So equal sides of 30.2 come out 30 wide and 31 high.
    EXPECT_EQ(paintedArea(item), QRect(11, 20, 30, 31));
}

TEST(OralItemFactory, CanvasesMadeAfterTheRegistrationMakeOralItems)
{
    exercise_components::registerAll();
    ElementItemFactoryManager factories;
    EXPECT_TRUE(factories.hasFactory(QString::fromLatin1(ztc::ElementOralControl::kTypeName)));
}
