/*
 * Checks when a table's header reports a new section size: once at the end of a drag with the
 * mouse, but neither for a click nor for a resize by the program. The fixture shows a header
 * without its table, and signal spies count the reports while the tests send mouse events to the
 * viewport.
 */
#include "editor/table/element_table_header_view.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// A horizontal header of three columns of 100, shown on its own.
struct HeaderView : testing::Test
{
    HeaderView()
        : model(2, 3)
        , header(Qt::Horizontal, nullptr)
    {
        header.setModel(&model);
        header.setDefaultSectionSize(100);
        header.setSectionResizeMode(QHeaderView::Interactive);
        header.resize(320, 24);
        header.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&header));
    }

    QStandardItemModel model;
    ElementTableHeaderView header;
};

} // namespace

TEST_F(HeaderView, ADragAcrossSeveralPositionsReportsTheFinalSizeOnce)
{
    QSignalSpy reported(&header, &ElementTableHeaderView::sectionSizeChanged);
    // The first section covers 0 to 99, so this is its last pixel, where the header takes hold of
    // the edge.
    const QPoint edge(99, 12);
    QTest::mousePress(header.viewport(), Qt::LeftButton, Qt::NoModifier, edge);
    for (int x = 110; x <= 150; x += 10) {
        // Built by hand because the event has to carry the pressed left button, which
        // QTest::mouseMove() does not let one pass.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 12), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(header.viewport(), &move);
    }
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 12));
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported.at(0).at(0).toInt(), 0);
    EXPECT_EQ(reported.at(0).at(1).toInt(), header.sectionSize(0));
    // Dragging from 99 to 150 adds about 51 to the width of 100; the limit leaves some room.
    EXPECT_GT(header.sectionSize(0), 140);
}

TEST_F(HeaderView, AClickOrAResizeByTheProgramReportsNothing)
{
    QSignalSpy reported(&header, &ElementTableHeaderView::sectionSizeChanged);
    header.resizeSection(1, 60);
    // The middle of the first section, far from any edge.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 12));
    EXPECT_EQ(reported.count(), 0);
}

TEST_F(HeaderView, ACursorChangeIsReported)
{
    QSignalSpy changed(&header, &ElementTableHeaderView::cursorChanged);
    header.setCursor(Qt::SplitHCursor);
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).value<QCursor>().shape(), Qt::SplitHCursor);
}
