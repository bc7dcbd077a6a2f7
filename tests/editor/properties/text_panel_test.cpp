/*
 * Drives the text properties panel through its own widgets, as a user would, and checks what each
 * edit leaves in the element's text record, in its HTML and on the undo stack. The fixture adds
 * elements to a test page, finds the panel's parts by object name and rewrites a text's HTML when
 * a change is announced, so that both the record and the letters move with an edit. Most tests
 * follow one path: set up records directly, select, take a snapshot with xml(), edit, then compare
 * snapshots across undo and redo. Setup writes go around the undo stack, so step counts cover the
 * edits made through the panel.
 */
#include "editor/document/courseware/style_library.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/elements/table_element.h"
#include "editor/document/elements/text_element.h"
#include "editor/document/elements/text_util.h"
#include "editor/properties/text/property_text_widget.h"
#include "editor/properties/text/text_style_list_view_item.h"
#include "editor/properties/text/text_style_list_widget.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/undo/elements/change_element_text_command.h"
#include "editor/web/transport.h"
#include "editor/widgets/color/color_fill_frame.h"
#include "editor/widgets/color/color_widget.h"
#include "editor/widgets/fonts/font_combo_box.h"
#include "editor/widgets/fonts/font_item.h"
#include "editor/widgets/fonts/font_series_combo_box.h"
#include "editor/widgets/fonts/font_series_item.h"
#include "model/elements/element_table.h"
#include "model/elements/element_text.h"
#include "model/elements/table_item.h"
#include "model/libraries/text_style.h"
#include "model/properties/property_text.h"
#include "tests/editor/properties/panel_page.h"
#include "tests/editor/services/font_catalogue.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using properties_test::PanelPage;

// Hands out the element's live record, so a test can both read it and write a starting state
// through it, without an undo step or a change signal. The pointer is not checked: the element
// must have a text property, as texts and tables here do.
ztc::PropertyText& styleOf(const Element* element)
{
    return *static_cast<ztc::PropertyText*>(element->model()->GetPropertyByType(ztc::PropertyType::Text));
}

// Fits text elements only, since the cast result is used unchecked; for a table use styleOf().
QString htmlOf(const Element* element)
{
    return QString::fromStdString(element->model()->As<ztc::ElementText>()->GetContent());
}

/// As the canvas's text item answers a panel: it writes the text's style into its HTML at once.
QString styledHtml(const ztc::PropertyText& style, const QString& words)
{
    // In "%5%" the second percent sign is literal: a stored line height of 125 comes out as
    // "line-height:125%". The words go in last, so a percent sequence inside them can't be taken
    // for a marker.
    return QStringLiteral("<p style=\"font-family:'%1'; font-size:%2px; font-weight:%3; color:%4; line-height:%5%\">"
                          "%6</p>")
        .arg(QString::fromStdString(style.fontFamily))
        .arg(style.fontSize)
        .arg(style.bold ? 700 : 400)
        .arg(QString::fromStdString(style.fontColor))
        .arg(style.lineHeight)
        .arg(words);
}

