/*
 * Drives the variable dialog through its widgets and reads the outcome back from the variable
 * table it edits. Every test starts from a new document, a copy of that document's variable table
 * and a dialog opened on the page and the copy. What is typed into a row's edit goes to the table
 * when the edit ends, which the tests bring about by the editingFinished signal, endEdit, Save or
 * a click on another row. Rows belong to variables and are looked up by the variable's address, so
 * a lookup by name in the table comes first. The last test moves the real pointer where there is
 * an X server, the others send events straight to the widgets.
 */
#include "base/script.h"
#include "editor/document/pages/page.h"
#include "editor/document/triggers/trigger_manager.h"
#include "editor/variables/variable_list_item.h"
#include "editor/variables/variable_manage_dialog.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/text/line_edit.h"
#include "media/media_player.h"
#include "model/variables/variable_manager.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/variables/support/pointer.h"
#include "tests/editor/variables/support/variables_document.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace variables_test;

namespace {

struct VariableDialog : testing::Test
{
    // The style is set once for the suite, before its first dialog is built; the tests that
    // compare positions and pixel colours measure the dialog with this style on.
    static void SetUpTestSuite() { ASSERT_TRUE(useEditorStyle()); }

    // The members are built before this body runs, so the dialog exists here. The check is an
    // EXPECT because the fatal ASSERT macros return from their function, which a constructor does
    // not allow.
    VariableDialog() { EXPECT_TRUE(test_support::showAndActivate(dialog)); }

    VariableListView* list() { return dialog.view()->listView(); }
    // An index outside the list gives a null row, as QList::value answers a default value instead
    // of asserting.
    VariableListItem* row(int index) { return list()->items().value(index); }
    // Looks in the fixture's copy, not in the courseware. It answers null for an unknown name and
    // tells upper from lower case, which the tests on "Level" and on deleted names rely on.
    ztc::Variable* byName(const char* name) { return variables.GetByName(name); }
    void doubleClick(QWidget* widget) { QTest::mouseDClick(widget, Qt::LeftButton); }

    // The order of these four members matters: the page and the table are taken from the
    // courseware, and the dialog is given pointers to both. Members are destroyed in reverse, so
    // the dialog goes first and never outlives what it points to.
    std::unique_ptr<Courseware> courseware = variablesDocument();
    Page* page = courseware->pageById(kPage);
    // A copy by value, so edits in the dialog leave the courseware's table as it was; the deletion
    // test checks this after Cancel.
    ztc::VariableManager variables = *courseware->variableManager();
    VariableManageDialog dialog{page, &variables, nullptr};
};

TEST_F(VariableDialog, AddsAFreshlyNamedTextVariable)
{
    // Both names are taken straight in the table after the dialog has opened. The button must
    // therefore pass over "NewVariable" and "NewVariable1" and end at "NewVariable2".
    variables.Add(ztc::VariableType::Number, "NewVariable", "0");
    variables.Add(ztc::VariableType::Number, "NewVariable1", "0");
    list()->addButton()->click();
    const ztc::Variable* added = byName("NewVariable2");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->type, ztc::VariableType::Text);
    EXPECT_TRUE(added->persistent);
    // The lookup takes a non-const pointer, though nothing is changed through it here.
    VariableListItem* shown = list()->item(const_cast<ztc::Variable*>(added));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isSelected());
    EXPECT_TRUE(shown->nameEdit()->isVisibleTo(shown));
    // The new row lets its type be edited, while row 0, which was there when the dialog opened,
    // does not.
    EXPECT_TRUE(shown->isTypeEditable());
    EXPECT_FALSE(row(0)->isTypeEditable());
    test_support::grab(dialog, QStringLiteral("variable_dialog"));
    // Each button's hover background stays in its own cell, left of the line that ends it.
    EXPECT_LT(list()->addButton()->geometry().right(), list()->deleteButton()->geometry().left());
}

