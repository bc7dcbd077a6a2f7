/*
 * Renders a page's thumbnail with and without a shadow on one picture and checks that the shadow
 * reaches the pixels around it. The shadow is set on the picture's model and announced, the view
 * takes a snapshot, and the page hands that snapshot back as an image. The image without a shadow
 * is the baseline for the others.
 */
#include "editor/canvas/page_view/page_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/items/content/picture_shadow.h"
#include "editor/items/looks/shadow_looks.h"
#include "editor/undo/elements/clipping_command.h"
#include "model/elements/element_pic.h"
#include "tests/editor/canvas/support/canvas_fixture.h"
#include "tests/support/qt/screenshots.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPicture = 110;

/// How much two thumbnails differ in a band around the picture at (600, 620), 80 x 60 on the page.
int differenceAround(const QImage& a, const QImage& b, const QSizeF& page)
{
    // Turns page units into thumbnail pixels: at a tenth of the page's size, x = 590 becomes 59
    // and x = 690 becomes 69.
    const double sx = a.width() / page.width();
    const double sy = a.height() / page.height();
    const QRect outer = QRectF(QPointF(590 * sx, 610 * sy), QPointF(690 * sx, 690 * sy)).toAlignedRect();
    // Starts 2 units inside the picture's edge, so a thin rim of the picture is counted along with
    // the band outside it.
    const QRect inner = QRectF(QPointF(602 * sx, 622 * sy), QPointF(678 * sx, 678 * sy)).toAlignedRect();
    int difference = 0;
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        for (int x = outer.left(); x <= outer.right(); ++x) {
            // Only the bounds of a are tested, so b must have the same size.
            if (inner.contains(x, y) || !a.rect().contains(x, y))
                continue;
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            difference += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
        }
    }
    return difference;
}

} // namespace

TEST(PictureLooks, TheDarkShadowsShowInThePagesThumbnail)
{
    picture_looks::install();
    canvas_test::CanvasFixture canvas;
    Page& page = canvas.page(11);
    PageView view(false);
    view.resize(700, 420);
    ASSERT_TRUE(test_support::showAndActivate(view));
    view.setScale(50);
    view.setPage(&page);
    Element& picture = canvas.element(kPicture);
    const auto thumbnailWith = [&](ztc::PictureShadowType shadow) {
        static_cast<ztc::ElementPic&>(*picture.model()).SetShadow(shadow);
        picture.notifyChanged(element_change::PictureShadow);
        view.grabSnapshot();
        return page.snapshot().toImage();
    };
    const QImage plain = thumbnailWith(ztc::PictureShadowType::None);
    ASSERT_FALSE(plain.isNull());
    const QSizeF size = canvas.courseware().size();
    // The white look is a white frame, which a white page does not show.
    for (auto shadow : {ztc::PictureShadowType::Normal, ztc::PictureShadowType::Roll}) {
        SCOPED_TRACE(int(shadow));
        const QImage shaded = thumbnailWith(shadow);
        test_support::keep(shaded, QString("thumbnail-shadow-%1").arg(int(shadow)));
        // Sums the steps of three channels: twenty pixels that are off by one in each give exactly
        // 60, which is not yet enough.
        EXPECT_GT(differenceAround(shaded, plain, size), 60);
    }
}
