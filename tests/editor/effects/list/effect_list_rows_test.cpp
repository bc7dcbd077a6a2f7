/*
 * Drives the rows of the effect list with real mouse and key events and checks labels, model and
 * undo stack against each other. The fixture builds a small courseware, makes a group row for each
 * effect group of its first page, and keeps the rows in a map under the id of the group's first
 * effect. Commands that a row yields go to a scoped undo stack, so a test can count the steps,
 * undo and redo them. Helpers lead from an effect id to its row, its labels and the effect in the
 * page, and the object names of labels and editors are what the lookups depend on.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/effects/list/effect_list_view_group_item.h"
#include "editor/effects/list/effect_list_view_item.h"
#include "editor/undo/undo_stack.h"
#include "model/effects/effect.h"
#include "model/elements/element_shape.h"
#include "tests/editor/effects/support/effects_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/screenshots.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QUndoStack>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kRect = 101;
// The effect ids also show up in the default names the tests expect, such as "Fade 401", so
// changing a number here means changing those strings.
constexpr int kTimed = 401;
constexpr int kUntimed = 402;
constexpr int kTriggered = 403;

/// A rectangle named "A rectangle with a long name" and three effects in three groups: one at 1.5 s, one without
/// time, and one that two trigger actions play.
std::unique_ptr<Courseware> makeDocument()
{
    return effects_test::effectsDocument([](ztc::Page& page) {
        auto& rect = builder::Add<ztc::ElementRect>(page, kRect);
        rect.SetName("A rectangle with a long name");
        // The time is in milliseconds: 1500 shows as "00:01.5", while -1 means no time and shows
        // as "--:--.-".
        effects_test::addFade(rect, kTimed, 1, ztc::EffectPurpose::Timeline, 1500);
        effects_test::addFade(rect, kUntimed, 2, ztc::EffectPurpose::Timeline, -1);
        // The last argument is the number of uses, which the row shows as "2 times".
        effects_test::addFade(rect, kTriggered, 3, ztc::EffectPurpose::Trigger, -1, 2);
    });
}

class EffectListRowsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    // The member initializers have already built the document, the window and its layout when this
    // body runs, so just the page and the rows are left to set up.
    EffectListRowsTest()
    {
        page = courseware->storyPageAt(0);
        for (EffectGroup* group : page->effectManager()->groups()) {
            auto* row = new EffectListViewGroupItem(page->baseLayer(), group, &window);
            column->addWidget(row);
            // A row does not push its commands itself, it hands them out by signal. Without this
            // connection an edit would never reach the stack the tests count.
            QObject::connect(row, &EffectListViewGroupItem::undoCommandYielded, &undo.stack(),
                             [&](QUndoCommand* command) { undo_stack::pushYieldedTo(undo.stack(), command); });
            // Needs a group with at least one effect. Here each group has exactly one, so the
            // three effect ids are the three keys.
            rows.insert(group->effectAt(0)->id(), row);
        }
        column->addStretch();
        window.resize(360, 120);
    }
    // The id must be a key of the map: for another id value() gives null, which is dereferenced
    // here.
    EffectListViewGroupItem& row(int effectId) { return *rows.value(effectId); }
    EffectListViewItem& effectRow(int effectId) { return *row(effectId).childItem(effectId); }
    QLabel& label(int effectId, const char* name) { return *effectRow(effectId).findChild<QLabel*>(name); }
    /// The page's effect, which the test changes as a command would.
    Effect* effect(int effectId)
    {
        return page->effectManager()->groupById(effectRow(effectId).effect()->groupId())->effectById(effectId);
    }

    // Members are destroyed in reverse order, so the window with its rows goes before the
    // courseware whose groups they point to, and the stack goes last. The layout takes &window, so
    // the window must stay declared ahead of it.
    undo_stack::Scoped undo;
    std::unique_ptr<Courseware> courseware = makeDocument();
    Page* page = nullptr;
    QWidget window;
    QVBoxLayout* column = new QVBoxLayout(&window);
    QMap<int, EffectListViewGroupItem*> rows;
};

TEST_F(EffectListRowsTest, RowsShowNumbersTimesAndUses)
{
    ASSERT_EQ(rows.size(), 3);
    // The number label is not in the effect row but in the group row around it, hence the two
    // steps up from the time label. Group numbers count from zero and are shown plus one.
    const QString number = label(kTimed, "time").parentWidget()->parentWidget()->findChild<QLabel*>("number")->text();
    EXPECT_EQ(number, QString::number(row(kTimed).group()->number() + 1));
    EXPECT_EQ(label(kTimed, "time").text(), "00:01.5");
    EXPECT_EQ(label(kUntimed, "time").text(), "--:--.-");
    EXPECT_EQ(label(kTriggered, "used_times").text(), "2 times");
    // Together with the 2 from the document, 1 and 0 cover the plural, the singular and the empty
    // text.
    effect(kTriggered)->setUsedTime(1);
    effectRow(kTriggered).updateUsedTimes();
    EXPECT_EQ(label(kTriggered, "used_times").text(), "1 time");
    effect(kTriggered)->setUsedTime(0);
    effectRow(kTriggered).updateUsedTimes();
    EXPECT_EQ(label(kTriggered, "used_times").text(), "");
    EXPECT_EQ(label(kTimed, "element_name").text(), "A rectangle with a long name");
    EXPECT_EQ(label(kTimed, "name").text(), "Fade 401");

    // A trigger group shows its icon, also after a renumbering.
    QLabel* triggerNumber = row(kTriggered).findChild<QLabel*>("number");
    EXPECT_TRUE(triggerNumber->text().isEmpty());
    row(kTriggered).updateNumber();
    EXPECT_TRUE(triggerNumber->text().isEmpty());
    EXPECT_FALSE(triggerNumber->pixmap(Qt::ReturnByValue).isNull());

    effectRow(kTimed).updateElementName();
    // The full name has 28 characters, so a shorter text proves it was cut, while the tooltip
    // keeps it whole.
    EXPECT_LT(label(kTimed, "element_name").text().size(), 28);
    EXPECT_EQ(label(kTimed, "element_name").toolTip(), "A rectangle with a long name");

    // The time label stands for time-line effects, the uses for triggered ones.
    window.show();
    // isVisible() is false while an ancestor is hidden, so these checks mean something only after
    // the window is shown.
    EXPECT_TRUE(label(kTimed, "time").isVisible());
    EXPECT_FALSE(label(kTimed, "used_times").isVisible());
    EXPECT_FALSE(label(kTriggered, "time").isVisible());
    EXPECT_TRUE(label(kTriggered, "used_times").isVisible());
}

TEST_F(EffectListRowsTest, RenamingInPlaceTakesOnlyANewNameAsOneStep)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EffectListViewItem& item = effectRow(kTimed);
    const QString before = courseware_util::toEditorXml(*courseware->model());
    const struct
    {
        const char* typed;
        const char* expected;
        // The order of the cases matters: blank input and the unchanged name leave "Fade 401" in
        // place, and the last case, trimmed to "Entrance", replaces it.
        bool modifies;
    } cases[] = {{"   ", "Fade 401", false}, {"Fade 401", "Fade 401", false}, {"  Entrance  ", "Entrance", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each case, so the flag tells about this edit alone.
        courseware->setModified(false);
        QTest::mouseDClick(&item, Qt::LeftButton, Qt::NoModifier, label(kTimed, "name").geometry().center());
        auto* editor = item.findChild<QLineEdit*>("name_edit");
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, c.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The closed editor is deleted later through a posted event. Delivering it now keeps
        // findChild() from still finding the old editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(item.findChild<QLineEdit*>("name_edit"), nullptr);
        EXPECT_EQ(item.effect()->name(), c.expected);
        EXPECT_EQ(label(kTimed, "name").text(), c.expected);
        EXPECT_EQ(courseware->isModified(), c.modifies);
    }
    // Three edits leave one step, since two of them changed nothing.
    ASSERT_EQ(undo.stack().count(), 1);
    EXPECT_EQ(undo.stack().text(0), "Rename Effect");
    const QString renamed = courseware_util::toEditorXml(*courseware->model());
    undo.stack().undo();
    // Comparing the whole document as XML also catches side effects outside the name.
    EXPECT_EQ(courseware_util::toEditorXml(*courseware->model()), before);
    EXPECT_EQ(item.effect()->name(), "Fade 401");
    undo.stack().redo();
    EXPECT_EQ(courseware_util::toEditorXml(*courseware->model()), renamed);
    EXPECT_EQ(item.effect()->name(), "Entrance");
}

TEST_F(EffectListRowsTest, TheTimeOfASelectedRowIsEditedInPlaceAsOneStep)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EffectListViewItem& item = effectRow(kTimed);
    const QPoint onTime = label(kTimed, "time").geometry().center();

    // Unselected, or with a modifier: no editor.
    QTest::mouseClick(&item, Qt::LeftButton, Qt::NoModifier, onTime);
    EXPECT_EQ(item.findChild<QWidget*>("time_edit"), nullptr);
    effect(kTimed)->setSelected(true);
    QTest::mouseClick(&item, Qt::LeftButton, Qt::ControlModifier, onTime);
    EXPECT_EQ(item.findChild<QWidget*>("time_edit"), nullptr);

    // A failed ASSERT in here leaves just the lambda, and the test goes on after the call.
    const auto editTo = [&](const char* typed) {
        QTest::mouseClick(&item, Qt::LeftButton, Qt::NoModifier, onTime);
        QWidget* editor = item.findChild<QWidget*>("time_edit");
        ASSERT_NE(editor, nullptr);
        auto* field = editor->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // The effect already stands at 1500 ms, so typing the same time must not add a step.
    editTo("1.5");
    EXPECT_EQ(undo.stack().count(), 0);
    editTo("3.0");
    ASSERT_EQ(undo.stack().count(), 1);
    EXPECT_EQ(row(kTimed).group()->absoluteTime(), 3000);
    undo.stack().undo();
    EXPECT_EQ(row(kTimed).group()->absoluteTime(), 1500);
    undo.stack().redo();
    EXPECT_EQ(row(kTimed).group()->absoluteTime(), 3000);
    test_support::grab(window, "effect-list-rows");
}

TEST_F(EffectListRowsTest, TheTimeFieldOfARowWithoutTimeShowsATypedTimeWhole)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EffectListViewItem& item = effectRow(kUntimed);
    effect(kUntimed)->setSelected(true);
    // Taken before the click, as the reference for the editor's place. The local name hides the
    // helper, hence this->.
    const QRect label = this->label(kUntimed, "time").geometry();
    QTest::mouseClick(&item, Qt::LeftButton, Qt::NoModifier, label.center());
    QWidget* editor = item.findChild<QWidget*>("time_edit");
    ASSERT_NE(editor, nullptr);
    auto* field = editor->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    // No Return follows, so the editor stays open to be measured.
    QTest::keyClicks(field, "12.5");
    test_support::grab(window, "effect-list-untimed-edit");

    // The field lies whole inside the editor, which keeps the label's right edge and stays inside the row.
    EXPECT_TRUE(editor->rect().contains(field->geometry()))
        << field->width() << "x" << field->height() << " in " << editor->width() << "x" << editor->height();
    // The widest pattern of a time must fit, not just the four characters typed.
    EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance("00:00.0"));
    EXPECT_EQ(editor->geometry().right(), label.right());
    EXPECT_GE(editor->x(), 0);
}

TEST_F(EffectListRowsTest, EffectRowsComeAndGoByIndex)
{
    EffectListViewGroupItem& group = row(kUntimed);
    Effect* timed = effect(kTimed);
    Effect* triggered = effect(kTriggered);
    group.insertEffect(0, timed);
    // An index beyond the end appends: with two rows present, 99 puts the effect at index 2.
    group.insertEffect(99, triggered);
    ASSERT_EQ(group.children().size(), 3);
    EXPECT_EQ(group.childIndexOf(kTimed), 0);
    EXPECT_EQ(group.childIndexOf(kUntimed), 1);
    EXPECT_EQ(group.childIndexOf(kTriggered), 2);
    // Indexes run from 0 to 2 here, and one past the end gives null.
    EXPECT_EQ(group.childItemAt(3), nullptr);
    group.selectEffect(triggered);
    EXPECT_TRUE(group.childItemAt(2)->isSelected());
    group.unselectAll();
    EXPECT_FALSE(group.childItemAt(2)->isSelected());
    group.removeEffect(timed);
    // An id without a row in this group gives -1.
    EXPECT_EQ(group.childIndexOf(kTimed), -1);
    EXPECT_EQ(group.children().size(), 2);
}

} // namespace
