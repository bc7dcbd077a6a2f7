#include "base/text_util.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/elements/text_util.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/items/content/element_text_content_item.h"
#include "editor/items/content/element_text_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/undo/structure/text_commands.h"
#include "editor/widgets/text/paste_menu.h"
#include "model/effects/effect.h"
#include "model/elements/element_text.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/screenshots.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsView>
#include <QMimeData>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QtMath>

#include <functional>

#include <gtest/gtest.h>

using namespace items_test;

namespace {

constexpr Id kText = 101;
constexpr Id kEmpty = 102;
constexpr Id kEffectId = 401;
constexpr Id kTitle = 103;
constexpr Id kCaption = 104;
constexpr Id kBody = 105;

// A title as the editor stores one: a block line height of its own, under the element's line height.
const char* const kTitleHtml =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
    "p, li { white-space: pre-wrap; }\n"
    "</style></head><body style=\" font-family:'Source Han Sans CN Regular'; font-size:24px; font-weight:400; "
    "font-style:normal; color:#333333;\">\n"
    "<p align=\"center\" style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
    "-qt-block-indent:0; text-indent:0px; line-height:130%;\"><span style=\" font-size:60px; font-weight:700; "
    "color:#1f4e79;\">The water cycle</span></p></body></html>";

// The sample's explanation: a relative line height in its HTML that its element's line height overrides.
const char* const kExplanationHtml =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
    "p, li { white-space: pre-wrap; }\n"
    "</style></head><body style=\" font-family:'Source Han Sans CN Regular'; font-size:24px; font-weight:400; "
    "font-style:normal; color:#333333;\">\n"
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; "
    "text-indent:0px; line-height:130%;\"><span style=\" font-size:26px; color:#333333;\">High up the air is cold. "
    "The vapour cools and gathers into tiny droplets: a cloud. Tap the cloud to cool it down.</span></p></body></html>";

// Body text in a face and a size of its own, under an element whose stored style names neither.
const char* const kBodyHtml = "<html><head></head><body><p style=\"margin-top:0px; margin-bottom:0px;\"><span style=\" "
                              "font-family:'DejaVu Serif'; font-size:40px;\">Rain falls</span></p></body></html>";

const char* const kHelloHtml =
    "<html><head></head><body><p style=\"margin-top:0px; margin-bottom:0px;\">Hello world</p></body></html>";

void texts(ztc::Courseware&, ztc::Page& page)
{
    auto& text = builder::Add<ztc::ElementText>(page, kText);
    place(text, 100, 100, 400, 60);
    text.SetContent(kHelloHtml);
    auto effect = std::make_unique<ztc::Effect>(kEffectId);
    effect->effectValue = ztc::EffectActionType::FadeIn;
    effect->startLetter = 6;
    effect->endLetter = 11;
    text.GetEffects().Add(std::move(effect));
    place(builder::Add<ztc::ElementText>(page, kEmpty), 100, 300, 400, 60);
    for (const auto& [id, area] : {std::pair{kTitle, true}, std::pair{kCaption, false}}) {
        auto& title = builder::Add<ztc::ElementText>(page, id);
        place(title, 100, area ? 400 : 560, 560, 112);
        title.SetTextArea(area);
        title.SetFontSize(60);
        title.SetLineHeight(100);
        title.SetContent(kTitleHtml);
    }
    auto& body = builder::Add<ztc::ElementText>(page, kBody);
    place(body, 600, 100, 400, 60);
    body.SetContent(kBodyHtml);
}

/// A page of one text, a text area unless told otherwise.
SceneFixture::Fill oneText(Id id, const QRect& box, const std::string& html, bool textArea = true, int lineHeight = 100)
{
    return [=](ztc::Courseware&, ztc::Page& page) {
        auto& text = builder::Add<ztc::ElementText>(page, id);
        place(text, box.x(), box.y(), box.width(), box.height());
        text.SetTextArea(textArea);
        text.SetLineHeight(lineHeight);
        text.SetContent(html);
    };
}

class TextItemTest : public ::testing::Test
{
protected:
    TextItemTest()
    {
        QObject::connect(&fixture.scene(), &PageGraphicsScene::undoRequested, &fixture.stack(), &QUndoStack::undo);
        QObject::connect(&fixture.scene(), &PageGraphicsScene::redoRequested, &fixture.stack(), &QUndoStack::redo);
    }

    ElementTextItem& text(Id id = kText) { return fixture.itemAs<ElementTextItem>(id); }
    QTextEdit& edit(Id id = kText) { return *text(id).edit(); }
    QString plain(Id id = kText) { return text(id).toPlainText(); }
    QString stored(Id id = kText)
    {
        return QString::fromStdString(static_cast<ztc::ElementText&>(*fixture.element(id).model()).GetContent());
    }
    Effect* effect()
    {
        const QList<Effect*> effects = fixture.page().effectManager()->textPartEffects(&fixture.element(kText));
        return effects.isEmpty() ? nullptr : effects.first();
    }
    void moveCursor(int position, Id id = kText)
    {
        QTextCursor cursor = edit(id).textCursor();
        cursor.setPosition(position);
        edit(id).setTextCursor(cursor);
    }
    void selectRange(int from, int to)
    {
        QTextCursor cursor = edit().textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        edit().setTextCursor(cursor);
    }
    void pressUndo() { QTest::keyClick(&edit(), Qt::Key_Z, Qt::ControlModifier); }

    SceneFixture fixture{texts};
};

} // namespace

TEST_F(TextItemTest, OpensWithoutChangingAnything)
{
    EXPECT_EQ(plain(), "Hello world");
    EXPECT_FALSE(fixture.courseware().isModified());
    EXPECT_EQ(stored(), kHelloHtml);
    EXPECT_FALSE(text().isInteractiveArea({10, 10})) << "outside editing only a text area's scroll bar is";
    const QImage page = test_support::keep(fixture.render(), "text_items");
    bool inked = false;
    for (int x = 110; x < 200 && !inked; ++x)
        inked = page.pixelColor(x, 132).lightness() < 128;
    EXPECT_TRUE(inked) << "the text is drawn";
}

TEST_F(TextItemTest, EditingWithoutAChangePushesNothing)
{
    text().setCurrentMode(2);
    moveCursor(3);
    text().setCurrentMode(0);
    EXPECT_EQ(fixture.stack().count(), 0);
}