TEST_F(VariableDialog, EachCaptionStandsOverItsColumnAndAnEmptyListSaysHowToAdd)
{
    // Where a text starts, in the dialog's coordinates.
    const auto textStart = [this](const QWidget* widget) {
        // A label's text begins inside its frame and margins, so the left of its contents is
        // added; another widget, such as the check box, is measured from its own left edge. mapTo
        // needs the dialog to be an ancestor of the widget.
        const auto* label = qobject_cast<const QLabel*>(widget);
        return widget->mapTo(&dialog, QPoint(label ? label->contentsRect().left() : 0, 0)).x();
    };
    const auto* header = dialog.view()->findChild<QFrame*>("variables_container");
    ASSERT_TRUE(header);
    const VariableListItem* first = row(0);
    // Pairs the object name of a caption in the header with the widget under it in the first row.
    // A renamed caption fails at the lookup below and prints its name.
    const std::pair<const char*, const QWidget*> columns[] = {{"name_label", first->nameLabel()},
                                                              {"type_label", first->typeLabel()},
                                                              {"variable_label", first->valueLabel()},
                                                              {"persistent_label", first->persistentCheck()}};
    for (const auto& [caption, cell] : columns) {
        const auto* label = header->findChild<QLabel*>(caption);
        ASSERT_TRUE(label) << caption;
        // Up to two pixels of difference pass, so a caption at 40 may stand over a cell that
        // starts at 42 but not at 43.
        EXPECT_NEAR(textStart(label), textStart(cell), 2) << caption;
    }
    const auto* note = list()->findChild<QLabel*>("empty_note");
    ASSERT_TRUE(note);
    // isVisibleTo tells whether the note itself is hidden within the dialog, whatever the state of
    // the window on the screen.
    EXPECT_FALSE(note->isVisibleTo(&dialog));

    // Declared before the dialog that gets its address, so that it is destroyed after it.
    ztc::VariableManager none;
    VariableManageDialog empty{page, &none, nullptr};
    ASSERT_TRUE(test_support::showAndActivate(empty));
    VariableListView* emptyList = empty.view()->listView();
    note = emptyList->findChild<QLabel*>("empty_note");
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisibleTo(&empty));
    EXPECT_FALSE(note->text().isEmpty());
    test_support::grab(empty, QStringLiteral("variable_dialog_empty"));
    // The first variable must both make a row and take the note away, without the dialog being
    // opened again.
    emptyList->addButton()->click();
    EXPECT_EQ(emptyList->itemCount(), 1);
    EXPECT_FALSE(note->isVisibleTo(&empty));
}

// The header and the rows are one table, in one frame as wide as the dialog's contents.
TEST_F(VariableDialog, TheTableFillsTheDialogsWidthWithItsHeaderInsideItsFrame)
{
    // Brings widgets with different parents into the dialog's coordinates, the same ones the
    // grabbed picture is read in below.
    const auto place = [this](const QWidget* widget) {
        return QRect(widget->mapTo(&dialog, QPoint()), widget->size());
    };
    const QRect header = place(dialog.view()->findChild<QFrame*>("variables_container"));
    const QRect rows = place(list()->findChild<QFrame*>("container"));
    const QWidget* client = dialog.findChild<QWidget*>("dialog_client");
    ASSERT_TRUE(client);
    // The contents rectangle leaves out the client's margins, so the table is compared with the
    // room a layout can fill and not with the widget's outer edge.
    const QRect content(client->mapTo(&dialog, client->contentsRect().topLeft()), client->contentsRect().size());
    EXPECT_EQ(rows.left(), content.left());
    EXPECT_EQ(rows.right(), content.right());
    EXPECT_EQ(header.left(), rows.left());
    EXPECT_EQ(header.right(), rows.right());
    // QRect::bottom() is the last row of pixels inside the rectangle. A header 30 high at 10 has
    // its bottom at 39, so rows that follow without a gap start at 40.
    EXPECT_EQ(header.bottom() + 1, rows.top()) << "the rows' frame goes on from the header's";

    // The header's frame is drawn: its top edge is the rows' line colour, not the dialog's ground.
    const QImage shown = test_support::grab(dialog, QStringLiteral("variable_dialog_table"));
    // One pixel is taken on the header's top edge and one three pixels above it, outside the
    // frame. Were no edge drawn, the two would be nearly the same colour.
    const QColor top = shown.pixelColor(header.center().x(), header.top());
    const QColor ground = shown.pixelColor(header.center().x(), header.top() - 3);
    EXPECT_FALSE(test_support::isNear(top, ground, 8));
    // The left edge is read at half height in both frames, away from the corners, and must be one
    // colour from the header down to the rows.
    const QColor side = shown.pixelColor(rows.left(), rows.center().y());
    EXPECT_TRUE(test_support::isNear(shown.pixelColor(header.left(), header.center().y()), side, 8));
}

