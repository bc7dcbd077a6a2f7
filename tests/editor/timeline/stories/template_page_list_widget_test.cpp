/*
 * Checks the picker that offers the pages of a template courseware as thumbnails in two columns,
 * with an empty page of id 0 after them. The tests find its labels by object name, put them in
 * cell order and read the page id from a property, then press them and watch the pageClicked
 * signal. One test waits for missing thumbnails, which arrive through the event loop and are
 * stored with the pages.
 */
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/timeline/stories/template_page_list_widget.h"
#include "editor/undo/stories/story_commands.h"
#include "tests/editor/timeline/support/list_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

using list_test::ListDocument;

namespace {

/// The thumbnails in the order of their cells.
QList<QLabel*> thumbnailsOf(const TemplatePageListWidget& picker)
{
    // findChildren() follows the object tree and not the layout, so the labels are sorted by row
    // and then by column: (0, 0), (140, 0), (0, 90). The stable sort keeps the tree order for
    // labels at the same position.
    QList<QLabel*> labels = picker.findChildren<QLabel*>("page");
    std::stable_sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    return labels;
}

} // namespace

class TemplatePageListTest : public testing::Test
{
protected:
    // The style is in place before a test builds its picker; if it fails to load, the test body
    // does not run.
    void SetUp() override { ASSERT_TRUE(useEditorStyle()); }

    ListDocument doc;
};

TEST_F(TemplatePageListTest, ACoursewareWithoutPagesOffersTheEmptyPage)
{
    Courseware empty;
    TemplatePageListWidget picker(&empty, nullptr);
    picker.resize(314, 394);
    picker.show();
    const QList<QLabel*> thumbnails = thumbnailsOf(picker);
    ASSERT_EQ(thumbnails.size(), 1);
    EXPECT_EQ(thumbnails.first()->property("id").toInt(), 0);

    QSignalSpy clicked(&picker, &TemplatePageListWidget::pageClicked);
    // The right button picks a page as well, and the picker closes after the choice.
    QTest::mousePress(thumbnails.first(), Qt::RightButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.first().first().toInt(), 0);
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(TemplatePageListTest, PagesFillTwoColumnsAndTheEmptyPageComesLast)
{
    // Brings the document to five pages, so that with the empty page six cells fill three rows.
    undo_stack::push(new undo_cmds::AddPageCommand(*doc.courseware().storyAt(1)));
    // Gives the picker one title it has to shorten, for the check on the ellipsis below.
    doc.page(12).setTitle("A title that is much too long for its cell");
    TemplatePageListWidget picker(&doc.courseware(), nullptr);
    picker.resize(314, 394);
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    test_support::grab(picker, "template_page_list");

    const QList<QLabel*> thumbnails = thumbnailsOf(picker);
    ASSERT_EQ(thumbnails.size(), 6);
    EXPECT_EQ(thumbnails.at(0)->property("id").toInt(), 11);
    EXPECT_EQ(thumbnails.at(5)->property("id").toInt(), 0);
    EXPECT_EQ(thumbnails.at(5)->x(), thumbnails.at(1)->x()); // row 2, column 1
    EXPECT_GT(thumbnails.at(5)->y(), thumbnails.at(3)->y());
    EXPECT_EQ(thumbnails.at(0)->size(), QSize(130, 73));

    QStringList names;
    for (const QLabel* name : picker.findChildren<QLabel*>("name"))
        names << name->text();
    EXPECT_TRUE(names.contains("Welcome"));
    EXPECT_TRUE(names.contains("Blank Page"));
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const QString& n) { return n.endsWith(QChar(0x2026)); }));

    // Pressing a name does nothing; pressing a thumbnail reports its page.
    QSignalSpy clicked(&picker, &TemplatePageListWidget::pageClicked);
    // This press must leave the picker open, as the next one goes to a thumbnail in it.
    QTest::mousePress(picker.findChildren<QLabel*>("name").first(), Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0);
    QTest::mousePress(thumbnails.at(2), Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.first().first().toInt(), 13);
}

TEST_F(TemplatePageListTest, MissingThumbnailsAreMadeAndFillIn)
{
    // Makes sure the pages start without pictures, or the wait below would prove nothing.
    ASSERT_TRUE(doc.page(11).snapshotResId().isEmpty());
    TemplatePageListWidget picker(&doc.courseware(), nullptr);
    picker.resize(314, 394);
    picker.show();
    const QList<QLabel*> thumbnails = thumbnailsOf(picker);
    // The end is moved back by one to leave out the empty page, which stays without a picture and
    // would keep the wait from ending.
    ASSERT_TRUE(test_support::spinUntil([&] {
        return std::all_of(thumbnails.begin(), thumbnails.end() - 1,
                           [](const QLabel* label) { return !label->pixmap(Qt::ReturnByValue).isNull(); });
    }));
    // The pictures must be kept as resources of the pages themselves, not just shown in the
    // labels.
    for (const int id : {11, 12, 13, 21})
        EXPECT_FALSE(doc.page(id).snapshotResId().isEmpty()) << id;
    EXPECT_TRUE(thumbnails.last()->pixmap(Qt::ReturnByValue).isNull()); // the blank page has none
    test_support::grab(picker, "template_page_list_thumbnails");
}

TEST_F(TemplatePageListTest, ThumbnailsKeepThePagesShape)
{
    // Set before the picker is built, which sizes its cells for the shape of the pages.
    doc.courseware().setAspectRatioMode(AspectRatioMode::Portrait);
    TemplatePageListWidget picker(&doc.courseware(), nullptr);
    // The width stays at 130 and the height follows the shape: 130 x 16 / 9 gives 231, where a
    // landscape page has 130 x 9 / 16, which is 73.
    EXPECT_EQ(thumbnailsOf(picker).first()->size(), QSize(130, 231));
}