struct TextPanel : PanelPage
{
    // Plays the canvas's part: when a text's style changes, its HTML is rewritten from the record.
    // Without this the HTML would keep its old format, and checks such as "font-size:30px" after
    // an edit could not hold.
    TextPanel()
    {
        QObject::connect(
            layer->elementManager(), &ElementManager::elementChanged, &host,
            [](Element* element, int kind, int type, const QVariant&, void*) {
                // The range test relies on the enumerators from TextFontColor to TextAlignment
                // standing together in that order; a new kind placed between them is treated as a
                // rewrite too. TextScript and TextStyleApplied are tested by name as well.
                const bool rewrites = (kind >= element_change::TextFontColor && kind <= element_change::TextAlignment)
                                      || kind == element_change::TextScript || kind == element_change::TextStyleApplied;
                // Tables also announce text changes, but they have no ElementText to write to, so
                // they must be turned away before the cast below.
                if (!rewrites || type != static_cast<int>(ztc::PropertyType::Text) || !element->isType("text"))
                    return;
                // The whole content is replaced by "Words", so the former words and inline formats
                // are gone after an edit. Tests use this to tell whether a text was told of a
                // change.
                element->model()->As<ztc::ElementText>()->SetContent(
                    styledHtml(styleOf(element), QStringLiteral("Words")).toStdString());
            });
    }
    // The HTML goes straight into the model, while the record keeps the values a new text starts
    // with, among them size 24 and colour #333333. Record and letters may therefore disagree until
    // an edit rewrites the HTML.
    Element* text(const QPoint& pos = {0, 0}, const QString& html = QStringLiteral("<p>Words</p>"))
    {
        Element* element = add("text", pos);
        element->model()->As<ztc::ElementText>()->SetContent(html.toStdString());
        return element;
    }
    // Looks the panel up afresh on each call, so a test need not hold a reference across a change
    // of selection.
    PropertyTextWidget& panel()
    {
        auto* found = host.elementFormatPanel()->findChild<PropertyTextWidget*>();
        EXPECT_TRUE(found);
        return *found;
    }
    // Both the object name and the widget type must match. The name is printed on failure, as many
    // parts share one type.
    template <typename Widget>
    Widget& part(const char* name)
    {
        auto* found = panel().findChild<Widget*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return *found;
    }
    /// Opens the box's list and clicks the first row that `matches`, as the user does.
    template <typename Box, typename Matches>
    void chooseRow(const char* name, Matches matches)
    {
        auto& box = part<Box>(name);
        box.showPopup();
        for (auto* row : box.items()) {
            if (matches(*row)) {
                // The loop ends with this click, so no row is touched after the choice has been
                // handled, when the list may have closed.
                QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(4, 4));
                return;
            }
        }
        ADD_FAILURE() << "no such row in " << name;
    }
    // Matches the name of a series, such as "Velbor Serif", whereas chooseFont() matches the
    // family of one weight within it, such as "Velbor Serif Italic".
    void chooseSeries(const QString& name)
    {
        chooseRow<FontSeriesComboBox>("language_font_combo",
                                      [&](const FontSeriesItem& row) { return row.series()->name == name; });
    }
    void chooseFont(const QString& family)
    {
        chooseRow<FontComboBox>("font_combo", [&](const FontItem& row) { return row.font()->family == family; });
    }
    void chooseColour(const QString& colour)
    {
        // The colour popup is looked for only after this click, which is what brings it up.
        part<ColorFillFrame>("fill_color").findChild<QPushButton*>()->click();
        auto* popup = panel().findChild<ColorWidget*>();
        ASSERT_TRUE(popup);
        popup->setSelectColor(colour);
        // Setting the colour and announcing the choice are separate acts; the signal stands for
        // the user's pick.
        emit popup->selectColor();
    }
    void typeInto(const char* combo, const QString& typed)
    {
        QLineEdit* edit = part<QComboBox>(combo).lineEdit();
        // With the old text selected, the typed keys replace it; otherwise "30" would be added to
        // what the box shows, such as "24 px".
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        emit edit->editingFinished(); // as a click elsewhere
    }
};

/// A box as the sample course stores its text areas: a record without colour, family or alignment, whose letters are
/// centred, bold, large and coloured.
QString lettersHtml(const char* colour)
{
    // The body and the span disagree on purpose: 24px, weight 400 and #333333 outside, 40px, 700
    // and the given colour on the letters. A panel that read the body's style would show the wrong
    // size, weight and colour.
    return QStringLiteral("<html><body style=\" font-family:'Velbor Serif'; font-size:24px; font-weight:400; "
                          "color:#333333;\"><p align=\"center\"><span style=\" font-size:40px; font-weight:700; "
                          "color:%1;\">The water cycle</span></p></body></html>")
        .arg(QLatin1String(colour));
}

} // namespace