TEST_F(TextItemTest, LookingAtATextAndMovingItsCursorLeavesTheSavedDocumentAsItWas)
{
    // The title's stored style is not the format of its letters, which the cursor finds there.
    const auto saved = [this] { return courseware_util::toEditorXml(fixture.courseware()); };
    const auto& style = *fixture.element(kTitle).model()->GetProperty<ztc::PropertyText>();
    const QString before = saved();

    text(kTitle).setCurrentMode(1);
    EXPECT_EQ(saved(), before) << "selecting the box";
    text(kTitle).setCurrentMode(2);
    moveCursor(4, kTitle);
    QTextCursor selection = edit(kTitle).textCursor();
    selection.setPosition(9, QTextCursor::KeepAnchor);
    edit(kTitle).setTextCursor(selection);
    EXPECT_EQ(style.fontColor, "#ff1f4e79") << "while the text is edited the panels show the format at the cursor";
    text(kTitle).setCurrentMode(1);
    text(kTitle).setCurrentMode(0);

    EXPECT_EQ(saved(), before) << "editing without a change";
    EXPECT_EQ(style.fontColor, "");
    EXPECT_FALSE(fixture.courseware().isModified());
    EXPECT_EQ(fixture.stack().count(), 0);
}

TEST_F(TextItemTest, AnEditKeepsTheFormatAtTheCursorAsTheTextsStyle)
{
    const auto& style = *fixture.element(kTitle).model()->GetProperty<ztc::PropertyText>();
    text(kTitle).setCurrentMode(1);
    text(kTitle).setCurrentMode(2);
    moveCursor(4, kTitle);
    QTest::keyClicks(&edit(kTitle), "s");
    text(kTitle).setCurrentMode(0);

    EXPECT_EQ(plain(kTitle), "The swater cycle");
    ASSERT_EQ(fixture.stack().count(), 1);
    EXPECT_EQ(style.fontColor, "#ff1f4e79");
    EXPECT_EQ(style.hAlign, ztc::TextHAlign::Center);
    fixture.stack().undo();
    EXPECT_EQ(style.fontColor, "") << "undo gives back the style as stored";
    fixture.stack().redo();
    EXPECT_EQ(style.fontColor, "#ff1f4e79");
}

TEST_F(TextItemTest, UndoingWhatWasTypedGivesBackTheTextItsBoxAndItsLinesAsTheyWere)
{
    // An empty text's stored box is not the size of its one empty line. A save measures the letters of each line.
    QObject::connect(&fixture.courseware(), &Courseware::aboutToSave, &fixture.scene(),
                     &PageGraphicsScene::beginToSave);
    for (const auto& [id, shown] :
         {std::pair{kTitle, "The water cycle"}, std::pair{kCaption, "The water cycle"}, std::pair{kEmpty, ""}}) {
        SCOPED_TRACE(id);
        const auto saved = [this] {
            fixture.courseware().beginToSave();
            return courseware_util::toEditorXml(fixture.courseware());
        };
        const auto lines = [this, id] {
            QList<double> heights;
            const QTextDocument& document = *edit(id).document();
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
                heights.append(block.blockFormat().lineHeight());
            return heights;
        };
        // Chosen first, as a double click does.
        text(id).setCurrentMode(1);
        const QString xml = saved();
        const QRectF box = text(id).rect();
        const QRect stored = fixture.element(id).rect();
        const QList<double> heights = lines();
        const QSizeF size = edit(id).document()->size();
        const int steps = fixture.stack().count();

        text(id).setCurrentMode(2);
        moveCursor(edit(id).document()->characterCount() - 1, id);
        QTest::keyClicks(&edit(id), "ab");
        QTest::keyClick(&edit(id), Qt::Key_Return);
        QTest::keyClicks(&edit(id), "c");
        text(id).setCurrentMode(0);
        ASSERT_GT(fixture.stack().count(), steps);
        EXPECT_EQ(plain(id), QString(shown) + "ab\nc");
        const QString typed = saved();

        while (fixture.stack().index() > steps)
            fixture.stack().undo();
        EXPECT_EQ(plain(id), shown);
        EXPECT_EQ(lines(), heights) << "each line stands as tall as before";
        EXPECT_EQ(edit(id).document()->size(), size);
        // The box fits its text to a fraction of a pixel, the element keeps whole pixels.
        EXPECT_EQ(text(id).rect().toRect(), box.toRect());
        EXPECT_EQ(fixture.element(id).rect(), stored);
        // The text's record too: the step keeps the format of the letters typed, which the record takes.
        EXPECT_EQ(saved(), xml);

        while (fixture.stack().canRedo())
            fixture.stack().redo();
        EXPECT_EQ(saved(), typed);
    }
}

