// The checks before packaging: too short pages refuse it, empty pages and hidden elements are asked about.

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/message_board.h"
#include "editor/undo/stories/story_commands.h"
#include "editor/undo/undo_stack.h"
#include "model/page.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/widgets/editor_style.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

class PackageChecks : public testing::Test
{
protected:
    PackageChecks()
    {
        test_support::newWideCourseware(view);
        page = view.currentCoursewareToEdit()->storyAt(0)->findPageAt(0);
    }

    /// Gives the page a blank narration of that length.
    void setDuration(qint64 ms)
    {
        ztc::MediaResource blank;
        blank.type = ztc::MediaType::Empty;
        blank.endTime = blank.maxEndTime = ms;
        auto& media = page->model()->GetMediaResources();
        media.Clear();
        media.Add(blank);
    }

    /// Answers the next question with `button` and records the pages that it named.
    void answer(QMessageBox::StandardButton button)
    {
        answers.answerWith([this, button](ztcb::DialogWithButtons& box) {
            if (auto* pages = box.findChild<QLabel*>(QStringLiteral("msg2")))
                named << pages->text();
            return box.getButton(button);
        });
    }

    undo_stack::Scoped stack;
    test_support::ModalAnswers answers;
    EditorMainView view;
    Page* page = nullptr;
    QStringList named;
};

TEST_F(PackageChecks, APageUnderTwoSecondsRefusesPackaging)
{
    setDuration(1999);
    answer(QMessageBox::Ok);
    EXPECT_FALSE(view.checkPackage());
    EXPECT_EQ(named, QStringList{QStringLiteral("1.1Page")});
    EXPECT_EQ(answers.titles(), QStringList{QStringLiteral("Package Courseware")});
}

TEST_F(PackageChecks, AnEmptyPageIsAskedAbout)
{
    setDuration(2000);
    answer(QMessageBox::No);
    EXPECT_FALSE(view.checkPackage());
    answer(QMessageBox::Yes);
    EXPECT_TRUE(view.checkPackage());
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(named, (QStringList{QStringLiteral("1.1Page"), QStringLiteral("1.1Page")}));
}

// The pages that a check names read as a list of the numbers that the page list shows, short enough that the line
// of the dialog holds six of them whole.
TEST_F(PackageChecks, ThePagesNamedAreSpacedAsAListOfPageNumbers)
{
    ASSERT_TRUE(useEditorStyle());
    setDuration(1000);
    for (int added = 0; added < 5; ++added)
        stack.stack().push(new undo_cmds::AddPageCommand(*view.currentCoursewareToEdit()->storyAt(0)));
    answer(QMessageBox::Ok);
    EXPECT_FALSE(view.checkPackage());
    EXPECT_EQ(named, QStringList{QStringLiteral("1.1, 1.2, 1.3, 1.4, 1.5, 1.6")});
    EXPECT_EQ(answers.titles(), QStringList{QStringLiteral("Package the Lesson")});
}

} // namespace
