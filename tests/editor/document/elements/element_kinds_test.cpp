/*
 * Drives the handles of dynamic panels, summary controls, texts and pictures over models held by a
 * courseware's base layer. A test stores a model in the layer, wraps a handle around it and
 * compares what the handle answers with what the model holds. Building a handle can already
 * rewrite its model, as with a text's HTML or the layout of an old summary control, so several
 * checks come straight after construction. Saving goes through beginToSave() on the handle or the
 * whole page, and its results are read back from the model.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/elements/image_element.h"
#include "editor/document/elements/summary_control_element.h"
#include "editor/document/elements/text_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "model/elements/all_elements.h"
#include "model/layer.h"

#include <QPointer>

#include <tuple>

#include <gtest/gtest.h>

namespace {

// googletest builds a new fixture for each test, so models never carry over and id 1 can be used
// again.
struct Kinds : testing::Test
{
    Kinds()
    {
        page = courseware.newStory(0)->newPage(0);
        layer = page->baseLayer();
    }

    // The layer's model takes ownership, so the result is borrowed and is looked up again by id
    // after the move. The cast is unchecked: an id already used in this layer by another kind
    // could yield a pointer of the wrong type.
    template <class Kind>
    Kind* addModel(int id)
    {
        layer->model()->GetElements().AddElement(std::make_unique<Kind>(id));
        return static_cast<Kind*>(layer->model()->GetElements().GetElementById(id, false));
    }

    // Members are destroyed in reverse order, so the courseware outlives the page handle, and
    // handles that tests hold as locals go before both.
    Courseware courseware;
    SharedPage page;
    Layer* layer = nullptr;
};

} // namespace

TEST_F(Kinds, PanelNamesKeepTheirNumberVisible)
{
    DynamicPanelElement panel(addModel<ztc::ElementDynamicPanel>(1), layer, nullptr);
    EXPECT_EQ(panel.getUniqueName(QStringLiteral("State")), QStringLiteral("State1"));
    ASSERT_TRUE(panel.addPanel(QStringLiteral("State1"), 0));
    EXPECT_EQ(panel.getUniqueName(QStringLiteral("State")), QStringLiteral("State2"));
    ASSERT_TRUE(panel.addPanel(QStringLiteral("Panel-Layout-1"), 0));
    // The full name would be Panel-Layout-2 with 14 characters. The cut to 12 takes "Pa" from the
    // front, because cutting the end would lose the number that makes the name unique.
    EXPECT_EQ(panel.getUniqueName(QStringLiteral("Panel-Layout-")), QStringLiteral("nel-Layout-2"));
    // A name already in use is refused, and an index past the two panels gives an empty name.
    EXPECT_FALSE(panel.addPanel(QStringLiteral("State1"), 0));
    EXPECT_EQ(panel.panelName(5), QString());
}

TEST_F(Kinds, PanelsHoldTheirPagesAndEveryChangeIsAModification)
{
    auto* model = addModel<ztc::ElementDynamicPanel>(1);
    // Set before any panel exists, since the pages of new panels take their background from the
    // model; the page of "b" is expected to be green below.
    model->SetBackgroundColor("#ff00ff00");
    DynamicPanelElement panel(model, layer, nullptr);
    ASSERT_TRUE(panel.addPanel(QStringLiteral("a"), 0));
    ASSERT_TRUE(panel.addPanel(QStringLiteral("b"), 0));
    // Written straight into the first panel's model, so the copy at index 2 can have it only from
    // there. The page, in contrast, must be a new one with its own id.
    model->GetPanelAt(0)->snapshot = "picture";
    ASSERT_TRUE(panel.copyPanel(0, QStringLiteral("c"), 0));
    ASSERT_EQ(panel.panelCount(), 3);
    EXPECT_EQ(model->GetPanelAt(2)->snapshot, "picture");
    EXPECT_NE(panel.panelPage(2)->id(), panel.panelPage(0)->id());
    EXPECT_EQ(panel.panelPage(1)->title(), QStringLiteral("b"));
    EXPECT_EQ(panel.panelPage(1)->backgroundColor(), QColor(Qt::green));
    EXPECT_EQ(panel.relatedPages().size(), 3);
    EXPECT_EQ(panel.panelIndexOf(panel.panelPage(1)), 1);

    // Clearing reaches the pages of the panels.
    panel.setModified(false);
    EXPECT_FALSE(panel.isModified());
    // The change is made on a panel's page, not on the element, and must still show in the
    // element's own flag.
    panel.panelPage(2)->setBackgroundColor(Qt::blue);
    EXPECT_TRUE(panel.isModified());
    panel.setModified(false);
    EXPECT_FALSE(panel.panelPage(2)->isModified());

    // Changes away from the first panel are modifications too.
    panel.renamePanel(2, QStringLiteral("d"));
    EXPECT_EQ(panel.panelName(2), QStringLiteral("d"));
    EXPECT_TRUE(panel.isModified());
    panel.setModified(false);
    // The order goes from a, b, d to a, d, b.
    panel.moveDownPanel(1);
    EXPECT_EQ(panel.panelName(1), QStringLiteral("d"));
    EXPECT_TRUE(panel.isModified());
    panel.setModified(false);
    // The first panel cannot go up nor the last one down. Both calls leave the order alone, so
    // they must not mark the element either.
    panel.moveUpPanel(0);
    panel.moveDownPanel(2);
    EXPECT_FALSE(panel.isModified());

    // A QPointer turns null once its object is destroyed, which lets the last check prove that
    // removing a panel also deletes its page.
    const QPointer<Page> removed = panel.panelPage(2);
    panel.removePanel(2);
    EXPECT_TRUE(panel.isModified());
    EXPECT_EQ(panel.panelCount(), 2);
    EXPECT_FALSE(removed);
}

TEST_F(Kinds, TheSummaryControlOfOlderDocumentsMovesToTheClassicPage)
{
    auto* model = addModel<ztc::ElementSummaryControl>(1);
    model->GetLayout() = {};
    model->GetLayout().x = -147;
    model->GetLayout().y = -47;
    model->GetLayout().width = 1280;
    model->GetLayout().height = 720;
    // The control's own offset moves into its groups when it is put at the origin: 200 + (-147) =
    // 53, so the content stays where it was on the page.
    model->GetLearnedGroup()->GetLayout().x = 200;
    auto text = std::make_unique<ztc::ElementText>(5);
    text->SetName("accuracy");
    model->GetLearnedGroup()->AddChild(std::move(text));
    model->SetAccuracyVisible(false);

    SummaryControlElement summary(model, layer, nullptr);
    EXPECT_EQ(summary.rect(), QRect(0, 0, 985, 625));
    EXPECT_EQ(model->GetLearnedGroup()->GetLayout().x, 53);
    EXPECT_FALSE(summary.isHorizontallyResizable());
    EXPECT_FALSE(summary.isRotatable());
    EXPECT_TRUE(summary.isKeepAlpha());
    // One copy of the finished group's content, also when the control is built again over the same model.
    EXPECT_EQ(model->GetChildCount(), 1);
    ASSERT_EQ(summary.childCount(), 1);
    EXPECT_EQ(summary.childAt(0)->name(), QStringLiteral("accuracy"));
    // The first handle has already added the copy to the model. A second one must find it there,
    // or each opening of the document would add another child.
    SummaryControlElement again(model, layer, nullptr);
    EXPECT_EQ(model->GetChildCount(), 1);
    EXPECT_EQ(again.childCount(), 1);

    // Saving carries the switched-off accuracy into the visibility of the text in the learned
    // group itself, not just into the copy that the handle shows.
    summary.beginToSave();
    EXPECT_FALSE(model->GetLearnedGroup()->GetChildAt(0)->IsVisible());
}

TEST_F(Kinds, TextAndPictureReportTheirOwnChanges)
{
    auto* textModel = addModel<ztc::ElementText>(1);
    textModel->SetContent("<p style=\"line-height:30px; margin-top:12px;\">a\nb</p>");
    TextElement text(textModel, layer, nullptr);
    // Construction turns the pixel line height into Qt's fixed one, sets the top margin to 0 and
    // drops the line break. This clean-up does not count as a change by the user, so the handle
    // stays unmodified.
    EXPECT_EQ(textModel->GetContent(),
              "<p style=\"line-height:30; -qt-line-height-type: fixed; margin-top:0px;\">ab</p>");
    EXPECT_FALSE(text.isModified());
    text.setCharacterCount(2);
    EXPECT_EQ(textModel->GetCharacterCount(), 2);
    EXPECT_FALSE(text.isModified());
    // The ends come in the wrong order and are swapped, so that start <= end holds for readers.
    text.setSelection(5, 2);
    EXPECT_EQ(text.selectionStart(), 2);
    EXPECT_EQ(text.selectionEnd(), 5);

    ImageElement picture(addModel<ztc::ElementPic>(2), layer, nullptr);
    EXPECT_TRUE(picture.isSameRatio());
    QList<int> kinds;
    // The picture was built directly and not through the manager, yet its changes are announced by
    // the manager of its layer.
    QObject::connect(layer->elementManager(), &ElementManager::elementChanged,
                     [&kinds](Element*, int kind) { kinds.append(kind); });
    picture.setClipShape(static_cast<int>(ztc::ClipShape::Ellipse));
    EXPECT_EQ(picture.clippingShape(), static_cast<int>(ztc::ClipShape::Ellipse));
    EXPECT_EQ(kinds, QList<int>{element_change::ClipShape}) << "the panels follow the shape of the clip frame";
    EXPECT_FALSE(picture.isModified()) << "which no file stores";
}

TEST_F(Kinds, ATextShowsItsRecordWithTheFormatThatItsLettersHave)
{
    auto* model = addModel<ztc::ElementText>(1);
    ztc::PropertyText& record = *model->GetProperty<ztc::PropertyText>();
    record.fontColor = "#ff336699";
    record.fontFamily = "Velbor Sans";
    record.fontSize = 20;
    record.hAlign = ztc::TextHAlign::Right;
    record.lineHeight = 150;
    // A copy, because record refers into the model and would follow any write made there.
    const ztc::PropertyText stored = record;
    TextElement text(model, layer, nullptr);
    // Replaces the content behind the handle's back, so shownStyle() has to work from the model's
    // current HTML.
    const auto shown = [&](const char* html) {
        model->SetContent(html);
        return text.shownStyle();
    };

    const ztc::PropertyText silent = shown("<p>Words</p>");
    EXPECT_EQ(std::tie(silent.fontColor, silent.fontFamily, silent.fontSize, silent.hAlign, silent.bold),
              std::tie(stored.fontColor, stored.fontFamily, stored.fontSize, stored.hAlign, stored.bold))
        << "where the letters say nothing the record stands";
    EXPECT_EQ(shown("").fontSize, 20);

    // The last letter's format, the first block's alignment.
    const ztc::PropertyText lettered =
        shown("<p align=\"center\"><span style=\"font-size:12px;\">a</span></p><p align=\"right\"><span "
              "style=\"font-family:'Velbor Serif'; font-size:40px; font-weight:700; font-style:italic; "
              "text-decoration:underline line-through; color:#1f4e79; vertical-align:super;\">b</span></p>");
    EXPECT_EQ(lettered.fontColor, "#ff1f4e79");
    EXPECT_EQ(lettered.fontFamily, "Velbor Serif");
    EXPECT_EQ(lettered.fontSize, 40);
    EXPECT_TRUE(lettered.bold && lettered.italic && lettered.underline && lettered.strikeOut);
    EXPECT_EQ(lettered.script, ztc::TextScript::Superscript);
    EXPECT_EQ(lettered.hAlign, ztc::TextHAlign::Center);
    EXPECT_EQ(lettered.lineHeight, 150);

    EXPECT_EQ(shown("<p style=\"color:#336699;\">a</p>").fontColor, "#ff336699") << "the record's own notation";
    record.fontColor.clear();
    // #333333 is the colour letters have when the record names none, so it is reported as empty
    // and not as a chosen colour. letterColour() goes the other way and turns the empty value into
    // that grey.
    EXPECT_EQ(shown("<p style=\"color:#333333;\">a</p>").fontColor, "") << "the ink of a record without a colour";
    EXPECT_EQ(TextElement::letterColour(record), QColor(0x33, 0x33, 0x33));

    // In this mode the 40px of the letters is ignored and the record's 20 is returned.
    text.setCurrentMode(2);
    EXPECT_EQ(shown("<p style=\"font-size:40px;\">a</p>").fontSize, 20) << "while edited the record follows the cursor";
    EXPECT_EQ(record.fontSize, 20) << "and looking wrote nothing";
}

TEST_F(Kinds, SavingWritesThePlayersTextsAndTheReferenceOfAnOralControl)
{
    auto* model = addModel<ztc::ElementSummaryControl>(1);
    auto tip = std::make_unique<ztc::ElementText>(5);
    tip->SetContent("<p>Well\ndone</p>");
    // Taken before the move; it stays valid because the group then owns the same object.
    ztc::ElementText* text = tip.get();
    model->GetUnlearnedGroup()->AddChild(std::move(tip));
    SummaryControlElement summary(model, layer, nullptr);
    summary.beginToSave();
    const QString player = QString::fromStdString(text->GetPlayerContent());
    EXPECT_TRUE(player.contains("Well")) << player.toStdString();
    EXPECT_FALSE(player.contains('\n'));

    ElementManager& elements = *layer->elementManager();
    Element* source = elements.addElement("text", 0);
    source->model()->As<ztc::ElementText>()->SetContent("<p>Read <b>this</b> aloud</p>");
    Element* oral = elements.addElement("oralControl", 0);
    auto* reading = oral->model()->As<ztc::ElementOralControl>();
    // The text stored with the reference is outdated on purpose. Saving the page must fetch the
    // source's current content and strip its markup.
    reading->SetReferenceRef(source->id(), "stale", true);
    page->beginToSave();
    EXPECT_EQ(reading->GetReferenceRef(), source->id());
    EXPECT_EQ(reading->GetReferenceText(), "Read this aloud");

    // The oral control still holds the id of the removed element. The next save finds no source,
    // so it resets the id to 0 and empties the text, but leaves the choice to use a reference
    // switched on.
    elements.removeElement(source);
    page->beginToSave();
    EXPECT_EQ(reading->GetReferenceRef(), 0);
    EXPECT_EQ(reading->GetReferenceText(), "");
    EXPECT_TRUE(reading->IsReferenceUseRef());

    // A typed text stays as it is.
    reading->SetReferenceText("typed");
    page->beginToSave();
    EXPECT_EQ(reading->GetReferenceText(), "typed");
}
