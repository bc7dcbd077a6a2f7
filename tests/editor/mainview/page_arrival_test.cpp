// Arriving at a page by its row in the page list, on the sample as its stored XML opens: the only step is the list's
// "Go to Page", which Edit's Undo and the tool bar's name; the canvas, the panels and the thumbnails that the page
// brings write no step of their own and no modified mark, so Save stays grey; and undoing the arrivals goes back page
// by page with the same marks.

#include "tests/editor/mainview/sample_in_editor.h"

#include "editor/timeline/pages/page_list_view.h"
#include "editor/timeline/pages/page_list_view_item.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace action_guard;

const char kGoToPage[] = "Go to Page";

class PageArrival : public SampleInEditor
{
protected:
    /// The names of the steps on the stack, oldest first.
    QStringList stepNames()
    {
        QStringList names;
        for (int index = 0; index < stack().count(); ++index)
            names << stack().command(index)->text();
        return names;
    }

    /// Edit's Undo, the tool bar's Undo and Save, and the modified mark, for a stack that holds only arrivals.
    void expectOnlyArrivals(int arrivals)
    {
        QStringList expected;
        for (int arrival = 0; arrival < arrivals; ++arrival)
            expected << QString::fromLatin1(kGoToPage);
        EXPECT_EQ(stepNames(), expected);
        EXPECT_FALSE(courseware().isModified());
        EXPECT_FALSE(toolButton("save")->isEnabled());
        EXPECT_FALSE(entry({"File(&F)", "Save"})->isEnabled());
        const QString undo = arrivals > 0 ? QStringLiteral("Undo %1").arg(kGoToPage) : QStringLiteral("Undo");
        QAction* edit = entry({"Edit(&E)"})->menu()->actions().at(0);
        EXPECT_EQ(edit->isEnabled(), arrivals > 0);
        EXPECT_EQ(edit->text(), undo);
        EXPECT_EQ(toolButton("undo")->isEnabled(), arrivals > 0);
        EXPECT_EQ(toolButton("undo")->toolTip(), undo);
    }
};

TEST_F(PageArrival, EveryPageReachedFromThePageListMakesOnlyItsGoToPageStep)
{
    openSample();
    ASSERT_TRUE(stack().count() == 0 && !courseware().isModified());
    PageListView* list = pageList();
    ASSERT_NE(list, nullptr);
    QList<Id> rows;
    for (const PageListViewItem* row : list->items())
        rows << row->page()->id();
    ASSERT_GT(rows.size(), 2);

    // Each page but the first, which shows as the lesson opens, and then the first again.
    QList<Id> visits = rows.mid(1);
    visits << rows.first();
    for (int visit = 0; visit < visits.size(); ++visit) {
        const Id id = visits[visit];
        SCOPED_TRACE(QStringLiteral("page %1").arg(id).toStdString());
        const PageListViewItem* row = list->itemById(id);
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(list, Qt::LeftButton, {}, row->geometry().center());
        ASSERT_TRUE(test_support::spinUntil([&] { return canvasView().page() == &page(int(id)); }));
        settle();
        expectOnlyArrivals(visit + 1);
    }

    // Undone page by page, the pages come back in turn, and nothing is left to save.
    for (int visit = visits.size() - 1; visit >= 0; --visit) {
        SCOPED_TRACE(QStringLiteral("undoing the arrival at page %1").arg(visits[visit]).toStdString());
        key(Qt::Key_Z, Qt::ControlModifier);
        const Id back = visit > 0 ? visits[visit - 1] : rows.first();
        ASSERT_TRUE(test_support::spinUntil([&] { return canvasView().page() == &page(int(back)); }));
        settle();
        EXPECT_EQ(stack().index(), visit);
        EXPECT_FALSE(courseware().isModified());
        EXPECT_FALSE(toolButton("save")->isEnabled());
    }
}

} // namespace