// No editingFinished comes between the typing and the click, so Save has to end the open edit
// itself or the text would be lost.
TEST_F(VariableDialog, StoresATypedTextAsALiteralWhenSaveIsPressedAtOnce)
{
    VariableListItem* name = list()->item(byName("name"));
    name->showVariableValueControl();
    ASSERT_TRUE(name->textEdit()->isVisibleTo(name));
    name->textEdit()->selectAll();
    // The quotes and the backslash are the characters that need escaping in a script string;
    // stored as typed between quotes, they would end the literal early or change its meaning.
    const QString typed = QStringLiteral("say \"hi\" \\ ok");
    QTest::keyClicks(name->textEdit(), typed);
    dialog.saveButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QString stored = QString::fromStdString(byName("name")->value);
    // Checked both ways: the table holds the escaped literal, and reading that literal gives the
    // typed text back.
    EXPECT_EQ(stored, ztcb::script::toScriptString(typed));
    EXPECT_EQ(ztcb::script::stringValue(stored), typed);
}

TEST_F(VariableDialog, NamesFollowTheRuleAndStayUnique)
{
    VariableListItem* score = list()->item(byName("score"));
    doubleClick(score->nameLabel());
    LineEdit* edit = score->nameEdit();
    edit->selectAll();
    // Null before the first refusal, which gives the check after the hyphen its meaning: the
    // player found there was made in between.
    ASSERT_EQ(score->findChild<ztcm::MediaPlayer*>(), nullptr);
    QTest::keyClicks(edit, "ab-c");
    EXPECT_EQ(edit->text(), "abc") << "the hyphen is refused";
    // The row makes its player for the warning sound, which the build keeps beside the program, at the first refusal.
    EXPECT_NE(score->findChild<ztcm::MediaPlayer*>(), nullptr);
    // Pasting differs from typing. Typed keys are judged one by one, so "ab-c" leaves "abc", while
    // the pasted "x-y" is cut at the hyphen and leaves "x".
    edit->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("x-y"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "x");
    // The length limit also holds for text set by code: of 30 letters 25 stay.
    edit->setText(QString(30, QLatin1Char('a')));
    EXPECT_EQ(edit->text().size(), 25);

    // "level" belongs to another variable of the document, so the table must still find "score"
    // under its old name. The signal is emitted by hand because setText does not end an edit.
    edit->setText(QStringLiteral("level"));
    emit edit->editingFinished();
    EXPECT_EQ(byName("score")->id, kScore) << "a duplicate name is dropped";
    doubleClick(score->nameLabel());
    edit->setText(QStringLiteral("Level"));
    dialog.saveButton()->click();
    EXPECT_EQ(byName("Level")->id, kScore) << "another case is another name";
}

TEST_F(VariableDialog, AWordOfTheScriptLanguageIsRefusedAsAName)
{
    // Such a name could never be used in an expression: the player's form leaves it without its prefix.
    for (const char* reserved : {"in", "new", "this", "var"}) {
        // Adds the word to the message of a failure in this pass, as the checks below are the same
        // for the four words.
        SCOPED_TRACE(reserved);
        VariableListItem* score = list()->item(byName("score"));
        doubleClick(score->nameLabel());
        score->nameEdit()->setText(QString::fromLatin1(reserved));
        emit score->nameEdit()->editingFinished();
        EXPECT_EQ(byName(reserved), nullptr);
        // Fatal, because the variable has to keep its old name for the next pass to find its row.
        ASSERT_NE(byName("score"), nullptr);
        EXPECT_EQ(score->nameLabel()->text(), "score");
        EXPECT_NE(score->findChild<ztcm::MediaPlayer*>(), nullptr) << "the warning sound of a bad name plays";
    }
    // A new variable opens with its name edit shown and a generated name behind it. A refused word
    // must leave that generated name in the table, so it is read before the typing.
    list()->addButton()->click();
    VariableListItem* added = row(list()->selectedIndex());
    const QString fresh = added->nameLabel()->text();
    ASSERT_TRUE(added->nameEdit()->isVisibleTo(added));
    added->nameEdit()->selectAll();
    QTest::keyClicks(added->nameEdit(), "this");
    emit added->nameEdit()->editingFinished();
    EXPECT_EQ(byName("this"), nullptr);
    EXPECT_NE(variables.GetByName(fresh.toStdString()), nullptr);
    // Words that only begin like one are names as any other.
    doubleClick(added->nameLabel());
    // "index" begins with the reserved "in", which shows that whole words are compared and not
    // beginnings.
    added->nameEdit()->setText(QStringLiteral("index"));
    emit added->nameEdit()->editingFinished();
    EXPECT_NE(byName("index"), nullptr);
}