TEST_F(TextPanel, ASelectedBoxShowsTheFormatOfItsLettersAndLookingWritesNothing)
{
    Element* box = text({0, 0}, lettersHtml("#1f4e79"));
    Element* other = text({0, 100}, lettersHtml("#c00000"));
    Element* answer = text({0, 200}, lettersHtml("#333333")); // in the ink that a record without a colour gives
    // With colour and family emptied and the alignment set to left, the values expected below can
    // come from nowhere but the HTML.
    for (Element* element : {box, other, answer}) {
        ztc::PropertyText& record = styleOf(element);
        record.fontColor.clear();
        record.fontFamily.clear();
        record.hAlign = ztc::TextHAlign::Left;
    }
    // Clears what the setup may have marked, so that the check at the end speaks for selecting
    // alone.
    courseware.setModified(false);
    const QString before = xml();
    const auto swatch = [this] { return part<ColorFillFrame>("fill_color").findChild<QPushButton*>()->styleSheet(); };

    select({box});
    EXPECT_TRUE(part<QPushButton>("text_bold").isChecked());
    EXPECT_TRUE(part<QPushButton>("text_align_center").isChecked());
    EXPECT_EQ(part<QComboBox>("font_size").currentText(), "40 px");
    EXPECT_EQ(part<FontSeriesComboBox>("language_font_combo").fontName(), "Velbor Serif");
    // #1f4e79 is 31, 78, 121 in decimal. The match stops before the alpha value, which is left
    // open.
    EXPECT_TRUE(swatch().contains("rgba(31,78,121,")) << swatch().toStdString();

    select({box, other});
    EXPECT_EQ(part<QComboBox>("font_size").currentText(), "40 px") << "the letters share their size";
    EXPECT_FALSE(swatch().contains("rgba(")) << "their colours differ: " << swatch().toStdString();

    select({answer});
    // #333333 is 51, 51, 51. Letters that happen to have the default ink must still show it as a
    // colour and not as blank.
    EXPECT_TRUE(swatch().contains("rgba(51,51,51,")) << swatch().toStdString();

    // Three selections have been made by now, and none may have written the letters' format back
    // into the record.
    EXPECT_EQ(xml(), before);
    EXPECT_FALSE(courseware.isModified());
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(TextPanel, AnEditFromThePanelStartsFromWhatTheBoxShowsAndUndoGivesItBack)
{
    Element* box = text({0, 0}, lettersHtml("#1f4e79"));
    // The record already says left and not bold, while the letters are centred and bold. An edit
    // that compared the new value with the record alone would find nothing to do.
    styleOf(box).hAlign = ztc::TextHAlign::Left;
    ASSERT_FALSE(styleOf(box).bold);
    // Clicking bold turns it off, because the panel shows the letters' bold. For the alignment,
    // finding "Words" proves the rewrite, since the letters began as "The water cycle".
    const struct
    {
        const char* button;
        bool checkedAfter; // that button
        const char* htmlAfter;
    } edits[] = {
        {"text_bold", false, "font-weight:400"},
        {"text_align_left", true, "Words"},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.button);
        // The previous round ends with a redo, which leaves the rewritten HTML in place, so the
        // letters are put back before the next edit. Clearing the stack lets the count start from
        // zero again.
        box->model()->As<ztc::ElementText>()->SetContent(lettersHtml("#1f4e79").toStdString());
        stack().clear();
        select({box});
        const QString before = xml();
        part<QPushButton>(edit.button).click();
        EXPECT_EQ(part<QPushButton>(edit.button).isChecked(), edit.checkedAfter);
        EXPECT_TRUE(htmlOf(box).contains(edit.htmlAfter)) << htmlOf(box).toStdString();
        EXPECT_FALSE(htmlOf(box).contains("align=\"center\""));
        ASSERT_EQ(stack().count(), 1) << "the record already held the value, the letters did not";
        const QString after = xml();
        EXPECT_NE(after, before);

        stack().undo();
        EXPECT_EQ(xml(), before);
        // Selecting again makes the panel read the restored letters, which are bold and centred
        // once more although the record says otherwise.
        select({box});
        EXPECT_TRUE(part<QPushButton>("text_bold").isChecked());
        EXPECT_TRUE(part<QPushButton>("text_align_center").isChecked());
        stack().redo();
        EXPECT_EQ(xml(), after);
    }
}

TEST_F(TextPanel, ASizeForATextAndATableIsOneStepThatUndoAndRedoGiveBack)
{
    Element* box = text();
    Element* table = add("table", {300, 0});
    select({box, table});
    const QString before = xml();

    // The text starts at 24 and the table at 18, so 30 is a change for both.
    typeInto("font_size", "30");
    EXPECT_EQ(styleOf(box).fontSize, 30);
    EXPECT_EQ(styleOf(table).fontSize, 30);
    EXPECT_TRUE(htmlOf(box).contains("font-size:30px"));
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().command(0)->childCount(), 2) << "one step for the text's HTML and the table's style";
    const QString after = xml();

    stack().undo();
    EXPECT_EQ(xml(), before);
    EXPECT_EQ(styleOf(box).fontSize, 24);
    EXPECT_EQ(styleOf(table).fontSize, 18);
    select({box, table}); // Undoing a table's style clears the selection.
    // After the undo the sizes are 24 and 18 again, which have no common value to show.
    EXPECT_TRUE(part<QComboBox>("font_size").currentText().isEmpty());
    stack().redo();
    EXPECT_EQ(xml(), after);
    stack().undo();
    EXPECT_EQ(xml(), before);
}

TEST_F(TextPanel, ASeriesAWeightAndAColourForATextAndATableAreOneStepEach)
{
    Element* box = text();
    Element* table = add("table", {300, 0});
    // The rows build on each other and their order matters: each round ends with a redo, so the
    // colour row still expects the family that the weight row chose. An empty colour means that
    // the row does not check it.
    const struct
    {
        const char* edit;
        std::function<void(TextPanel&)> make;
        std::string family;
        std::string colour;
    } edits[] = {
        {"series", [](TextPanel& test) { test.chooseSeries("Velbor Serif"); }, "Velbor Serif", {}},
        {"weight", [](TextPanel& test) { test.chooseFont("Velbor Serif Italic"); }, "Velbor Serif Italic", {}},
        {"colour", [](TextPanel& test) { test.chooseColour("#ff336699"); }, "Velbor Serif Italic", "#ff336699"},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.edit);
        select({box, table});
        const QString before = xml();
        // Steps pile up over the rounds, so each edit is measured against the count before it.
        const int steps = stack().count();
        edit.make(*this);
        ASSERT_EQ(stack().count(), steps + 1);
        for (const Element* element : {box, table}) {
            EXPECT_EQ(styleOf(element).fontFamily, edit.family);
            if (!edit.colour.empty()) {
                EXPECT_EQ(styleOf(element).fontColor, edit.colour);
            }
        }
        const QString after = xml();
        EXPECT_NE(after, before);
        stack().undo();
        EXPECT_EQ(xml(), before);
        stack().redo();
        EXPECT_EQ(xml(), after);
    }
}

