/*
 * Selects elements on a test page, works the Format panels of wordpads, summaries, widgets and
 * input boxes, and checks what reaches the records, the undo stack and the document's XML. A test
 * adds elements, may seed their records directly, selects them and then acts on the panel or on
 * child widgets found by object name. Seeding puts no step on the stack, so the counts measure the
 * panel alone. The panels record an edit in different ways: one step for the whole selection, one
 * for each element, or none.
 */
#include "editor/properties/forms/form_panels.h"
#include "editor/properties/picture_choice.h"
#include "editor/widgets/text/line_edit.h"
#include "model/properties/property_input_text.h"
#include "model/properties/property_summary_control.h"
#include "model/properties/property_widget.h"
#include "model/properties/property_wordpad.h"
#include "tests/editor/properties/modal.h"
#include "tests/editor/properties/panel_page.h"
#include "tests/support/qt/paths.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QSpinBox>
#include <QTest>

namespace {

using properties_test::PanelPage;

// The cast is unchecked, so `Record` has to match the element's kind. The reference is to the live
// record: a write through it bypasses the undo stack.
template <typename Record>
Record& recordOf(const Element* element)
{
    return *static_cast<Record*>(element->model()->GetPropertyByType(Record::kType));
}

struct FormPanels : PanelPage
{
    // Needs a selection that shows a `Panel`. EXPECT_TRUE only records a failure and the
    // dereference still follows.
    template <typename Panel>
    Panel& panel()
    {
        auto* found = host.elementFormatPanel()->findChild<Panel*>();
        EXPECT_TRUE(found);
        return *found;
    }
    // Writes a real 64 by 64 PNG and pads it with zero bytes up to `bytes`; a smaller number, such
    // as 0, leaves the picture at its own size. With the limit plus one, the file is exactly one
    // byte too large while its header is still that of a PNG.
    QString picture(const QString& name, qint64 bytes)
    {
        const QString path = test_support::scratchPath(name);
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path, "PNG");
        QFile file(path);
        if (file.open(QIODevice::Append) && bytes > file.size())
            file.write(QByteArray(static_cast<int>(bytes - file.size()), '\0'));
        return path;
    }
};

} // namespace

TEST_F(FormPanels, TwoWordpadsTakeOnePictureInOneStepAndARefusedOneChangesNothing)
{
    Element* first = add("wordpad");
    Element* second = add("wordpad", {300, 0});
    // The two old values differ, so undo has to give each wordpad its own back and not one value
    // to both.
    recordOf<ztc::PropertyWordpad>(second).res = "earlier";
    select({first, second});
    const QString before = xml();

    QString message;
    properties_test::dismissNextMessage(message);
    panel<PropertyWordpadWidget>().setBackgroundPicture(picture("large.png", picture_choice::kMaxPictureBytes + 1));
    EXPECT_FALSE(message.isEmpty());
    const QString text = test_support::scratchPath("notes.png");
    // The name ends in .png but the content is text, so the refusal cannot rest on the file's
    // extension.
    test_support::writeFile(text.toStdString(), "not a picture");
    properties_test::dismissNextMessage(message);
    panel<PropertyWordpadWidget>().setBackgroundPicture(text);
    EXPECT_EQ(message,
              QCoreApplication::translate("PictureChoice", "Unsupported file format, Please try another file."));
    EXPECT_EQ(xml(), before);

    panel<PropertyWordpadWidget>().setBackgroundPicture(picture("pad.png", 0));
    // A copy, since the record itself changes on undo.
    const std::string id = recordOf<ztc::PropertyWordpad>(first).res;
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(recordOf<ztc::PropertyWordpad>(second).res, id);
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_TRUE(recordOf<ztc::PropertyWordpad>(first).res.empty());
    EXPECT_EQ(recordOf<ztc::PropertyWordpad>(second).res, "earlier");

    // The first wordpad is already empty here; the click has to empty the second, which holds
    // "earlier" again after the undo.
    panel<PropertyWordpadWidget>().findChild<QPushButton*>("clear")->click();
    EXPECT_TRUE(recordOf<ztc::PropertyWordpad>(second).res.empty());
}

TEST_F(FormPanels, TheSummarysAccuracyChangesWithoutAStepAndOnlyWhereItDiffers)
{
    Element* first = add("summaryControl");
    Element* second = add("summaryControl", {400, 0});
    // The selection is mixed: only the first summary still shows its accuracy, so only that one
    // has something to change.
    recordOf<ztc::PropertySummaryControl>(second).accuracyVisible = false;
    // Adding the elements comes before this reset, so the modified flag at the end can come only
    // from the click.
    courseware.setModified(false);
    select({first, second});
    const QString shown = xml();
    QList<Id> told;
    QObject::connect(layer->elementManager(), &ElementManager::elementChanged, &host,
                     [&told](Element* element, int kind, int, const QVariant&, void*) {
                         if (kind == 59)
                             told.append(element->id());
                     });
    panel<PropertySummaryControlWidget>().findChild<QCheckBox*>("checkbox_accuracy")->click();
    EXPECT_FALSE(recordOf<ztc::PropertySummaryControl>(first).accuracyVisible);
    EXPECT_EQ(told, QList<Id>{first->id()}) << "a summary that already hid it was told again";
    EXPECT_EQ(stack().count(), 0);
    // The document holds the change at once, in the groups' accuracy texts, and is marked changed.
    EXPECT_NE(xml(), shown);
    EXPECT_TRUE(courseware.isModified());
}