TEST_F(VariableDialog, AStoredVariableNamedByAReservedWordStaysAsItIs)
{
    // Put into the table directly, past the rule of the name edit, as a document that already
    // holds such a name would bring it. A second dialog is then opened, so that its list is built
    // with this variable in it.
    const ztc::Variable* stored = variables.Add(ztc::VariableType::Number, "new", "3");
    ASSERT_NE(stored, nullptr);
    VariableManageDialog reopened{page, &variables, nullptr};
    ASSERT_TRUE(test_support::showAndActivate(reopened));
    VariableListItem* shown = reopened.view()->listView()->item(const_cast<ztc::Variable*>(stored));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->nameLabel()->text(), "new");
    reopened.view()->endEdit();
    reopened.saveButton()->click();
    // The address is compared, so the variable was neither renamed nor replaced by another of the
    // same name.
    EXPECT_EQ(byName("new"), stored);
    EXPECT_EQ(stored->value, "3");
}

TEST_F(VariableDialog, NumbersAndBooleansAreStoredAsTheirScript)
{
    VariableListItem* score = list()->item(byName("score"));
    score->showVariableValueControl();
    score->numberEdit()->selectAll();
    // The third decimal is refused while typing, not rounded later: after "12.34" the key 5
    // changes nothing.
    QTest::keyClicks(score->numberEdit(), "12.345");
    EXPECT_EQ(score->numberEdit()->text(), "12.34");
    VariableListItem* done = list()->item(byName("done"));
    done->showVariableValueControl();
    // A choice in the combo is stored at once, so the table is read without ending the edit. Index
    // 1 gives the script value "1".
    done->boolCombo()->setCurrentIndex(1);
    EXPECT_EQ(byName("done")->value, "1");
    dialog.saveButton()->click();
    EXPECT_EQ(byName("score")->value, "12.34");

    // A number still being typed is stored as the number it leads to, which the player can run.
    for (const auto& [typed, stored] : {std::pair{"7.", "7"}, std::pair{"-3.", "-3"}, std::pair{"-", "0"}}) {
        // Save has closed the dialog without destroying it, so its rows can still be edited here.
        score->showVariableValueControl();
        score->numberEdit()->selectAll();
        QTest::keyClicks(score->numberEdit(), typed);
        // The edit has to let the unfinished text stand, or "-3" could not be typed at all. It is
        // turned into a number when the edit ends, and "-" alone becomes "0".
        ASSERT_EQ(score->numberEdit()->text(), typed);
        dialog.view()->endEdit();
        EXPECT_EQ(byName("score")->value, stored) << typed;
        EXPECT_EQ(score->valueLabel()->text(), stored) << typed;
    }
    score->showVariableValueControl();
    score->numberEdit()->selectAll();
    QTest::keyClicks(score->numberEdit(), "12.34");

    // Types change only for variables added here, and reset the value.
    doubleClick(score->typeLabel());
    EXPECT_FALSE(score->typeCombo()->isVisibleTo(score));
}