TEST_F(TextPanel, BoldMovesToTheBoldWeightOfTheSeriesInTheSameStep)
{
    Element* box = text();
    styleOf(box).fontFamily = "Velbor Sans";
    select({box});
    const QString before = xml();
    part<QPushButton>("text_bold").click();
    ASSERT_EQ(stack().count(), 1);
    EXPECT_TRUE(styleOf(box).bold);
    // The family moves along with the flag, yet the count above is one: a single undo must give
    // back both.
    EXPECT_EQ(styleOf(box).fontFamily, "Velbor Sans Bold");
    EXPECT_EQ(part<FontComboBox>("font_combo").weight(), "Bold");
    const QString after = xml();
    // A second round shows that undo and redo still land on the same two states after being used
    // once.
    for (int round = 0; round < 2; ++round) {
        stack().undo();
        EXPECT_EQ(xml(), before);
        EXPECT_EQ(styleOf(box).fontFamily, "Velbor Sans");
        stack().redo();
        EXPECT_EQ(xml(), after);
    }

    part<QPushButton>("text_bold").click();
    EXPECT_EQ(stack().count(), 2);
    EXPECT_FALSE(styleOf(box).bold);
    EXPECT_EQ(styleOf(box).fontFamily, "Velbor Sans") << "off again, back to the series default";
}

TEST_F(TextPanel, BoldDownloadsABoldWeightThatIsNotInstalledAndAppliesItAsAStepOfItsOwn)
{
    test_support::RunningPlatform platform;
    Transport transport;
    FontSettings& fonts = useFontCatalogueOfThisTest();
    // The series' bold weight stands for one that this machine lacks: the platform serves its file.
    FontInfo& bold = *fonts.font("Velbor Sans Bold");
    const FontInfo& downloadable = *fonts.font("Velbor Mono");
    // The test needs a font that really has to be fetched; if this one were installed, its file
    // details would be of no use here.
    ASSERT_FALSE(downloadable.installed);
    bold.installed = false;
    // File, checksum and size are taken together so that they describe one and the same download.
    bold.file = downloadable.file;
    bold.md5 = downloadable.md5;
    bold.size = downloadable.size;

    Element* box = text();
    styleOf(box).fontFamily = "Velbor Sans";
    select({box});
    const QString before = xml();
    part<QPushButton>("text_bold").click();
    ASSERT_EQ(stack().count(), 1) << "bold itself is a step";
    EXPECT_TRUE(styleOf(box).bold);
    EXPECT_EQ(styleOf(box).fontFamily, "Velbor Sans") << "the family waits for the download";
    const QString boldOnly = xml();

    // The download ends in the event loop, so the loop has to run until the second step arrives.
    // Checking the count straight after the click would find one.
    ASSERT_TRUE(test_support::spinUntil([&] { return stack().count() == 2; }));
    EXPECT_TRUE(bold.installed);
    EXPECT_EQ(styleOf(box).fontFamily, "Velbor Sans Bold");
    const QString after = xml();
    for (int round = 0; round < 2; ++round) {
        // The first undo takes back the family that came with the download, the second takes back
        // bold itself.
        stack().undo();
        EXPECT_EQ(xml(), boldOnly);
        stack().undo();
        EXPECT_EQ(xml(), before);
        stack().redo();
        stack().redo();
        EXPECT_EQ(xml(), after);
    }
}

TEST_F(TextPanel, MixedSizesShowBlankAndAChosenSizeReachesAll)
{
    Element* first = text();
    Element* second = text({0, 100});
    styleOf(first).fontSize = 20;
    select({first, second});
    EXPECT_TRUE(part<QComboBox>("font_size").currentText().isEmpty());
    // The row is found by its place in the standard sizes, so the box must list them in that same
    // order.
    part<QComboBox>("font_size").setCurrentIndex(PropertyTextWidget::kStandardFontSizes.indexOf(20));
    EXPECT_EQ(styleOf(first).fontSize, 20);
    EXPECT_EQ(styleOf(second).fontSize, 20);
    ASSERT_EQ(stack().count(), 1);
    // Several texts fit into one command without children, unlike a text with a table, where the
    // step has two. The first text already had size 20 and adds no step.
    EXPECT_EQ(static_cast<const undo_cmds::ChangeElementTextCommand*>(stack().command(0))->childCount(), 0);
}

