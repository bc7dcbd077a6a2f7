/*
 * Checks that the tip item swaps its pixmap whenever its selection changes, by comparing it with
 * two images read from a resource file.
 */
#include "editor/exercises/drag_drop/drag_drop_exercise_tip.h"

#include "tests/support/files.h"
#include "tests/support/qt/paths.h"

#include <QGraphicsScene>
#include <QImage>
#include <QResource>

#include <gtest/gtest.h>

TEST(DragDropExerciseTip, ItsPictureFollowsItsSelection)
{
    // Has to come before the images are loaded, since they are looked up in the registered
    // resources.
    ASSERT_TRUE(
        QResource::registerResource(test_support::toQString(test_support::buildPath("resources/style/exercises.brc"))));
    const QImage normal(QStringLiteral(":/images/ppt/exercise/drag_tip_normal.png"));
    const QImage hover(QStringLiteral(":/images/ppt/exercise/drag_tip_hover.png"));
    ASSERT_FALSE(normal.isNull());
    ASSERT_NE(normal, hover);

    QGraphicsScene scene;
    auto* tip = new DragDropExerciseTip;
    scene.addItem(tip);
    EXPECT_EQ(tip->type(), QGraphicsItem::UserType + 1019);
    EXPECT_TRUE(tip->flags() & QGraphicsItem::ItemIsSelectable);
    // Images of different formats compare unequal, so the pixmap's image is converted to the
    // format of the loaded one first.
    EXPECT_EQ(tip->pixmap().toImage().convertToFormat(normal.format()), normal);
    tip->setSelected(true);
    EXPECT_EQ(tip->pixmap().toImage().convertToFormat(hover.format()), hover);
    tip->setSelected(false);
    EXPECT_EQ(tip->pixmap().toImage().convertToFormat(normal.format()), normal);
}