TEST_F(FormPanels, UndoOfAnEarlierStepLeavesTheAccuracyToBeSaved)
{
    Element* widget = add("widget");
    Element* summary = add("summaryControl", {400, 0});
    courseware.setModified(false);
    select({widget});
    panel<PropertyWidgetWidget>().findChild<QCheckBox*>("pause_on_display")->click();
    // The undo below needs this step; without it the test would prove nothing.
    ASSERT_EQ(stack().count(), 1);
    select({summary});
    panel<PropertySummaryControlWidget>().findChild<QCheckBox*>("checkbox_accuracy")->click();
    EXPECT_EQ(stack().count(), 1);
    // Holds both edits, the widget's step and the accuracy without one. Redo has to arrive at
    // exactly this text.
    const QString hidden = xml();

    // The accuracy has no step of its own; undoing the step before it must not mark the document saved.
    stack().undo();
    EXPECT_TRUE(courseware.isModified());
    EXPECT_FALSE(recordOf<ztc::PropertySummaryControl>(summary).accuracyVisible);
    stack().redo();
    EXPECT_EQ(xml(), hidden);
    EXPECT_TRUE(courseware.isModified());
}

// Unlike the wordpads' picture, one click here pushes a step for each element, in the order of
// selection. One undo therefore gives back the second widget's value and leaves the first one
// changed.
TEST_F(FormPanels, PauseOnDisplayIsOneStepForEachWidget)
{
    Element* first = add("widget");
    Element* second = add("widget", {300, 0});
    select({first, second});
    panel<PropertyWidgetWidget>().findChild<QCheckBox*>("pause_on_display")->click();
    EXPECT_FALSE(recordOf<ztc::PropertyWidget>(first).pauseOnDisplay);
    EXPECT_FALSE(recordOf<ztc::PropertyWidget>(second).pauseOnDisplay);
    EXPECT_EQ(stack().count(), 2);
    stack().undo();
    EXPECT_FALSE(recordOf<ztc::PropertyWidget>(first).pauseOnDisplay);
    EXPECT_TRUE(recordOf<ztc::PropertyWidget>(second).pauseOnDisplay);
}

TEST_F(FormPanels, AnInputBoxWritesOnlyTheFieldsThatWereTyped)
{
    Element* first = add("inputText");
    Element* second = add("inputText", {300, 0});
    recordOf<ztc::PropertyInputText>(first).placeholderText = "Name";
    select({first, second});
    auto& input = panel<PropertyInputWidget>();
    auto* limit = input.findChild<LineEdit*>("word_limit");
    auto* placeholder = input.findChild<LineEdit*>("placeholder");
    EXPECT_TRUE(limit->text().isEmpty());
    // An empty field says what it stands for.
    EXPECT_FALSE(limit->placeholderText().isEmpty());
    EXPECT_FALSE(placeholder->placeholderText().isEmpty());

    // Emitted with nothing typed, as when the focus merely passes through. The two placeholders
    // differ, "Name" and empty, so writing the field to both would lose one of them.
    emit limit->editingFinished();
    emit placeholder->editingFinished();
    EXPECT_EQ(recordOf<ztc::PropertyInputText>(second).placeholderText, "") << "an untouched field was written";
    EXPECT_EQ(stack().count(), 0);

    // The field takes three characters: the 4 is dropped, and "007" is stored as the number 7.
    QTest::keyClicks(limit, "0074");
    EXPECT_EQ(limit->text(), "007") << "a fourth digit";
    emit limit->editingFinished();
    EXPECT_EQ(recordOf<ztc::PropertyInputText>(first).maxLength, 7);
    EXPECT_EQ(recordOf<ztc::PropertyInputText>(second).maxLength, 7);
    EXPECT_EQ(stack().count(), 2) << "one step for each box";

    auto* fontSize = input.findChild<QSpinBox*>("spinbox_fontSize");
    fontSize->stepUp();
    EXPECT_EQ(recordOf<ztc::PropertyInputText>(second).fontSize, 21);
    // Two from the word limit and two from the size, one for each box.
    EXPECT_EQ(stack().count(), 4);
    // A typed size is one edit, made when typing ends.
    fontSize->selectAll();
    // Applying each key would first set the size to 3 and add steps on the way. The records stay
    // at 21 until Return, which then adds two steps, from 4 to 6.
    QTest::keyClicks(fontSize, "36");
    EXPECT_EQ(recordOf<ztc::PropertyInputText>(second).fontSize, 21) << "applied while typing";
    QTest::keyClick(fontSize, Qt::Key_Return);
    EXPECT_EQ(recordOf<ztc::PropertyInputText>(first).fontSize, 36);
    EXPECT_EQ(recordOf<ztc::PropertyInputText>(second).fontSize, 36);
    EXPECT_EQ(stack().count(), 6);
}