/// What a colour box shows.
QString chipOf(const ColorFillFrame& box)
{
    return box.findChild<QPushButton*>()->styleSheet();
}

TEST_F(TextPanel, AChangeOfAnySelectedBoxFromElsewhereIsShown)
{
    // The first box's text stands for the selection, but the panel shows what they all share: the second box coming
    // back to the first one's size and colour, by an undo, shows them again, as the first box's change would.
    Element* first = text();
    Element* second = text({0, 100});
    // Both colours are made equal first, so that the two edits below are the only differences
    // between the boxes.
    styleOf(first).fontColor = styleOf(second).fontColor = "#ff333333";
    select({second});
    typeInto("font_size", "40");
    chooseColour("#ff336699");
    select({first, second});
    ASSERT_TRUE(part<QComboBox>("font_size").currentText().isEmpty());
    // A colour box with no common value shows an ellipsis image in its style sheet in place of an
    // rgba() colour.
    ASSERT_TRUE(chipOf(part<ColorFillFrame>("fill_color")).contains(QLatin1String("ellipsis")));

    // The first undo returns the colour, the second the size. There is no new selection in
    // between, so the panel has to refresh by itself, and for a box that is not the first.
    stack().undo();
    stack().undo();
    EXPECT_EQ(styleOf(second).fontSize, 24);
    EXPECT_EQ(part<QComboBox>("font_size").currentText(), QStringLiteral("24 px"));
    EXPECT_FALSE(chipOf(part<ColorFillFrame>("fill_color")).contains(QLatin1String("ellipsis")));
}

TEST_F(TextPanel, ATableShowsWhatItsCellsShareAndBlankWhereTheyDiffer)
{
    Element* table = add("table");
    ztc::TableItem& header = *table->model()->As<ztc::ElementTable>()->GetItem(0, 0);
    // Colour and size are changed in one cell, the family is not, so the first two should show
    // blank and the family should still show.
    header.GetTextStyleOption().fontColor = "#ffffffff";
    header.SetFontSize(26);
    // Nothing selected in the table: a change reaches every cell.
    select({table});
    EXPECT_TRUE(chipOf(part<ColorFillFrame>("fill_color")).contains(QLatin1String("ellipsis")));
    EXPECT_TRUE(part<QComboBox>("font_size").currentText().isEmpty());
    EXPECT_FALSE(part<FontSeriesComboBox>("language_font_combo").fontName().isEmpty()) << "the cells share it";

    // The chosen cells leave out the changed one, so what they share can be shown again. The
    // selection is emptied and made anew so that the panel reads the chosen cells.
    static_cast<TableElement*>(table)->setSelectedCells({{1, 1, 0}, {2, 1, 0}});
    select({});
    select({table});
    EXPECT_FALSE(chipOf(part<ColorFillFrame>("fill_color")).contains(QLatin1String("ellipsis")));
    EXPECT_FALSE(part<QComboBox>("font_size").currentText().isEmpty());
}

TEST_F(TextPanel, ASizeIsShownInTheUnitThatItsElementsDrawIt)
{
    // A cell draws its size in points, as its editor does; a text box in pixels.
    Element* table = add("table");
    select({table});
    QComboBox& size = part<QComboBox>("font_size");
    // The row's data is the bare number and the unit appears in its text alone, so 26 finds the
    // row in either unit.
    EXPECT_EQ(size.itemText(size.findData(26)), "26 pt");
    typeInto("font_size", "30");
    EXPECT_EQ(size.currentText(), "30 pt");
    EXPECT_EQ(table->model()->As<ztc::ElementTable>()->GetItem(0, 0)->GetTextStyleOption().fontSize, 30);

    select({text()});
    // The box is fetched again here, as the reference above belongs to the table's selection.
    EXPECT_EQ(part<QComboBox>("font_size").itemText(part<QComboBox>("font_size").findData(26)), "26 px");
    EXPECT_EQ(part<QComboBox>("font_size").currentText(), "24 px");
}

TEST_F(TextPanel, TheUsualDarkTextColourShowsInItsBox)
{
    // The default text colour is nearly the panel's own, so the box is edged in light grey.
    select({text()});
    ASSERT_EQ(styleOf(panel().elements().first()).fontColor, "#333333");
    EXPECT_TRUE(chipOf(part<ColorFillFrame>("fill_color")).contains(QLatin1String("rgba(51,51,51")));
    EXPECT_TRUE(chipOf(part<ColorFillFrame>("fill_color")).contains(QLatin1String("#999999")));
}

