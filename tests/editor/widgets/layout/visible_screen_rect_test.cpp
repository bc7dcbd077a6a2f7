/*
 * Checks that a widget's visible screen rectangle is cut by its parents up to its window, but not
 * by that window's owner.
 */
#include "editor/widgets/layout/visible_screen_rect.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(VisibleScreenRect, EndsAtTheWindow)
{
    QWidget owner;
    owner.setGeometry(5, 5, 10, 10);
    QWidget window(&owner, Qt::Dialog);
    window.setGeometry(100, 200, 300, 300);
    QWidget panel(&window);
    panel.setGeometry(10, 10, 50, 50);
    QWidget child(&panel);
    child.setGeometry(30, -5, 40, 40);
    // On screen the child spans 140 to 180 by 205 to 245; the panel, 110 to 160 by 210 to 260,
    // leaves 20 by 35.
    EXPECT_EQ(util::getVisibleScreenRect(&child), QRect(140, 210, 20, 35));
    child.move(60, 0);
    EXPECT_TRUE(util::getVisibleScreenRect(&child).isEmpty());
}