TEST_F(VariableDialog, DeletingSelectsTheNextAndTellsTheTriggers)
{
    // The spy is on the trigger manager of the page the dialog was given; it must exist before the
    // deletion to count the signal.
    QSignalSpy told(page->triggerManager(), &TriggerManager::casesExpressionsChanged);
    dialog.view()->onSelectChanged(byName("name"));
    // Answers are set before the click, because the click does not return until the question has
    // been closed.
    test_support::ModalAnswers answers;
    QSize questionSize;
    answers.answerWith([&questionSize](ztcb::DialogWithButtons& box) {
        questionSize = box.size();
        return box.getButton(QMessageBox::No);
    });
    list()->deleteButton()->click();
    // After No the four variables of the document are still there.
    EXPECT_EQ(variables.GetCount(), 4);
    EXPECT_LT(questionSize.height(), 300) << "sized for its text, not for the variable dialog";
    answers.answer(QMessageBox::Yes);
    list()->deleteButton()->click();
    EXPECT_EQ(byName("name"), nullptr);
    // "done" follows "name" in the table, so the selection moves on to it.
    EXPECT_EQ(dialog.view()->currentVariable(), byName("done"));
    // One signal for two presses of the button: the refused deletion tells the triggers nothing.
    EXPECT_EQ(told.count(), 1);
    dialog.cancelButton()->click();
    EXPECT_NE(courseware->variableManager()->GetByName("name"), nullptr) << "the courseware's own table is untouched";
}

TEST_F(VariableDialog, RealDoubleClicksOpenEachEditorAndAClickElsewhereStoresIt)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "the pointer needs an X server";
    VariableListItem* score = list()->item(byName("score"));
    VariableListItem* name = list()->item(byName("name"));
    VariableListItem* done = list()->item(byName("done"));
    // Types only where the double click has put the focus; Ctrl+A first makes the text replace the
    // old value. A failed ASSERT returns from this lambda alone and the test goes on, so the
    // checks after it then fail as well.
    const auto typeInto = [](QWidget* expected, const QString& text) {
        ASSERT_EQ(QApplication::focusWidget(), expected);
        QTest::keyClick(expected, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(expected, text);
    };

    ASSERT_TRUE(pointerAt(score->valueLabel(), 2));
    ASSERT_TRUE(score->numberEdit()->isVisibleTo(score));
    typeInto(score->numberEdit(), QStringLiteral("42"));
    // One double click does two things here: it ends the edit in the score row, which stores 42,
    // and opens the edit in the name row. The steps below are chained in the same way.
    ASSERT_TRUE(pointerAt(name->valueLabel(), 2));
    EXPECT_FALSE(score->numberEdit()->isVisibleTo(score));
    EXPECT_EQ(byName("score")->value, "42");
    EXPECT_EQ(score->valueLabel()->text(), "42");

    ASSERT_TRUE(name->textEdit()->isVisibleTo(name));
    typeInto(name->textEdit(), QStringLiteral("Tom \"Q\""));
    ASSERT_TRUE(pointerAt(score->nameLabel(), 2));
    // The table holds the escaped literal while the label shows the plain text.
    EXPECT_EQ(QString::fromStdString(byName("name")->value), ztcb::script::toScriptString("Tom \"Q\""));
    EXPECT_EQ(name->valueLabel()->text(), "Tom \"Q\"");

    ASSERT_TRUE(score->nameEdit()->isVisibleTo(score));
    typeInto(score->nameEdit(), QStringLiteral("points"));
    ASSERT_TRUE(pointerAt(done->valueLabel(), 2));
    EXPECT_EQ(score->variable()->name, "points");
    EXPECT_EQ(score->nameLabel()->text(), "points");
    EXPECT_TRUE(done->boolCombo()->isVisibleTo(done));

    // Only a variable added here opens its type.
    ASSERT_TRUE(pointerAt(done->typeLabel(), 2));
    EXPECT_FALSE(done->typeCombo()->isVisibleTo(done));
    list()->addButton()->click();
    VariableListItem* added = list()->items().last();
    // The new row's name edit is open and untouched when the pointer goes to its type, so leaving
    // it must keep the generated name.
    ASSERT_TRUE(pointerAt(added->typeLabel(), 2));
    EXPECT_TRUE(added->typeCombo()->isVisibleTo(added));
    EXPECT_EQ(added->variable()->name, "NewVariable") << "the name edit it left stored its name";
    test_support::grab(dialog, QStringLiteral("variable_dialog_type_open"));
}

} // namespace