TEST_F(TextPanel, ATypedSizeIsTakenAsShownAndLettersMeanTheDefault)
{
    Element* box = text();
    select({box});
    typeInto("font_size", "17");
    stack().undo();
    EXPECT_EQ(part<QComboBox>("font_size").currentText(), "24 px") << "the panel follows undo";
    // The same number is typed once more after the undo: a panel that still remembered 17 would
    // take it for no change. The new step replaces the undone one, so the count stays at one.
    typeInto("font_size", "17");
    EXPECT_EQ(styleOf(box).fontSize, 17);
    EXPECT_EQ(part<QComboBox>("font_size").currentText(), "17 px");
    emit part<QComboBox>("font_size").lineEdit()->editingFinished();
    EXPECT_EQ(stack().count(), 1) << "leaving the box again";

    // Letters give no number and fall back to 24. As the text stands at 17, this is a real change
    // and makes the second step.
    typeInto("font_size", "big");
    EXPECT_EQ(styleOf(box).fontSize, 24);
    EXPECT_EQ(part<QComboBox>("font_size").currentText(), "24 px");
    EXPECT_EQ(stack().count(), 2);
    EXPECT_EQ(stack().index(), 2);
}

TEST_F(TextPanel, SizeStepsFollowTheStandardSizes)
{
    // Steps widen with the size: 24 goes to 25, 32 to 34 and 180 to 190. The direction matters
    // where the width changes, since 32 goes up by two but down by one.
    const struct
    {
        int from;
        bool up;
        int to;
    } steps[] = {{24, true, 25},  {32, true, 34},  {60, true, 62},    {180, true, 190}, {480, true, 490},
                 {32, false, 31}, {50, false, 48}, {240, false, 230}, {2, false, 1}};
    for (const auto& step : steps)
        EXPECT_EQ(PropertyTextWidget::steppedFontSize(step.from, step.up), step.to) << step.from << step.up;

    Element* box = text();
    styleOf(box).fontSize = 2;
    select({box});
    // The step itself would give 1, as the last row of the table shows, but the panel does not
    // apply it and stays at 2.
    part<QPushButton>("font_size_lower").click();
    EXPECT_EQ(styleOf(box).fontSize, 2) << "1 is below the smallest size";
    part<QPushButton>("font_size_upper").click();
    EXPECT_EQ(styleOf(box).fontSize, 3);
}

TEST_F(TextPanel, LineHeightsAreHundredthsRoundedAndNeverBelowSingle)
{
    Element* box = text();
    select({box});
    // 0.5 is raised to 100. 1.15 is the case for rounding: times 100 it comes to slightly less
    // than 115 in binary floating point, and cutting off the fraction would store 114.
    const std::pair<const char*, int> cases[] = {{"0.5", 100}, {"1.25", 125}, {"1.15", 115}, {"2", 200}};
    for (const auto& [typed, stored] : cases) {
        typeInto("line_height", QLatin1String(typed));
        EXPECT_EQ(styleOf(box).lineHeight, stored) << typed;
    }
    EXPECT_EQ(part<QComboBox>("line_height").currentText(),
              QStringLiteral("2.0 ") + QCoreApplication::translate("PropertyTextWidget", "multi"));
    EXPECT_EQ(stack().count(), 3) << "0.5 meant the single height the box had";
}

TEST_F(TextPanel, ATableHidesTheTextAreaAndLineHeight)
{
    select({text(), add("table", {300, 0})});
    // Visibility is asked relative to the panel, so the answer does not depend on whether a window
    // is on screen.
    EXPECT_FALSE(part<QCheckBox>("check_textarea").isVisibleTo(&panel()));
    EXPECT_FALSE(part<QComboBox>("line_height").isVisibleTo(&panel()));
}

TEST_F(TextPanel, ATextAreaLocksTheAdjustButtonsAndAnAdjustAlreadyThereMakesNoStep)
{
    Element* box = text();
    select({box});
    part<QPushButton>("text_adjust_h").click();
    // A new text already adjusts its height, so the click asks for what it has.
    EXPECT_EQ(stack().count(), 0);
    part<QPushButton>("text_adjust_wh").click();
    EXPECT_EQ(styleOf(box).textAdjust, ztc::TextAdjust::WidthAndHeight);

    part<QCheckBox>("check_textarea").click();
    EXPECT_TRUE(styleOf(box).textArea);
    EXPECT_FALSE(part<QPushButton>("text_adjust_h").isEnabled());
    part<QCheckBox>("check_textarea").click();
    EXPECT_TRUE(part<QPushButton>("text_adjust_wh").isEnabled());
    // The three steps are the change to width and height, the text area switched on and the text
    // area switched off.
    EXPECT_EQ(stack().count(), 3);
}