TEST_F(TextItemTest, EachRunOfTypingIsOneStepAndUndoStopsWhereEditingBegan)
{
    text().setCurrentMode(2);
    EXPECT_TRUE(text().isInteractiveArea({10, 10}));
    moveCursor(0);
    QTest::keyClicks(&edit(), "abc");
    EXPECT_TRUE(stored().contains("abcHello")) << "the model follows every key";
    EXPECT_EQ(fixture.stack().count(), 0);

    // A click elsewhere in the text closes the first edit.
    QTest::mouseClick(edit().viewport(), Qt::LeftButton, {},
                      edit().cursorRect(edit().textCursor()).center() + QPoint(200, 0));
    QTest::keyClick(&edit(), Qt::Key_End);
    QTest::keyClicks(&edit(), "!");
    EXPECT_EQ(plain(), "abcHello world!");

    // Undo inside the box takes both back, and no further than where editing began.
    for (int i = 0; i < 4; ++i)
        pressUndo();
    EXPECT_EQ(plain(), "Hello world");
    EXPECT_EQ(fixture.stack().index(), 0);
    EXPECT_EQ(fixture.stack().count(), 2);
    QTest::keyClick(&edit(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(plain(), "abcHello world");
    text().setCurrentMode(0);
}

TEST_F(TextItemTest, LettersTypedAfterAnUndoTakeTheFormatOfTheTextAtTheCursor)
{
    // Neither text's stored style names the face or the size of its letters.
    for (const auto& [id, boxKey] : {std::pair{kBody, true}, std::pair{kBody, false}, std::pair{kTitle, true}}) {
        SCOPED_TRACE(testing::Message() << "text " << id << (boxKey ? ", the box's key" : ", the stack's undo"));
        text(id).setCurrentMode(1);
        text(id).setCurrentMode(2);
        QTest::keyClick(&edit(id), Qt::Key_End);
        const int end = edit(id).textCursor().position();
        QTest::keyClicks(&edit(id), "s");
        if (boxKey) {
            QTest::keyClick(&edit(id), Qt::Key_Z, Qt::ControlModifier);
        } else {
            // A selection closes the typing into a step, which the window's undo then takes back.
            QTest::keyClick(&edit(id), Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(&edit(id), Qt::Key_End);
            fixture.stack().undo();
        }
        ASSERT_EQ(edit(id).textCursor().position(), end);
        QTest::keyClicks(&edit(id), "x");

        QTextCursor cursor(edit(id).document());
        cursor.setPosition(end);
        const QFont neighbour = cursor.charFormat().font();
        cursor.setPosition(end + 1);
        ASSERT_EQ(cursor.document()->characterAt(end), QChar('x'));
        const QFont typed = cursor.charFormat().font();
        EXPECT_EQ(typed.family(), neighbour.family());
        EXPECT_EQ(typed.pixelSize(), neighbour.pixelSize());
        EXPECT_EQ(typed.weight(), neighbour.weight());
        text(id).setCurrentMode(0);
    }
}

TEST_F(TextItemTest, TypingAfterAnUndoIsKeptByTheRedoKey)
{
    // The typing becomes a step before anything is redone, and a new step leaves nothing to redo: the undone letters
    // never come back over the new ones.
    text().setCurrentMode(2);
    moveCursor(0);
    QTest::keyClicks(&edit(), "abc");
    pressUndo();
    ASSERT_EQ(plain(), "Hello world");
    EXPECT_TRUE(text().contentItem()->canRedo());
    QTest::keyClicks(&edit(), "x");
    EXPECT_FALSE(text().contentItem()->canRedo());
    QTest::keyClick(&edit(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(plain(), "xHello world");
    pressUndo();
    EXPECT_EQ(plain(), "Hello world");
    text().setCurrentMode(0);
}

TEST_F(TextItemTest, APartTextEffectFollowsItsLettersAndGoesWithThem)
{
    ASSERT_NE(effect(), nullptr);
    text().setCurrentMode(2);
    moveCursor(0);
    QTest::keyClicks(&edit(), "Oh ");
    EXPECT_EQ(effect()->startLetter(), 9);
    EXPECT_EQ(effect()->endLetter(), 14);
    text().setCurrentMode(0);

    // Deleting every letter of the effect removes it; undo brings text and effect back.
    text().setCurrentMode(2);
    selectRange(9, 14);
    QTest::keyClick(&edit(), Qt::Key_Delete);
    text().setCurrentMode(0);
    EXPECT_EQ(plain(), "Oh Hello ");
    EXPECT_EQ(effect(), nullptr);
    EXPECT_EQ(fixture.stack().count(), 2);
    fixture.stack().undo();
    EXPECT_TRUE(stored().contains("world")) << stored().toStdString();
    EXPECT_EQ(plain(), "Oh Hello world");
    ASSERT_NE(effect(), nullptr);
    EXPECT_EQ(effect()->startLetter(), 9);
}

TEST_F(TextItemTest, PastesInEachFormatAsOneStep)
{
    auto* data = new QMimeData;
    data->setHtml("<b style=\"font-size:40px; color:#ff0000\">Big</b>");
    data->setText("Big");
    QApplication::clipboard()->setMimeData(data);

    text(kEmpty).setCurrentMode(2);
    ASSERT_TRUE(text(kEmpty).contentItem()->paste(TextPasteOption::PasteNone));
    EXPECT_EQ(fixture.stack().count(), 1);
    text(kEmpty).setCurrentMode(0);
    EXPECT_EQ(plain(kEmpty), "Big");
    EXPECT_EQ(fixture.stack().count(), 1);
    QTextCursor cursor(edit(kEmpty).document());
    cursor.setPosition(1);
    const QTextCharFormat format = cursor.charFormat();
    EXPECT_EQ(format.font().pixelSize(), 24);
    EXPECT_EQ(format.foreground().color(), QColor(0x29, 0x29, 0x29));

    // Pasting onto a text that is not being edited replaces all of it.
    ASSERT_TRUE(text().contentItem()->paste(TextPasteOption::PasteSource));
    EXPECT_EQ(plain(), "Big");
    EXPECT_EQ(fixture.stack().count(), 2);
    fixture.stack().undo();
    EXPECT_EQ(plain(), "Hello world");
}

TEST_F(TextItemTest, APasteCommandGetsItsTextWithoutAStepOfTheItem)
{
    QApplication::clipboard()->setText("Pasted");
    text(kEmpty).pasteText(TextPasteOption::PasteTarget);
    EXPECT_EQ(plain(kEmpty), "Pasted");
    EXPECT_TRUE(stored(kEmpty).contains("Pasted"));
    EXPECT_EQ(fixture.stack().count(), 0);
}

TEST_F(TextItemTest, APasteCommandGivesTheFormatItAskedForAndLaterRedosTheSameElement)
{
    struct Case
    {
        TextPasteOption option;
        int pixelSize;
        QColor colour;
    };
    for (const Case& paste : {Case{TextPasteOption::PasteSource, 40, Qt::red},
                              Case{TextPasteOption::PasteNone, 24, QColor(0x29, 0x29, 0x29)}}) {
        auto* data = new QMimeData;
        data->setHtml("<span style=\"font-size:40px; color:#ff0000\">Big</span>");
        data->setText("Big");
        QApplication::clipboard()->setMimeData(data);
        const int steps = fixture.stack().count();
        auto* command = new undo_cmds::PasteTextCommand(fixture.layer(), paste.option);
        fixture.stack().push(command);
        EXPECT_EQ(fixture.stack().count(), steps + 1) << "the paste is one step in all";
        const Id id = command->elementId();
        ASSERT_NE(fixture.item(id), nullptr);
        EXPECT_EQ(plain(id), "Big");
        const QSize size = fixture.element(id).rect().size();
        for (int round = 0; round < 2; ++round) {
            fixture.stack().undo();
            EXPECT_EQ(fixture.item(id), nullptr);
            fixture.stack().redo();
            ASSERT_NE(fixture.item(id), nullptr);
            EXPECT_EQ(plain(id), "Big");
            EXPECT_EQ(fixture.element(id).rect().size(), size);
            QTextCursor cursor(edit(id).document());
            cursor.setPosition(2);
            EXPECT_EQ(cursor.charFormat().font().pixelSize(), paste.pixelSize) << int(paste.option);
            EXPECT_EQ(cursor.charFormat().foreground().color(), paste.colour) << int(paste.option);
        }
    }
}

// A paste in source format shows its paragraphs as the text will show once it is read again, and as the player plays
// it: bare paragraphs without Qt's gaps, and every line at the element's own line height, whatever the HTML says of it.
TEST_F(TextItemTest, APasteInSourceFormatShowsAsTheTextWillWhenItIsShownAgain)
{
    auto* data = new QMimeData;
    data->setHtml("<p>Evaporation</p><p style=\"line-height:200%\">Condensation</p><p>Precipitation</p>");
    QApplication::clipboard()->setMimeData(data);
    // The box, the text's size and each block's margins and line height.
    const auto shown = [this](Id id) {
        QStringList found{QString("box %1 x %2").arg(fixture.element(id).width()).arg(fixture.element(id).height())};
        const QSizeF size = edit(id).document()->size();
        found << QString("text %1 x %2").arg(size.width()).arg(size.height());
        for (QTextBlock block = edit(id).document()->begin(); block.isValid(); block = block.next()) {
            const QTextBlockFormat format = block.blockFormat();
            found << QString("margins %1 %2, line %3 of type %4")
                         .arg(format.topMargin())
                         .arg(format.bottomMargin())
                         .arg(format.lineHeight())
                         .arg(format.lineHeightType());
        }
        return found;
    };
    // Into a text being edited, and onto a text that is not, whose whole text the paste replaces.
    for (const auto& [id, editing] : {std::pair{kEmpty, true}, std::pair{kCaption, false}}) {
        SCOPED_TRACE(id);
        if (editing)
            text(id).setCurrentMode(2);
        ASSERT_TRUE(text(id).contentItem()->paste(TextPasteOption::PasteSource));
        const QStringList pasted = shown(id);
        text(id).setCurrentMode(0);
        ASSERT_EQ(plain(id), "Evaporation\nCondensation\nPrecipitation");
        text(id).contentItem()->updateFromElement();
        EXPECT_EQ(pasted, shown(id));
    }
}

TEST_F(TextItemTest, AnotherOptionFromThePasteMenuReplacesExactlyWhatTheKeyPasted)
{
    QGraphicsView view(&fixture.scene());
    auto* data = new QMimeData;
    data->setHtml("<span style=\"font-size:40px; color:#ff0000\">Big</span>");
    data->setText("Big");
    QApplication::clipboard()->setMimeData(data);

    text().setCurrentMode(2);
    moveCursor(6);
    QTest::keyClick(&edit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(plain(), "Hello Bigworld");
    EXPECT_EQ(fixture.stack().count(), 1);
    auto* menu = view.findChild<PasteMenu*>();
    ASSERT_NE(menu, nullptr) << "a key paste offers the other formats";
    QTextCursor cursor(edit().document());
    cursor.setPosition(8);
    EXPECT_EQ(cursor.charFormat().font().pixelSize(), 24) << "a key paste takes the text's own format";

    emit menu->pasteTriggered(TextPasteOption::PasteSource);
    EXPECT_EQ(plain(), "Hello Bigworld");
    cursor.setPosition(8);
    EXPECT_EQ(cursor.charFormat().font().pixelSize(), 40);
    EXPECT_EQ(fixture.stack().count(), 3) << "taking the first paste away and pasting again are two steps";
    text().setCurrentMode(0);
    for (int i = 0; i < 3; ++i)
        fixture.stack().undo();
    EXPECT_EQ(plain(), "Hello world");
}

TEST_F(TextItemTest, CutIsOneStepAndNeitherCutNorCopyCarriesTheEffectMarks)
{
    text().setCurrentMode(2);
    selectRange(4, 9);
    ASSERT_TRUE(edit().textCursor().selection().toHtml().contains("background-color"))
        << "the effect's letters are marked in the box";
    text().contentItem()->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "o wor");
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->html().contains("background-color"));

    selectRange(0, 6);
    text().contentItem()->cut();
    EXPECT_EQ(plain(), "world");
    EXPECT_EQ(QApplication::clipboard()->text(), "Hello ");
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->html().contains("background-color"));
    EXPECT_FALSE(stored().contains("background-color"));
    EXPECT_EQ(fixture.stack().count(), 1);
    text().setCurrentMode(0);
    fixture.stack().undo();
    EXPECT_EQ(plain(), "Hello world");
}

TEST_F(TextItemTest, FormatsTheSelectionWhileEditingAndTheWholeTextOtherwise)
{
    auto& model = static_cast<ztc::ElementText&>(*fixture.element(kText).model());
    const auto boldAt = [&](int position) {
        QTextCursor cursor(edit().document());
        cursor.setPosition(position);
        return cursor.charFormat().fontWeight() > QFont::Normal;
    };
    text().setCurrentMode(2);
    selectRange(0, 5);
    model.GetProperty<ztc::PropertyText>()->bold = true;
    fixture.element(kText).notifyChanged(element_change::TextBold);
    EXPECT_TRUE(boldAt(3));
    EXPECT_FALSE(boldAt(8));
    EXPECT_TRUE(stored().contains("font-weight:600")) << "the model follows at once";
    text().setCurrentMode(0);

    model.GetProperty<ztc::PropertyText>()->bold = false;
    fixture.element(kText).notifyChanged(element_change::TextBold);
    EXPECT_FALSE(boldAt(3));
    EXPECT_FALSE(boldAt(8));
}

TEST_F(TextItemTest, AnAppliedTextStyleChangesTheTextWithoutAStepOfItsOwn)
{
    auto& model = static_cast<ztc::ElementText&>(*fixture.element(kText).model());
    model.GetProperty<ztc::PropertyText>()->fontSize = 40;
    fixture.element(kText).notifyChanged(element_change::TextStyleApplied);
    EXPECT_EQ(fixture.stack().count(), 0);
    QTextCursor cursor(edit().document());
    cursor.setPosition(2);
    EXPECT_EQ(cursor.charFormat().font().pixelSize(), 40);
    EXPECT_TRUE(stored().contains("40px"));
}

TEST_F(TextItemTest, SavingStoresTheLettersOfEachLine)
{
    text().beginToSave();
    EXPECT_EQ(static_cast<ztc::ElementText&>(*fixture.element(kText).model()).GetLineLetters(), "11");
}

TEST_F(TextItemTest, UndoOfTypingGivesBackTheLettersOfEachLineAlsoWhereThePageIsNoLongerShown)
{
    // The player places part-text effects by the letters of each line, which a save measures on the shown text. Typing
    // that wraps the caption to a second line is saved, the page leaves the canvas (another page is shown, a panel's
    // tab is closed), and the typing is undone there: the lesson is saved as it was before the typing.
    QObject::connect(&fixture.courseware(), &Courseware::aboutToSave, &fixture.scene(),
                     &PageGraphicsScene::beginToSave);
    const auto saved = [this] {
        fixture.courseware().beginToSave();
        return courseware_util::toEditorXml(fixture.courseware());
    };
    const auto letters = [this] {
        return static_cast<ztc::ElementText&>(*fixture.element(kCaption).model()).GetLineLetters();
    };
    // Chosen first, as a double click does: that alone brings the element's text record in line with the text.
    text(kCaption).setCurrentMode(1);
    const QString before = saved();
    ASSERT_EQ(letters(), "15");

    text(kCaption).setCurrentMode(2);
    moveCursor(15, kCaption);
    QTest::keyClicks(&edit(kCaption), " and the rain");
    text(kCaption).setCurrentMode(0);
    ASSERT_EQ(fixture.stack().count(), 1);
    const QString typed = saved();
    const std::string typedLetters = letters();
    ASSERT_NE(typedLetters, "15") << "the typing wrapped the text";

    fixture.scene().setPage(nullptr);
    fixture.stack().undo();
    EXPECT_EQ(letters(), "15");
    EXPECT_EQ(saved(), before);
    fixture.stack().redo();
    EXPECT_EQ(letters(), typedLetters);
    EXPECT_EQ(saved(), typed);
}

TEST_F(TextItemTest, UndoOfTypingInATextWhoseLettersWereNeverMeasuredLeavesThemUnmeasured)
{
    // A lesson's texts have no letters until a save measures them: the undo gives the text back as it was stored, also
    // away from the canvas, and the redo the letters of the typed text.
    const auto letters = [this] {
        return static_cast<ztc::ElementText&>(*fixture.element(kTitle).model()).GetLineLetters();
    };
    ASSERT_EQ(letters(), "");
    text(kTitle).setCurrentMode(1);
    text(kTitle).setCurrentMode(2);
    moveCursor(15, kTitle);
    QTest::keyClicks(&edit(kTitle), " and the rain");
    text(kTitle).setCurrentMode(0);
    ASSERT_EQ(fixture.stack().count(), 1);
    const std::string typedLetters = letters();
    ASSERT_NE(typedLetters, "") << "the typing step measures the typed text";
    ASSERT_NE(typedLetters, "15") << "the typing wrapped the text";

    fixture.scene().setPage(nullptr);
    fixture.stack().undo();
    EXPECT_EQ(letters(), "");
    fixture.stack().redo();
    EXPECT_EQ(letters(), typedLetters);
}

TEST_F(TextItemTest, AnEffectWhoseLettersAreCutAwayWithMoreGoesInTheSameStep)
{
    text().setCurrentMode(2);
    selectRange(5, 11);
    QTest::keyClick(&edit(), Qt::Key_Backspace);
    text().setCurrentMode(0);
    EXPECT_EQ(plain(), "Hello");
    EXPECT_EQ(effect(), nullptr);
    ASSERT_EQ(fixture.stack().count(), 1);
    fixture.stack().undo();
    ASSERT_NE(effect(), nullptr);
    EXPECT_EQ(effect()->startLetter(), 6);
    EXPECT_EQ(effect()->endLetter(), 11);
    fixture.stack().redo();
    EXPECT_EQ(effect(), nullptr);
}

TEST(TextArea, AScrollBarOnlyWhenTheTextOverflowsItsBox)
{
    constexpr Id kArea = 103;
    SceneFixture fixture(
        oneText(kArea, {100, 100, 560, 300},
                "<html><body><p style=\"margin-top:0px; margin-bottom:0px; line-height:130%;\">"
                "<span style=\"font-size:60px; font-weight:700;\">The water cycle</span></p></body></html>"));
    auto& item = fixture.itemAs<ElementTextItem>(kArea);
    QTextEdit& edit = *item.edit();
    const int textHeight = qCeil(edit.document()->size().height());
    // The whole box is the text's: no frame takes a line of it. Nor does the room below the last line, which the line
    // height and the margin leave, make a text scroll whose letters end inside the box.
    for (const int height : {textHeight, textHeight + 20, textHeight - 10}) {
        fixture.element(kArea).setHeight(height);
        EXPECT_EQ(edit.viewport()->height(), height);
        EXPECT_EQ(edit.verticalScrollBar()->maximum(), 0) << height;
        EXPECT_FALSE(edit.verticalScrollBar()->isVisible()) << height;
    }
    fixture.element(kArea).setHeight(textHeight / 2);
    EXPECT_GT(edit.verticalScrollBar()->maximum(), 0) << "a text area scrolls what it cannot show";
}

// Paragraphs in bare tags, as lessons made elsewhere store them, name no margin: they stand as close as the player
// shows them, also where an undo brings their text back, and the stored text stays as it was.
TEST(BareParagraphs, StandWithoutGapsAlsoWhenAnUndoBringsThemBack)
{
    constexpr Id kBare = 105;
    const std::string bare = "<p>Evaporation</p><p>Condensation</p>";
    SceneFixture fixture(oneText(kBare, {100, 100, 400, 200}, bare));
    auto& item = fixture.itemAs<ElementTextItem>(kBare);
    QTextEdit& edit = *item.edit();
    const auto margins = [&edit] {
        QList<double> found;
        for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
            found << block.blockFormat().topMargin() << block.blockFormat().bottomMargin();
        return found;
    };
    const QList<double> none{0, 0, 0, 0};
    EXPECT_EQ(margins(), none);
    const QSizeF size = edit.document()->size();

    item.setCurrentMode(2);
    QTextCursor end = edit.textCursor();
    end.movePosition(QTextCursor::End);
    edit.setTextCursor(end);
    QTest::keyClicks(&edit, "s");
    item.setCurrentMode(0);
    ASSERT_EQ(fixture.stack().count(), 1);
    fixture.stack().undo();
    EXPECT_EQ(item.toPlainText(), "Evaporation\nCondensation");
    EXPECT_EQ(margins(), none);
    EXPECT_EQ(edit.document()->size(), size);
    EXPECT_EQ(static_cast<ztc::ElementText&>(*fixture.element(kBare).model()).GetContent(), bare);
}

// The boxes of texts split and merged on the canvas are as tall as the lines that it shows in them, each line at the
// element's own line height, whatever line heights the HTML of a line brought; each split line starts 10 below the
// text of the one above.
TEST(SplitAndMergedTexts, GetBoxesAsTallAsTheirLinesOnTheCanvas)
{
    constexpr Id kTyped = 105;
    SceneFixture fixture{[](ztc::Courseware&, ztc::Page& page) {
        auto& text = builder::Add<ztc::ElementText>(page, kTyped);
        place(text, 440, 335, 400, 52);
        text.SetFontSize(24);
    }};
    auto& typed = fixture.itemAs<ElementTextItem>(kTyped);
    typed.setCurrentMode(2);
    for (const char* line : {"Evaporation", "Condensation", "Precipitation"}) {
        if (typed.edit()->document()->characterCount() > 1)
            QTest::keyClick(typed.edit(), Qt::Key_Return);
        QTest::keyClicks(typed.edit(), line);
    }
    typed.setCurrentMode(0);
    ASSERT_EQ(typed.toPlainText(), "Evaporation\nCondensation\nPrecipitation");

    // The box's top and height, and the height of the text that the canvas shows in it, margins included.
    const auto shown = [&fixture](Id id) {
        auto& item = fixture.itemAs<ElementTextItem>(id);
        const QRect box = fixture.element(id).rect();
        return QList<int>{box.top(), box.height(), static_cast<int>(item.edit()->document()->size().height())};
    };
    const std::string html = static_cast<ztc::ElementText&>(*fixture.element(kTyped).model()).GetContent();
    auto* split = new undo_cmds::TextSplitCommand(
        fixture.layer(), {{&fixture.element(kTyped), text_util::lineHtmls(QString::fromStdString(html))}});
    fixture.stack().push(split);
    const QList<ztc::ElementText*> lines = split->splitedElements(kTyped);
    ASSERT_EQ(lines.size(), 3);
    QList<Element*> parts;
    int top = 335;
    for (const ztc::ElementText* line : lines) {
        SCOPED_TRACE(line->GetId());
        const QList<int> found = shown(line->GetId());
        EXPECT_EQ(found[0], top);
        EXPECT_EQ(found[1], found[2]);
        top += found[1] - 6;
        parts.append(&fixture.element(line->GetId()));
    }

    fixture.stack().push(new undo_cmds::TextMergeCommand(fixture.layer(), parts));
    const QList<Element*> merged = fixture.layer().elementManager()->elements();
    ASSERT_EQ(merged.size(), 1);
    ASSERT_EQ(fixture.itemAs<ElementTextItem>(merged.first()->id()).toPlainText(),
              "Evaporation\nCondensation\nPrecipitation");
    const QList<int> found = shown(merged.first()->id());
    EXPECT_EQ(found[1], found[2]);
}

TEST(NewText, TypingIntoANewTextKeepsItsColour)
{
    constexpr Id kNew = 105;
    SceneFixture fixture{[](ztc::Courseware&, ztc::Page& page) {
        auto& text = builder::Add<ztc::ElementText>(page, kNew);
        place(text, 100, 100, 400, 52);
        text.SetFontColor("#333333");
    }};
    auto& item = fixture.itemAs<ElementTextItem>(kNew);
    const auto colour = [&] {
        return QColor(
            QString::fromStdString(static_cast<ztc::ElementText&>(*fixture.element(kNew).model()).GetFontColor()));
    };
    item.setCurrentMode(2);
    QTest::keyClick(item.edit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(item.edit(), "Sun");
    item.setCurrentMode(0);
    EXPECT_EQ(item.toPlainText(), "Sun");
    EXPECT_EQ(colour(), QColor(0x33, 0x33, 0x33)) << "typing gives no colour of its own";
}

// Texts as lessons store them: as the editor wrote them with a relative line height, as the sample's explanation
// keeps one under an element's line height of its own, and in bare tags with none. The canvas shows each at fixed line
// heights and writes HTML of its own for it.
TEST(StoredText, KeepsItsHtmlWhereAnEditLeavesItsLettersAndItsRelativeLineHeightsWhereNot)
{
    constexpr Id kStored = 106;
    const struct
    {
        const char* name;
        const char* html;
        int lineHeight;
    } cases[] = {
        {"title", kTitleHtml, 130},
        {"explanation", kExplanationHtml, 100},
        {"bare", kHelloHtml, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture fixture(oneText(kStored, {100, 100, 560, 260}, c.html, true, c.lineHeight));
        auto& item = fixture.itemAs<ElementTextItem>(kStored);
        QTextEdit& edit = *item.edit();
        const auto stored = [&] {
            return QString::fromStdString(
                static_cast<ztc::ElementText&>(*fixture.element(kStored).model()).GetContent());
        };
        // As the element reads it: without line breaks between the tags.
        const QString original = stored();
        const auto typeAtEnd = [&](const std::function<void()>& keys) {
            item.setCurrentMode(1);
            item.setCurrentMode(2);
            // A letter chosen first, as a double click chooses a word: the panels show its format.
            edit.moveCursor(QTextCursor::End);
            edit.moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
            edit.moveCursor(QTextCursor::End);
            keys();
            item.setCurrentMode(1);
            item.setCurrentMode(0);
        };

        typeAtEnd([&] {
            QTest::keyClicks(&edit, "z");
            QTest::keyClick(&edit, Qt::Key_Backspace);
        });
        EXPECT_EQ(stored(), original);
        EXPECT_EQ(fixture.stack().count(), 0);
        EXPECT_FALSE(fixture.courseware().isModified());

        typeAtEnd([&] { QTest::keyClicks(&edit, "z"); });
        ASSERT_EQ(fixture.stack().count(), 1);
        EXPECT_TRUE(item.toPlainText().endsWith('z'));
        const QString typed = stored();
        EXPECT_EQ(typed.count(QStringLiteral("line-height:130%;")), QString(c.html).count("line-height:130%;"))
            << typed.toStdString();
        const bool relative = QString(c.html).contains("line-height:130%;");
        EXPECT_FALSE(relative && typed.contains(QStringLiteral("-qt-line-height-type: fixed"))) << typed.toStdString();
        const double shownHeight = edit.document()->firstBlock().blockFormat().lineHeight();
        EXPECT_EQ(edit.document()->firstBlock().blockFormat().lineHeightType(), QTextBlockFormat::FixedHeight)
            << "the canvas shows every line at the element's line height";
        fixture.stack().undo();
        EXPECT_EQ(stored(), original);
        fixture.stack().redo();
        EXPECT_EQ(stored(), typed);
        EXPECT_EQ(edit.document()->firstBlock().blockFormat().lineHeight(), shownHeight);

        // A new line height of the element: a relative one of a block takes it.
        static_cast<ztc::ElementText&>(*fixture.element(kStored).model()).SetLineHeight(150);
        fixture.element(kStored).notifyChanged(element_change::TextLineHeight);
        EXPECT_GT(edit.document()->firstBlock().blockFormat().lineHeight(), shownHeight);
        EXPECT_EQ(stored().count(QStringLiteral("line-height:150%;")), QString(c.html).count("line-height:130%;"))
            << stored().toStdString();
    }
}

// A text taller than its box, as lessons store some, scrolls to the caret while it is edited, and shows from its top
// again once the edit ends, as when it is shown anew and as the player shows it.
TEST(StoredText, ShowsFromItsTopAgainOnceAnEditEnds)
{
    constexpr Id kTall = 107;
    for (const bool area : {false, true}) {
        SCOPED_TRACE(area);
        SceneFixture fixture(oneText(kTall, {100, 100, 460, 80}, kExplanationHtml, area));
        auto& item = fixture.itemAs<ElementTextItem>(kTall);
        QTextEdit& edit = *item.edit();
        ASSERT_GT(edit.document()->size().height(), 80);
        ASSERT_EQ(edit.verticalScrollBar()->value(), 0);
        item.setCurrentMode(1);
        item.setCurrentMode(2);
        edit.moveCursor(QTextCursor::End);
        ASSERT_GT(edit.verticalScrollBar()->value(), 0) << "the edit follows the caret";
        item.setCurrentMode(1);
        EXPECT_EQ(edit.verticalScrollBar()->value(), 0);
        item.setCurrentMode(0);
        EXPECT_EQ(edit.verticalScrollBar()->value(), 0);
    }
}

// Lessons made elsewhere keep a text's bold or italic in its element alone, with HTML that names no font. The canvas
// shows those letters in the element's weight and slant, also once the text is split and merged again; HTML that Qt
// wrote names its letters' font, and they stay as it names them.
TEST(LettersThatNameNoFont, AreShownInTheWeightAndSlantOfTheirElementAlsoSplitAndMerged)
{
    static constexpr Id kBare = 105;
    static constexpr Id kQt = 106;
    SceneFixture fixture{[](ztc::Courseware&, ztc::Page& page) {
        for (const auto& [id, html] :
             {std::pair{kBare, "<p>Clouds</p><p>Rain</p>"}, std::pair{kQt, kExplanationHtml}}) {
            auto& text = builder::Add<ztc::ElementText>(page, id);
            place(text, 100, id == kBare ? 100 : 400, 400, 150);
            text.SetContent(html);
            text.SetFontSize(36);
            text.SetBold(true);
            text.SetItalic(true);
        }
    }};
    // The weight and slant of the text's letters as the canvas shows them: "bi" where bold and italic.
    const auto shown = [&fixture](Id id) {
        const QTextDocument& document = *fixture.itemAs<ElementTextItem>(id).edit()->document();
        QString letters;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QFont font = it.fragment().charFormat().font();
                letters += QString(font.bold() ? "b" : "-") + (font.italic() ? "i" : "-") + " ";
            }
        }
        return letters.trimmed();
    };
    EXPECT_EQ(shown(kBare), "bi bi");
    EXPECT_EQ(shown(kQt), "--") << "Qt's HTML names its letters regular";

    const std::string html = static_cast<ztc::ElementText&>(*fixture.element(kBare).model()).GetContent();
    auto* split = new undo_cmds::TextSplitCommand(
        fixture.layer(), {{&fixture.element(kBare), text_util::lineHtmls(QString::fromStdString(html))}});
    fixture.stack().push(split);
    QList<Element*> parts;
    for (const ztc::ElementText* line : split->splitedElements(kBare)) {
        EXPECT_EQ(shown(line->GetId()), "bi") << line->GetContent();
        parts.append(&fixture.element(line->GetId()));
    }
    ASSERT_EQ(parts.size(), 2);
    fixture.stack().push(new undo_cmds::TextMergeCommand(fixture.layer(), parts));
    const QList<Element*> left = fixture.layer().elementManager()->elements();
    ASSERT_EQ(left.size(), 2);
    const Element* merged = left.first()->id() == kQt ? left.last() : left.first();
    ASSERT_EQ(fixture.itemAs<ElementTextItem>(merged->id()).toPlainText(), "Clouds\nRain");
    EXPECT_EQ(shown(merged->id()), "bi bi");
    EXPECT_EQ(fixture.itemAs<ElementTextItem>(merged->id())
                  .edit()
                  ->document()
                  ->begin()
                  .begin()
                  .fragment()
                  .charFormat()
                  .font()
                  .pixelSize(),
              36);
}

namespace {

/// Whether the stored HTML of any text of the layer says that its letters are spaced.
QStringList textsSayingSpacing(SceneFixture& fixture)
{
    QStringList found;
    for (const Element* element : fixture.layer().elementManager()->elements()) {
        const auto* text = element->model()->As<ztc::ElementText>();
        const QString html = text ? QString::fromStdString(text->GetContent()) : QString();
        if (html.contains(QLatin1String("letter-spacing")))
            found << html;
    }
    return found;
}

} // namespace

// Letters typed into a new box take a format made from the element's whole font, which names the font's unset letter
// spacing. No text that the canvas stores says that it spaces letters that it draws unspaced, whichever way its format
// came: typed, restyled, pasted, split or merged.
TEST(NewText, StoresNoLetterSpacingThatItsLettersAreNotDrawnWith)
{
    SceneFixture fixture;
    ElementManager& elements = *fixture.layer().elementManager();
    Element* typed = elements.addElement(QStringLiteral("text"), 0, QPoint(100, 100));
    ASSERT_TRUE(typed);
    auto& item = fixture.itemAs<ElementTextItem>(typed->id());
    item.setCurrentMode(2);
    QTest::keyClicks(item.edit(), "Sun");
    QTest::keyClick(item.edit(), Qt::Key_Return);
    QTest::keyClicks(item.edit(), "warms");
    item.setCurrentMode(0);
    ASSERT_EQ(item.toPlainText(), "Sun\nwarms");
    EXPECT_EQ(textsSayingSpacing(fixture), QStringList()) << "typed";

    auto& model = static_cast<ztc::ElementText&>(*typed->model());
    model.SetFontSize(40);
    typed->notifyChanged(element_change::TextFontSize);
    model.SetFontFamily("DejaVu Serif");
    typed->notifyChanged(element_change::TextFontFamily);
    EXPECT_EQ(textsSayingSpacing(fixture), QStringList()) << "a new size and family";

    auto* data = new QMimeData;
    data->setHtml("<p>Rain <b>falls</b></p>");
    data->setText("Rain falls");
    QApplication::clipboard()->setMimeData(data);
    for (const TextPasteOption option : {TextPasteOption::PasteSource, TextPasteOption::PasteNone}) {
        Element* target = elements.addElement(QStringLiteral("text"), 0, QPoint(100, 400));
        ASSERT_TRUE(target);
        fixture.itemAs<ElementTextItem>(target->id()).setCurrentMode(2);
        ASSERT_TRUE(fixture.itemAs<ElementTextItem>(target->id()).contentItem()->paste(option));
        fixture.itemAs<ElementTextItem>(target->id()).setCurrentMode(0);
        fixture.stack().push(new undo_cmds::PasteTextCommand(fixture.layer(), option));
    }
    EXPECT_EQ(textsSayingSpacing(fixture), QStringList()) << "pasted";

    const Id whole = typed->id();
    auto* split = new undo_cmds::TextSplitCommand(
        fixture.layer(), {{typed, text_util::lineHtmls(QString::fromStdString(model.GetContent()))}});
    fixture.stack().push(split);
    const QList<ztc::ElementText*> lines = split->splitedElements(whole);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(textsSayingSpacing(fixture), QStringList()) << "split";

    fixture.stack().push(new undo_cmds::TextMergeCommand(
        fixture.layer(), {&fixture.element(lines[0]->GetId()), &fixture.element(lines[1]->GetId())}));
    EXPECT_EQ(textsSayingSpacing(fixture), QStringList()) << "merged";
}

// Texts stored before wrote the unset spacing of such letters as "-1em", which Qt reads as no spacing: they read and
// show as the same text without it, and are stored without it.
TEST(StoredText, ThatSaidItsLettersWereSpacedByMinusOneEmIsShownAndStoredUnspaced)
{
    constexpr Id kStored = 106;
    const QString unspaced = QString::fromUtf8(kExplanationHtml);
    QString before = unspaced;
    before.replace(QStringLiteral("color:#333333;\">High"),
                   QStringLiteral("color:#333333; letter-spacing:-1em;\">High"));
    ASSERT_NE(before, unspaced);
    SceneFixture was(oneText(kStored, {100, 100, 560, 260}, before.toStdString()));
    SceneFixture now(oneText(kStored, {100, 100, 560, 260}, unspaced.toStdString()));
    EXPECT_EQ(textsSayingSpacing(was), QStringList());
    EXPECT_EQ(was.render(), now.render());
    EXPECT_EQ(QString::fromStdString(static_cast<ztc::ElementText&>(*was.element(kStored).model()).GetContent()),
              QString::fromStdString(static_cast<ztc::ElementText&>(*now.element(kStored).model()).GetContent()));
}

// A new text's box is as tall as the canvas shows its lines, also in a family that the package cuts down, whose
// letters the canvas lays out unkerned as learners get them: kerned, a row of pairs that the canvas wraps would fit.
TEST(NewText, IsAsTallAsTheCanvasShowsItsLinesAlsoInAFamilyThePackageCutsDown)
{
    ztcb::text_util::setCutDownFamily([](const QString& family) { return family == QLatin1String("DejaVu Sans"); });
    const auto restore = qScopeGuard([] { ztcb::text_util::setCutDownFamily({}); });
    SceneFixture fixture;
    ElementManager& elements = *fixture.layer().elementManager();
    for (const char* family : {"DejaVu Sans", "DejaVu Serif"}) {
        for (int size = 20; size <= 60; size += 2) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 px").arg(QLatin1String(family)).arg(size).toStdString());
            const QString html =
                QStringLiteral(
                    "<p><span style=\"font-family:'%1'; font-size:%2px\">AVAVAVAVAVAVAVAVAVAVAVAV To</span></p>")
                    .arg(QLatin1String(family))
                    .arg(size);
            Element* text = elements.addTextElement(html, 0);
            ASSERT_TRUE(text);
            auto& item = fixture.itemAs<ElementTextItem>(text->id());
            EXPECT_EQ(text->rect().height(), qRound(item.edit()->document()->size().height()));
        }
    }
}

// A text whose box follows it in both ways is as wide as the canvas lays out its rows, also in a family that the
// package cuts down, whose letters the canvas lays out unkerned: a box a fraction narrower wraps a row's last letter.
TEST(GrowingText, IsAsWideAsTheCanvasLaysOutItsRowsAlsoInAFamilyThePackageCutsDown)
{
    ztcb::text_util::setCutDownFamily([](const QString& family) { return family == QLatin1String("DejaVu Sans"); });
    const auto restore = qScopeGuard([] { ztcb::text_util::setCutDownFamily({}); });
    constexpr Id kGrowing = 108;
    for (const char* family : {"DejaVu Sans", "DejaVu Serif"}) {
        SCOPED_TRACE(family);
        const std::string html =
            QStringLiteral("<p><span style=\"font-family:'%1'; font-size:36px\">AVAVAV To</span></p><p><span "
                           "style=\"font-family:'%1'; font-size:36px\">We Te</span></p>")
                .arg(QLatin1String(family))
                .toStdString();
        SceneFixture fixture([&html](ztc::Courseware&, ztc::Page& page) {
            auto& text = builder::Add<ztc::ElementText>(page, kGrowing);
            place(text, 100, 100, 280, 60);
            text.SetContent(html);
        });
        // As the text panel sets it, for the session: lessons do not store it.
        static_cast<ztc::ElementText&>(*fixture.element(kGrowing).model())
            .SetTextAdjust(ztc::TextAdjust::WidthAndHeight);
        fixture.element(kGrowing).notifyChanged(element_change::TextAdjust, ztc::PropertyType::Text, nullptr);
        auto& item = fixture.itemAs<ElementTextItem>(kGrowing);
        item.setCurrentMode(1);
        item.setCurrentMode(2);
        item.edit()->moveCursor(QTextCursor::End);
        QTest::keyClicks(item.edit(), "a");
        item.setCurrentMode(1);
        item.setCurrentMode(0);
        const QTextDocument& shown = *item.edit()->document();
        ASSERT_EQ(shown.toPlainText(), "AVAVAV To\nWe Tea");
        for (QTextBlock block = shown.begin(); block.isValid(); block = block.next())
            EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
        EXPECT_EQ(fixture.element(kGrowing).height(), qRound(shown.size().height()));
    }
}
