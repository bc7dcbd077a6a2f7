// Every control of the text panel that the canvas answers by writing the text's HTML anew, used on the sample's texts
// in the editor's window: the HTML keeps the form in which the editor writes every text, whatever the control.

#include "tests/editor/mainview/sample_in_editor.h"

#include "editor/properties/property_widget.h"
#include "editor/properties/text/property_text_widget.h"
#include "editor/widgets/color/color_fill_frame.h"
#include "editor/widgets/color/color_widget.h"
#include "model/elements/element_text.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace action_guard;

struct Control
{
    const char* name;
    std::function<void(PropertyTextWidget&)> use;
};

void PrintTo(const Control& control, std::ostream* out)
{
    *out << control.name;
}

void click(PropertyTextWidget& panel, const char* button)
{
    auto* found = panel.findChild<QPushButton*>(QLatin1String(button));
    ASSERT_NE(found, nullptr) << button;
    QTest::mouseClick(found, Qt::LeftButton);
}

/// Chooses the row of the combo box whose text starts with `shown`, as a click in its list does.
void choose(PropertyTextWidget& panel, const char* box, const QString& shown)
{
    auto* combo = panel.findChild<QComboBox*>(QLatin1String(box));
    ASSERT_NE(combo, nullptr) << box;
    for (int row = 0; row < combo->count(); ++row) {
        if (combo->itemText(row).startsWith(shown)) {
            combo->setCurrentIndex(row);
            return;
        }
    }
    ADD_FAILURE() << "no row " << shown.toStdString() << " in " << box;
}

void chooseColour(PropertyTextWidget& panel, const QString& colour)
{
    auto* frame = panel.findChild<ColorFillFrame*>(QStringLiteral("fill_color"));
    ASSERT_NE(frame, nullptr);
    frame->findChild<QPushButton*>()->click();
    auto* popup = panel.findChild<ColorWidget*>();
    ASSERT_NE(popup, nullptr);
    popup->setSelectColor(colour);
    emit popup->selectColor();
}

const Control kControls[] = {
    {"LineHeight", [](PropertyTextWidget& panel) { choose(panel, "line_height", QStringLiteral("1.2")); }},
    {"FontSize", [](PropertyTextWidget& panel) { choose(panel, "font_size", QStringLiteral("30 ")); }},
    {"SizeUp", [](PropertyTextWidget& panel) { click(panel, "font_size_upper"); }},
    {"SizeDown", [](PropertyTextWidget& panel) { click(panel, "font_size_lower"); }},
    {"Colour", [](PropertyTextWidget& panel) { chooseColour(panel, QStringLiteral("#c00000")); }},
    {"Font", [](PropertyTextWidget& panel) { panel.onFontSelected(QStringLiteral("Velbor Serif")); }},
    {"Bold", [](PropertyTextWidget& panel) { click(panel, "text_bold"); }},
    {"Italic", [](PropertyTextWidget& panel) { click(panel, "text_italic"); }},
    {"Underline", [](PropertyTextWidget& panel) { click(panel, "text_underline"); }},
    {"StrikeOut", [](PropertyTextWidget& panel) { click(panel, "text_strick_out"); }},
    {"Superscript", [](PropertyTextWidget& panel) { click(panel, "text_superscript"); }},
    {"Subscript", [](PropertyTextWidget& panel) { click(panel, "text_subscript"); }},
    {"AlignCentre", [](PropertyTextWidget& panel) { click(panel, "text_align_center"); }},
    {"AlignRight", [](PropertyTextWidget& panel) { click(panel, "text_align_right"); }},
    {"AlignJustify", [](PropertyTextWidget& panel) { click(panel, "text_align_justify"); }},
};

class TextPanelControl : public SampleInEditor, public testing::WithParamInterface<Control>
{
protected:
    QString html()
    {
        const Element& text = element(kEvaporationPage, kEvaporationText);
        return QString::fromStdString(text.model()->As<ztc::ElementText>()->GetContent());
    }
    PropertyTextWidget* panel() const
    {
        PropertyTextWidget* found = nullptr;
        EXPECT_TRUE(test_support::spinUntil([&] {
            found = view->editorView()->settingsWidget()->findChild<PropertyTextWidget*>();
            return found != nullptr;
        }));
        return found;
    }
};

// Qt writes the root frame of a document as a table of its own where the frame's margins are not the document's: a
// copy of the canvas's document that keeps the frame's 8 px and not the document's margin was written so, with the
// paragraphs inside a table that a reader honouring its margins draws 8 px in.
TEST_P(TextPanelControl, KeepsTheFormOfTheTextsHtml)
{
    openSample();
    select(kEvaporationPage, {kEvaporationText});
    const QString before = html();
    ASSERT_TRUE(before.contains(QLatin1String("line-height:130%")));
    PropertyTextWidget* shown = panel();
    ASSERT_NE(shown, nullptr);

    GetParam().use(*shown);
    settle();
    const QString after = html();
    ASSERT_NE(after, before) << "the control rewrites the text";
    EXPECT_FALSE(after.contains(QLatin1String("<table"))) << after.toStdString();
    EXPECT_FALSE(after.contains(QLatin1String("-qt-table-type"))) << after.toStdString();
    EXPECT_EQ(after.count(QLatin1String("<p ")), before.count(QLatin1String("<p ")));
    // The editor writes a text from its <html> on, as typing into it does.
    EXPECT_TRUE(after.startsWith(QLatin1String("<html>"))) << after.left(80).toStdString();
}

INSTANTIATE_TEST_SUITE_P(OnTheSample, TextPanelControl, testing::ValuesIn(kControls),
                         [](const testing::TestParamInfo<Control>& info) { return std::string(info.param.name); });

} // namespace