TEST_F(TextPanel, SuperscriptAndSubscriptExcludeEachOther)
{
    Element* box = text();
    select({box});
    part<QPushButton>("text_subscript").click();
    EXPECT_EQ(styleOf(box).script, ztc::TextScript::Subscript);
    part<QPushButton>("text_superscript").click();
    EXPECT_EQ(styleOf(box).script, ztc::TextScript::Superscript);
    EXPECT_FALSE(part<QPushButton>("text_subscript").isChecked());
    // A click on the active button switches it off, and the script goes back to normal, not to the
    // subscript chosen before.
    part<QPushButton>("text_superscript").click();
    EXPECT_EQ(styleOf(box).script, ztc::TextScript::Normal);
}

TEST_F(TextPanel, BoldChangesOnlyTheBoxesThatAreNotBoldYet)
{
    Element* first = text();
    Element* second = text({0, 100});
    styleOf(second).bold = true;
    // This text still holds the plain HTML it was created with, although its record says bold. Any
    // change signal for it would rewrite the HTML, so comparing it later reveals a needless one.
    const QString secondHtml = htmlOf(second);
    select({first, second});
    part<QPushButton>("text_bold").click();
    EXPECT_TRUE(styleOf(first).bold);
    EXPECT_EQ(htmlOf(second), secondHtml) << "an element that already had the value was told of a change";
    stack().undo();
    EXPECT_FALSE(styleOf(first).bold);
    EXPECT_TRUE(styleOf(second).bold);
}

TEST_F(TextPanel, AStyleAppliedToTextsIsOneStepThatGivesBackTheirHtmlAndStyle)
{
    Element* box = text();
    styleOf(box).textArea = true;
    select({box});
    const QString before = xml();
    ztc::TextStyle heading;
    heading.fontSize = 48;
    heading.bold = true;
    // Differs from the box on purpose, to show that applying the style leaves the box's own value
    // alone.
    heading.textArea = false;

    panel().onApplyRequested(heading);
    EXPECT_EQ(styleOf(box).fontSize, 48);
    EXPECT_TRUE(styleOf(box).textArea) << "a style never changes the text area";
    EXPECT_TRUE(htmlOf(box).contains("font-size:48px"));
    ASSERT_EQ(stack().count(), 1);
    EXPECT_TRUE(dynamic_cast<const undo_cmds::ChangeElementTextCommand*>(stack().command(0)));
    const QString after = xml();
    stack().undo();
    EXPECT_EQ(xml(), before);
    EXPECT_EQ(styleOf(box).fontSize, 24);
    stack().redo();
    EXPECT_EQ(xml(), after);

    // Several boxes keep their HTML as one box does; with a table, the table's style is part of the one step.
    Element* other = text({0, 200}, QStringLiteral("<p>Sun</p>"));
    Element* table = add("table", {300, 0});
    select({box, other, table});
    const QString beforeSeveral = xml();
    heading.fontSize = 60;
    panel().onApplyRequested(heading);
    EXPECT_EQ(styleOf(other).fontSize, 60);
    EXPECT_EQ(styleOf(table).fontSize, 60);
    EXPECT_TRUE(htmlOf(other).contains("font-size:60px"));
    // The redo above left the first step in place, so this apply, table included, adds exactly
    // one.
    ASSERT_EQ(stack().count(), 2);
    const QString afterSeveral = xml();
    stack().undo();
    EXPECT_EQ(xml(), beforeSeveral);
    EXPECT_EQ(htmlOf(other), QStringLiteral("<p>Sun</p>"));
    stack().redo();
    EXPECT_EQ(xml(), afterSeveral);
}

TEST_F(TextPanel, TheStyleBoxIsBlankWhereTheSelectedTextsHaveDifferentStyles)
{
    Element* first = text();
    Element* second = text({0, 100});
    ztc::TextStyle heading;
    // Copies the first text's whole format into the style, so that the two differ in size alone;
    // setting the text to 48 below makes them match.
    static_cast<ztc::PropertyText&>(heading) = styleOf(first);
    heading.name = "Heading";
    heading.fontSize = 48;
    courseware.styleLibrary()->addTextStyle(heading);
    const ztc::TextStyle* stored = courseware.styleLibrary()->at(0);
    styleOf(first).fontSize = 48;
    styleOf(second).textArea = true; // which a style keeps as it is
    // Gives the name of the shown style or the text of the label shown instead. The question mark
    // marks the case where neither is visible, which keeps it apart from a box that is blank.
    const auto shown = [this] {
        const TextStyleListWidget& box = *panel().styleList();
        if (box.currentItem()->isVisibleTo(&panel()))
            return QString::fromStdString(box.currentItem()->textStyle()->name);
        return box.noStyleLabel()->isVisibleTo(&panel()) ? box.noStyleLabel()->text() : QStringLiteral("?");
    };

    // The mixed pair is tried in both orders, so that the first text cannot decide for the rest.
    const struct
    {
        QList<Element*> selected;
        QString shows;
    } cases[] = {
        {{first}, "Heading"},
        {{second}, "No text style"},
        {{first, second}, ""},
        {{second, first}, ""},
    };
    for (const auto& [selected, shows] : cases) {
        select(selected);
        EXPECT_EQ(shown(), shows) << selected.size() << " selected, the first " << (selected.first() == first);
    }
    panel().onApplyRequested(*stored);
    EXPECT_EQ(shown(), QStringLiteral("Heading"));

    // A style added from the first of texts that shared none is not the second one's.
    for (const auto& [element, size] : {std::pair{first, 31}, std::pair{second, 30}}) {
        // Sizes 31 and 30 match no stored style, which is 48. The HTML is rewritten as well,
        // because the panel reads the letters and not just the record.
        styleOf(element).fontSize = size;
        element->model()->As<ztc::ElementText>()->SetContent(styledHtml(styleOf(element), "Words").toStdString());
    }
    select({second, first});
    ASSERT_EQ(shown(), QStringLiteral("No text style"));
    panel().styleList()->showPopup();
    panel().styleList()->onAddClicked();
    // The added style fits the text it was made from but not the other, which is one size apart,
    // so the selection has no style in common.
    EXPECT_EQ(shown(), QString());
}

