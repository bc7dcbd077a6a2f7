/*
 * Checks how picture items draw, clip and save a picture, and when they count it as greatly zoomed
 * out. The test class adds a picture of two coloured halves to the courseware's resources and
 * gives its id to the element as both the shown and the origin resource. Tests then change the
 * element or its model, notify or refresh the item where needed, and read the rendered page, the
 * item's pixmap or the stored files. The red left and blue right half tell which part of the
 * picture, and which way round, ended up in a result.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/image_element.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/items/content/clip_edit_item.h"
#include "editor/items/content/element_image_content_item.h"
#include "editor/items/content/element_image_item.h"
#include "editor/items/element/derived_kinds.h"
#include "editor/items/element/element_component.h"
#include "editor/items/looks/shadow_looks.h"
#include "editor/items/scene/layer_item.h"
#include "model/elements/element_pic.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QBuffer>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QPainter>

#include <gtest/gtest.h>

using namespace items_test;
using test_support::isNear;

namespace {

constexpr Id kPicture = 101;
constexpr Id kMissing = 102;

void pictures(ztc::Courseware&, ztc::Page& page)
{
    // The box has the 2 : 1 ratio of the 400 x 200 picture it will show, so one page unit is two
    // picture pixels and the halves meet at x = 200.
    place(builder::Add<ztc::ElementPic>(page, kPicture), 100, 100, 200, 100);
    auto& missing = builder::Add<ztc::ElementPic>(page, kMissing);
    place(missing, 400, 100, 100, 100);
    // No resource is added under this id, so the element has nothing to show.
    missing.SetResId("0123456789abcdef0123456789abcdef");
}

/// A picture of 400 x 200: red on the left half, blue on the right.
QString halvesPicture()
{
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The temporary painter ends with this statement, before the image is saved.
    QPainter(&image).fillRect(200, 0, 200, 200, Qt::blue);
    const QString file = test_support::scratchPath("halves.png");
    image.save(file);
    return file;
}

/// A picture of 400 x 200 whose header reads but whose pixels cannot be decoded: its data's checksum is broken.
QString undecodablePicture()
{
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // In a PNG the chunk's data starts right after its four-letter type. The header chunk, which
    // holds the size, comes earlier and stays intact.
    const int data = png.indexOf("IDAT") + 4;
    // Inverting every bit is sure to change the byte, whatever its value, so the chunk's checksum
    // no longer matches.
    png[data + 2] = char(~png[data + 2]);
    const QString file = test_support::scratchPath("undecodable.png");
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(png);
    return file;
}

class ImageItemsTest : public ::testing::Test
{
protected:
    // Gives the picture its resource under both ids, the state of a picture without a separate
    // rendering. The modified flag is cleared last, so that tests start from an unmodified
    // courseware whatever the setup did.
    ImageItemsTest()
    {
        const Resource resource =
            fixture.courseware().resourceManager()->add(halvesPicture(), ztc::ResourceLocation::Local);
        model().SetResId(resource.id().toStdString());
        model().SetOriginResId(resource.id().toStdString());
        picture().notifyChanged(int(element_change::ResourceReplaced));
        fixture.courseware().setModified(false);
    }

    ImageElement& picture() { return static_cast<ImageElement&>(fixture.element(kPicture)); }
    ztc::ElementPic& model() { return static_cast<ztc::ElementPic&>(*picture().model()); }
    ElementImageItem& item() { return *dynamic_cast<ElementImageItem*>(fixture.item(kPicture)); }
    QPainterPath sceneOutline(const QRectF& pageRect)
    {
        QPainterPath path;
        path.addRect(pageRect);
        return path;
    }
    // Clips through the item itself, without the layer or its undo stack. Shape and clipping mode
    // are set before the outline, and the outline is in scene coordinates, which match page units
    // here. The result describes the cut picture, with an empty resource id if nothing was
    // clipped.
    undo_cmds::ClippingCommand::ClipInfo clip(int shape, const QPainterPath& scenePath)
    {
        picture().setClipShape(shape);
        picture().setClipping(true);
        item().setClipMask(scenePath);
        return item().executeClip();
    }

    // Built before the constructor's body runs, which already reaches the picture through it.
    SceneFixture fixture{pictures};
};

} // namespace

TEST_F(ImageItemsTest, ShowsThePictureScaledAndNothingForAMissingFile)
{
    const QImage page = test_support::keep(fixture.render(), "image_items");
    // The points are the middles of the red half, the blue half and the missing picture's box,
    // where the white page shows through.
    EXPECT_TRUE(isNear(page.pixelColor(150, 150), Qt::red));
    EXPECT_TRUE(isNear(page.pixelColor(250, 150), Qt::blue));
    EXPECT_TRUE(isNear(page.pixelColor(450, 150), Qt::white));
    // The pixmap has the size of the box, not the 400 x 200 of the file.
    EXPECT_EQ(item().contentItem()->pixmapItem()->pixmap().size(), QSize(200, 100));
}

TEST_F(ImageItemsTest, AFlippedPictureIsMirrored)
{
    picture().setHorizontalFlip(true);
    picture().notifyChanged(int(element_change::HorizontalFlip));
    const QImage page = fixture.render();
    EXPECT_TRUE(isNear(page.pixelColor(150, 150), Qt::blue));
    EXPECT_TRUE(isNear(page.pixelColor(250, 150), Qt::red));
}

TEST_F(ImageItemsTest, AnEmptyOutlineOrOneAroundTheWholePictureClipsNothing)
{
    // Even a clip that cuts nothing must leave the clipping mode and put the full pixmap back.
    const auto none = clip(1, QPainterPath());
    EXPECT_TRUE(none.resourceId.isEmpty());
    EXPECT_EQ(none.width, 0);
    EXPECT_FALSE(picture().isClipping());
    EXPECT_EQ(item().contentItem()->pixmapItem()->pixmap().size(), QSize(200, 100)) << "the full picture shows again";

    // Off the picture's own rectangle by 0.3 and 0.2 units, which still counts as the whole
    // picture.
    const auto whole = clip(1, sceneOutline(QRectF(99.7, 100.2, 200, 100)));
    EXPECT_TRUE(whole.resourceId.isEmpty());
}

TEST_F(ImageItemsTest, ClippingStoresTheCutPictureWhereItWasOnThePage)
{
    const auto rect = clip(1, sceneOutline(QRectF(200, 120, 80, 60)));
    ASSERT_FALSE(rect.resourceId.isEmpty());
    // The cut picture is its own origin, so the shown and the origin id are the same.
    EXPECT_EQ(rect.resourceId, rect.originResourceId);
    EXPECT_DOUBLE_EQ(rect.x, 200);
    EXPECT_DOUBLE_EQ(rect.y, 120);
    EXPECT_DOUBLE_EQ(rect.width, 80);
    const QImage cut(fixture.courseware().resourceLocalFileName(rect.resourceId));
    // Stored at the size shown on the page, one pixel per unit, not at the file's double
    // resolution. The outline starts at x = 200, where the blue half begins.
    EXPECT_EQ(cut.size(), QSize(80, 60));
    EXPECT_TRUE(isNear(cut.pixelColor(40, 30), Qt::blue));

    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(120, 110, 60, 40));
    // This outline lies in the red half, outside the first cut, so it shows that the second clip
    // works on the whole picture again.
    const auto round = clip(3, ellipse);
    const QImage oval(fixture.courseware().resourceLocalFileName(round.resourceId));
    EXPECT_EQ(oval.size(), QSize(62, 42)) << "a transparent border of one unit";
    // The leftmost column at half height is where the oval comes closest to the edge, and the
    // border keeps even that point clear.
    EXPECT_EQ(oval.pixelColor(0, 21).alpha(), 0);
    EXPECT_TRUE(isNear(oval.pixelColor(31, 21), Qt::red));
}

TEST_F(ImageItemsTest, ATurnedPictureClipsToEachShapeAndCancelsAppliesAndUndoes)
{
    picture().setRotation(30);
    fixture.courseware().setModified(false);
    LayerItem& layer = fixture.layerItem();
    const std::string origin = model().GetResId();
    // Opens the clip frame through the layer and sets it over the blue half. It answers null if no
    // frame appeared or the clipping mode did not start, which the callers assert against.
    const auto openFrame = [&](ztc::ClipShape shape) -> ClipEditItem* {
        picture().setClipShape(int(shape));
        layer.clip(&picture());
        ElementComponent* component = layer.elementComponent(&picture());
        ClipEditItem* frame = component ? component->clipEditItem() : nullptr;
        if (!frame || !picture().isClipping())
            return nullptr;
        // The right half of the picture, which is blue; the frame is turned with the picture.
        frame->setRect(QRectF(0, 0, 100, 100));
        // Moves the frame by the distance between two scene points: the picture's (100, 0) and the
        // frame's own corner. With the picture turned by 30 degrees, that point is not simply 100
        // units to the right on the page.
        frame->setPos(frame->pos() + item().mapToScene(QPointF(100, 0)) - frame->mapToScene(QPointF(0, 0)));
        frame->beginToClip();
        return frame;
    };
    for (const ztc::ClipShape shape :
         {ztc::ClipShape::Rectangle, ztc::ClipShape::RoundedRectangle, ztc::ClipShape::Ellipse}) {
        SCOPED_TRACE(int(shape));
        ASSERT_NE(openFrame(shape), nullptr);
        EXPECT_TRUE(layer.cancelClip());
        EXPECT_FALSE(picture().isClipping());
        EXPECT_EQ(model().GetResId(), origin);
        EXPECT_EQ(item().contentItem()->pixmapItem()->pixmap().size(), QSize(200, 100)) << "the whole picture again";
        // A cancelled clip leaves no command behind, while an applied one below pushes exactly
        // one.
        EXPECT_EQ(fixture.stack().count(), 0);

        ASSERT_NE(openFrame(shape), nullptr);
        EXPECT_TRUE(layer.executeClip());
        ASSERT_EQ(fixture.stack().count(), 1);
        EXPECT_NE(model().GetResId(), origin);
        EXPECT_EQ(model().GetOriginResId(), model().GetResId()) << "the cut picture is the origin from now on";
        EXPECT_EQ(picture().rotation(), 30);
        const QImage cut(fixture.courseware().resourceLocalFileName(QString::fromStdString(model().GetResId())));
        ASSERT_FALSE(cut.isNull());
        // The cut is sampled at its middle, so the check does not depend on its exact size.
        EXPECT_TRUE(isNear(cut.pixelColor(cut.width() / 2, cut.height() / 2), Qt::blue));
        EXPECT_EQ(cut.pixelColor(0, 0).alpha() == 0, shape != ztc::ClipShape::Rectangle)
            << "only a rectangle keeps its corners";

        fixture.stack().undo();
        EXPECT_EQ(model().GetResId(), origin);
        EXPECT_EQ(item().contentItem()->pixmapItem()->pixmap().size(), QSize(200, 100));
        // An undone command still counts in the stack, so it is cleared for the next shape, which
        // expects a count of 0 after its cancel.
        fixture.stack().clear();
    }
}

TEST_F(ImageItemsTest, SavingKeepsOrRendersThePicture)
{
    const std::string origin = model().GetOriginResId();
    item().beginToSave();
    EXPECT_EQ(model().GetResId(), origin) << "an unchanged picture with a valid resource stays";

    // A picture that older content holds by its resource id alone keeps it, and its record as it was. This one may be
    // enlarged by the learner, so its large picture needs no smaller copy.
    model().SetEnlargeable(true);
    model().SetOriginResId({});
    // Marked as modified, so that being unchanged cannot be the reason why the save keeps the
    // picture.
    picture().setModified(true);
    item().beginToSave();
    EXPECT_EQ(model().GetResId(), origin);
    EXPECT_EQ(model().GetOriginResId(), "");

    // A flipped one is rendered from it, which becomes its origin and stays on disk.
    picture().setVerticalFlip(true);
    picture().notifyChanged(int(element_change::VerticalFlip));
    item().beginToSave();
    ASSERT_NE(model().GetResId(), origin);
    EXPECT_EQ(model().GetOriginResId(), origin);
    const QImage rendered(fixture.courseware().resourceLocalFileName(QString::fromStdString(model().GetResId())));
    // The rendering has the size of the box. A vertical flip leaves the red half on the left.
    EXPECT_EQ(rendered.size(), QSize(200, 100));
    EXPECT_TRUE(isNear(rendered.pixelColor(50, 50), Qt::red));
    EXPECT_FALSE(QImage(fixture.courseware().resourceLocalFileName(QString::fromStdString(origin))).isNull());
}

/// A picture as a lesson made elsewhere, or saved before its rendering was kept, stores it: a look and the plain
/// picture.
struct StoredLook
{
    const char* name;
    // Set on the model directly, so the item has to be refreshed before it shows.
    ztc::PictureShadowType shadow;
    // Mirrored horizontally, which swaps the red and the blue half.
    bool flipped;
    // Whether the origin id repeats the shown picture's id or is left empty. Both stand for a
    // picture that no rendering was made of.
    bool namesItselfAsOrigin;
    bool rendered; ///< What the player is to show.
};

const StoredLook kStoredLooks[] = {
    {"shadow", ztc::PictureShadowType::Roll, false, false, true},
    {"shadow_named_as_its_own_origin", ztc::PictureShadowType::Normal, false, true, true},
    {"flip", ztc::PictureShadowType::None, true, false, true},
    {"shrunk_far", ztc::PictureShadowType::None, false, false, false},
};

// The player grows a shadowed picture's box for the shadow's room and mirrors nothing itself: the plain picture would
// show stretched and unmirrored. A save renders it though nothing changed, once; a picture shrunk far shows alike from
// its own file and is left as stored.
TEST_F(ImageItemsTest, AnUnchangedPictureWhoseLookNoRenderingShowsIsRenderedOnceAtTheSave)
{
    picture_looks::install();
    // Kept outside the loop because a save may replace the shown id; every case starts again from
    // this one.
    const std::string plain = model().GetResId();
    for (const StoredLook& stored : kStoredLooks) {
        SCOPED_TRACE(stored.name);
        model().SetResId(plain);
        model().SetOriginResId(stored.namesItselfAsOrigin ? plain : std::string());
        model().SetShadow(stored.shadow);
        picture().setHorizontalFlip(stored.flipped);
        item().updateFromElement();
        // Cleared after the look is set, so that the missing rendering is the only reason left for
        // the save to act.
        picture().setModified(false);
        ASSERT_FALSE(picture().isModified());
        EXPECT_EQ(derived_kinds::lacksRendering(picture()), stored.rendered);

        item().beginToSave();
        const std::string rendering = model().GetResId();
        EXPECT_EQ(rendering != plain, stored.rendered);
        // Holds for every case: either the save made the rendering or none was needed.
        EXPECT_FALSE(derived_kinds::lacksRendering(picture()));
        if (!stored.rendered)
            continue;
        EXPECT_EQ(model().GetOriginResId(), plain);
        const QImage shown(fixture.courseware().resourceLocalFileName(QString::fromStdString(rendering)));
        // A shadow adds 40 to both sides, so the 200 x 100 box is rendered as 240 x 140. A flip
        // alone adds nothing.
        const int room = stored.shadow == ztc::PictureShadowType::None ? 0 : 40;
        EXPECT_EQ(shown.size(), QSize(200 + room, 100 + room));
        if (stored.flipped) {
            // Without a shadow's room, (50, 50) lies in the left half, which is red unless
            // mirrored.
            EXPECT_TRUE(isNear(shown.pixelColor(50, 50), Qt::blue)) << "mirrored";
        }
        // A second save must find the rendering current and keep its id.
        item().beginToSave();
        EXPECT_EQ(model().GetResId(), rendering) << "rendered again";
    }

    // A rendering that the lesson keeps where its look is gone shows the plain picture again, here of one that the
    // learner may enlarge, which needs no smaller copy.
    model().SetEnlargeable(true);
    model().SetResId(plain);
    model().SetOriginResId(plain);
    model().SetShadow(ztc::PictureShadowType::Roll);
    picture().setHorizontalFlip(false);
    item().updateFromElement();
    item().beginToSave();
    // The rendering has to exist before its look is taken away below.
    ASSERT_NE(model().GetResId(), plain);
    model().SetShadow(ztc::PictureShadowType::None);
    item().updateFromElement();
    picture().setModified(false);
    // Also true the other way round: a rendering is there, but it shows a shadow that the picture
    // no longer has.
    EXPECT_TRUE(derived_kinds::lacksRendering(picture()));
    item().beginToSave();
    EXPECT_EQ(model().GetResId(), plain);
}

TEST_F(ImageItemsTest, AMuchLargerPictureIsNotGreatlyZoomedOutWhenSmall)
{
    // The 400 x 200 file is 200 wider and 100 taller than its box; at 380 x 180 it is only 20
    // larger each way.
    EXPECT_TRUE(item().isImageGreatlyZoomout());
    picture().setSize(380, 180);
    EXPECT_FALSE(item().isImageGreatlyZoomout());
}

TEST_F(ImageItemsTest, TheZoomCheckReadsThePicturesSizeFromItsHeader)
{
    const QString file = undecodablePicture();
    // Proves that a full decode yields nothing, so the sizes below can only come from the header.
    ASSERT_TRUE(QImage(file).isNull()) << "the pixels cannot be decoded";
    const Resource resource = fixture.courseware().resourceManager()->add(file, ztc::ResourceLocation::Local);
    ASSERT_TRUE(resource);
    model().SetOriginResId(resource.id().toStdString());

    // The 400 x 200 picture in boxes on both sides of "more than 50 pixels wider or taller".
    EXPECT_TRUE(item().isImageGreatlyZoomout());
    picture().setSize(380, 180);
    EXPECT_FALSE(item().isImageGreatlyZoomout());
    // One side over the limit is enough: 400 - 349 = 51, while the height differs by only 20.
    picture().setSize(349, 180);
    EXPECT_TRUE(item().isImageGreatlyZoomout()) << "wider by 51";
    picture().setSize(350, 149);
    EXPECT_TRUE(item().isImageGreatlyZoomout()) << "taller by 51";
    // Exactly 50 on both sides is not yet more than 50.
    picture().setSize(350, 150);
    EXPECT_FALSE(item().isImageGreatlyZoomout()) << "larger by 50 each way";
}