TEST_F(TextPanel, AThreeLineTextSplitsAndThreeTextsMergeInReadingOrderEachInOneStep)
{
    Element* lines = text({0, 0}, "<p>one</p><p>two</p><p>three</p>");
    select({lines});
    const QString before = xml();
    part<QPushButton>("text_split").click();
    EXPECT_EQ(layer->elements().size(), 3);
    ASSERT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_EQ(xml(), before);

    Element* low = text({0, 100}, "<p>low</p>");
    Element* right = text({200, 0}, "<p>right</p>");
    Element* left = text({50, 0}, "<p>left</p>");
    // The texts are selected in an order that differs from the expected one: upper before lower,
    // and left before right at the same height, which gives left, right, low.
    select({low, right, left});
    part<QPushButton>("text_merge").click();
    // The split was undone, so the merge takes its place on the stack and the count is one again.
    ASSERT_EQ(stack().count(), 1);
    const QString merged =
        QString::fromStdString(layer->elements().last()->model()->As<ztc::ElementText>()->GetContent());
    EXPECT_LT(merged.indexOf("left"), merged.indexOf("right"));
    EXPECT_LT(merged.indexOf("right"), merged.indexOf("low"));
}

TEST_F(TextPanel, LockedTextsAreNeitherSplitNorMerged)
{
    Element* first = text({0, 0}, "<p>one</p><p>two</p>");
    Element* second = text({0, 100}, "<p>three</p><p>four</p>");
    second->setLocked(true);
    // The panel is built directly with both elements, so its own handling of the locked one is
    // what is tested. Only the first text is left: its two paragraphs can be split, but a merge
    // needs a second text.
    auto panel = std::make_unique<PropertyTextWidget>(&courseware, styleOf(first), QList<Element*>{first, second});
    EXPECT_EQ(panel->textElements(), QList<Element*>{first});
    EXPECT_TRUE(panel->findChild<QPushButton*>("text_split")->isEnabled());
    EXPECT_FALSE(panel->findChild<QPushButton*>("text_merge")->isEnabled());
}

// A text whose record and HTML name no family is drawn in the editor's own font, which the font boxes name: they
// stood empty, where the parts of its split read that font.
TEST_F(TextPanel, TheFontBoxesOfATextThatNamesNoFamilyNameTheFontItIsDrawnIn)
{
    const FontSettings& fonts = useFontCatalogueOfThisTest();
    const QString drawnIn = text_util::kDefaultFontFamily;
    ASSERT_FALSE(fonts.fontName(drawnIn).isEmpty()) << "the catalogue knows the editor's font";
    Element* bare = text({0, 0}, QStringLiteral("<p>Words</p>"));
    styleOf(bare).fontFamily.clear();
    styleOf(bare).fontSize = 24;
    Element* named = text({0, 100}, QStringLiteral("<p>Words</p>"));
    styleOf(named).fontFamily = drawnIn.toStdString();
    const QString before = xml();

    // Alone, the bare text must name the font it is drawn in. Next to a text that names that same
    // family, the two must count as sharing it, although one record is empty.
    for (const QList<Element*>& selection : {QList<Element*>{bare}, QList<Element*>{bare, named}}) {
        select(selection);
        EXPECT_EQ(part<FontSeriesComboBox>("language_font_combo").fontName(), fonts.fontName(drawnIn));
        EXPECT_EQ(part<FontComboBox>("font_combo").weight(), fonts.fontWeight(drawnIn));
        // Guards the comparison above, which would also hold if both weights were empty.
        EXPECT_FALSE(part<FontComboBox>("font_combo").weight().isEmpty());
    }
    EXPECT_EQ(xml(), before) << "looking writes nothing";
    EXPECT_EQ(stack().count(), 0);
}
