// The first control of every panel that the settings area shows, changed on the sample lesson as a teacher changes it,
// then undone and redone in the editor's window: as for every action, the undo gives back the document as it was to
// the byte, thumbnails included, the redo the document as the change left it, and at each moment the modified mark
// and both Undo and Redo agree with the stack.

#include "tests/editor/mainview/sample_in_editor.h"

#include "editor/effects/list/effect_list_view_item.h"
#include "editor/effects/list/effect_list_widget.h"
#include "editor/mainview/pickers/shape_selector_widget.h"
#include "editor/properties/page_settings_widget.h"
#include "editor/properties/text/text_style_list_widget.h"
#include "editor/widgets/color/color_fill_frame.h"
#include "editor/widgets/color/color_widget.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/combo/combo_selection_item.h"
#include "editor/widgets/views/tab_widget.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/paths.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace action_guard;

/// A panel's row: what is selected, and the change of the panel's first control.
struct PanelRow
{
    const char* name;
    std::function<void(SampleInEditor&)> select;
    std::function<void(SampleInEditor&)> change;
    /// A control that changes the document with no undo step: it marks the change, and the stack stays as it was.
    bool makesNoStep = false;
};

void PrintTo(const PanelRow& row, std::ostream* out)
{
    *out << row.name;
}

class EveryPanel : public SampleInEditor, public testing::WithParamInterface<PanelRow>
{
};

TEST_P(EveryPanel, FirstControlIsUndoneAndRedoneWhole)
{
    if (!GetParam().makesNoStep) {
        expectUndoneAndRedoneWhole([this] { GetParam().select(*this); }, [this] { GetParam().change(*this); });
        return;
    }
    // A control of no step changes the document at once and marks it changed, Save lit; Undo and Redo stay as the
    // stack was, and every thumbnail still pictures its page.
    openSample();
    GetParam().select(*this);
    if (HasFatalFailure())
        return;
    settle();
    const int steps = stack().count();
    const QString before = saved();
    expectAgreement("before");
    GetParam().change(*this);
    if (HasFatalFailure())
        return;
    settle();
    EXPECT_EQ(stack().count(), steps) << "no step";
    EXPECT_FALSE(difference(before, saved()).empty()) << "the change is in the document";
    EXPECT_TRUE(courseware().isModified());
    expectAgreement("changed");
}

/// The shown control of that name in the shown panel of that name of the settings area.
template <typename Control>
Control* control(SampleInEditor& test, const char* panel, const char* name)
{
    Control* found = nullptr;
    const bool shown = test_support::spinUntil([&] {
        for (QWidget* each : test.view->editorView()->settingsWidget()->findChildren<QWidget*>(QLatin1String(panel))) {
            if (!each->isVisible())
                continue;
            for (Control* candidate : each->findChildren<Control*>(name ? QString::fromLatin1(name) : QString())) {
                if (candidate->isVisible())
                    found = candidate;
            }
        }
        return found != nullptr;
    });
    EXPECT_TRUE(shown) << panel << " shows no " << name;
    return found;
}

void click(SampleInEditor& test, const char* panel, const char* name)
{
    if (auto* button = control<QAbstractButton>(test, panel, name))
        QTest::mouseClick(button, Qt::LeftButton);
}

/// Types the number into the box, selected whole first, and ends with Return.
void typeNumber(SampleInEditor& test, const char* panel, const char* name, const char* number)
{
    QSpinBox* box = control<QSpinBox>(test, panel, name);
    if (!box)
        return;
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, number);
    QTest::keyClick(box, Qt::Key_Return);
}

/// Opens the colour popup of the swatch and clicks a cell of its palette that none of the sample's colours has.
void pickColour(SampleInEditor& test, const char* panel, const char* swatch)
{
    auto* frame = control<ColorFillFrame>(test, panel, swatch);
    if (!frame)
        return;
    QTest::mouseClick(frame->findChild<QPushButton*>(), Qt::LeftButton);
    ColorWidget* popup = nullptr;
    ASSERT_TRUE(test_support::spinUntil([&] {
        for (ColorWidget* each : test.window.findChildren<ColorWidget*>())
            if (each->isVisible())
                popup = each;
        return popup != nullptr;
    })) << "no colour popup";
    QTest::mouseClick(popup->findChild<QFrame*>(QStringLiteral("col_17")), Qt::LeftButton, {}, QPoint(3, 3));
}

std::function<void(SampleInEditor&)> selecting(int pageId, int elementId)
{
    return [pageId, elementId](SampleInEditor& test) { test.select(pageId, {elementId}); };
}

/// Selects an element of a kind that the sample lacks: `insert` adds it to page 1.3 as a teacher does, a step that
/// stays done.
std::function<void(SampleInEditor&)> inserting(std::function<void(SampleInEditor&)> insert)
{
    return [insert](SampleInEditor& test) {
        test.take(Selection::Nothing);
        insert(test);
        ASSERT_TRUE(test_support::spinUntil([&] { return test.stack().count() > 0; })) << "nothing was inserted";
        test.settle();
        ASSERT_EQ(
            test.page(kCondensationPage).selectionModel()->currentLayer()->selectionModel()->selectedElements().size(),
            1);
    };
}

std::function<void(SampleInEditor&)> insertingFromMenu(QStringList path)
{
    path.prepend(QStringLiteral("Insert(&I)"));
    return inserting([path](SampleInEditor& test) { test.trigger(path); });
}

std::function<void(SampleInEditor&)> insertingLine()
{
    return inserting([](SampleInEditor& test) {
        test.entry({"Insert(&I)", "Shape"});
        emit test.menuBar.findChild<ShapeSelectorWidget*>()->clicked(QStringLiteral("line"));
    });
}

/// A file of the running test's own.
QString testFile(const QString& name, const std::function<bool(const QString&)>& write)
{
    const QString path = test_support::scratchPath(name);
    EXPECT_TRUE(write(path)) << name.toStdString();
    return path;
}

QString pictureFile()
{
    return testFile(QStringLiteral("paper.png"), [](const QString& path) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor("#f4e8c8"));
        return picture.save(path);
    });
}

/// Clicks that tab of the settings area.
void showTab(SampleInEditor& test, int index)
{
    auto* tabs = test.view->editorView()->settingsWidget()->findChild<TabWidget*>();
    ASSERT_NE(tabs, nullptr);
    const QList<QPushButton*> buttons = tabs->findChildren<QPushButton*>(QStringLiteral("tab"));
    ASSERT_GT(buttons.size(), index);
    QTest::mouseClick(buttons.at(index), Qt::LeftButton);
    ASSERT_EQ(tabs->currentIndex(), index);
}

const PanelRow kRows[] = {
    {"PageBackground", [](SampleInEditor& test) { test.take(Selection::Nothing); },
     [](SampleInEditor& test) { pickColour(test, "PagePropertyWidget", "background_button"); }},
    {"PictureShadow", selecting(kTitlePage, kSun),
     [](SampleInEditor& test) { click(test, "PropertyPictureWidget", "shadow_normal"); }},
    {"ShapeFill", selecting(kTitlePage, kBanner),
     [](SampleInEditor& test) { pickColour(test, "PropertyShapeWidget", "fill_color"); }},
    {"VideoAutoFlip", selecting(kEvaporationPage, kSteam),
     [](SampleInEditor& test) { click(test, "PropertyVideoWidget", "auto_flip"); }},
    {"DynamicPanelClosable", selecting(kPrecipitationPage, kWeather),
     [](SampleInEditor& test) { click(test, "PropertyDynamicPanelWidget", "closable"); }},
    {"DynamicPanelFill", selecting(kPrecipitationPage, kWeather),
     [](SampleInEditor& test) { pickColour(test, "PropertyBackgroundBorderWidget", "fill_color"); }},
    {"TableRows", selecting(kWaterPage, kTable),
     [](SampleInEditor& test) { typeNumber(test, "PropertyTableWidget", "row_count", "6"); }},
    {"TableFill", selecting(kWaterPage, kTable),
     [](SampleInEditor& test) { pickColour(test, "PropertyTableBorderWidget", "fill_color"); }},
    {"OralReference", selecting(kSaySortPage, kOral),
     [](SampleInEditor& test) {
         // The reference that is not chosen yet.
         auto* typed = control<QAbstractButton>(test, "PropertyOralWidget", "radio_text");
         ASSERT_NE(typed, nullptr);
         click(test, "PropertyOralWidget", typed->isChecked() ? "radio_ref_text" : "radio_text");
     }},
    {"WebWidgetPause", selecting(kSaySortPage, kWebWidget),
     [](SampleInEditor& test) { click(test, "PropertyWidgetWidget", "pause_on_display"); }},
    // The summary's "show accuracy" is a setting of how the summary shows, which makes no undo step and ends no edit.
    {"SummaryAccuracy", selecting(kSummaryPage, kSummary),
     [](SampleInEditor& test) { click(test, "PropertySummaryControlWidget", "checkbox_accuracy"); }, true},
    {"TextStyle", selecting(kCondensationPage, kExplanation),
     [](SampleInEditor& test) {
         // The style list's box opens the list, whose Add To makes a style of the text's.
         auto* styles = control<TextStyleListWidget>(test, "PropertyTextWidget", nullptr);
         ASSERT_NE(styles, nullptr);
         QTest::mouseClick(styles, Qt::LeftButton);
         QPushButton* add = nullptr;
         ASSERT_TRUE(test_support::spinUntil([&] {
             add = styles->findChild<QPushButton*>(QStringLiteral("add_to"));
             return add && add->isVisible();
         }));
         QTest::mouseClick(add, Qt::LeftButton);
     }},
    {"LineColour", insertingLine(),
     [](SampleInEditor& test) { pickColour(test, "PropertyLineStyleWidget", "pen_color"); }},
    {"AudioProgress", inserting([](SampleInEditor& test) {
         // Dropped on the canvas.
         test.view->editorView()->addFiles({test_support::toQString(test_support::makeTone("tone.wav"))},
                                           EditorView::kInvalidElementPos);
     }),
     [](SampleInEditor& test) { click(test, "PropertyAudioWidget", "checkbox_pgs"); }},
    {"InputFontSize", insertingFromMenu({"Control", "TextInput"}),
     [](SampleInEditor& test) { typeNumber(test, "PropertyInputWidget", "spinbox_fontSize", "30"); }},
    {"WordpadBackground", insertingFromMenu({"Component", "Wordpad"}),
     [](SampleInEditor& test) {
         const QString file = pictureFile();
         test.answers.answerDialog(
             [file](QDialog& dialog) {
                 test_support::choosePath(static_cast<QFileDialog&>(dialog), file);
                 dialog.accept();
                 return static_cast<QPushButton*>(nullptr);
             },
             [](QDialog& dialog) { return qobject_cast<QFileDialog*>(&dialog) != nullptr; });
         click(test, "PropertyWordpadWidget", "select");
         EXPECT_TRUE(test_support::spinUntil([&] { return test.answers.allAnswered(); }));
     }},
    {"WordpadShapeFill", insertingFromMenu({"Component", "Wordpad"}),
     [](SampleInEditor& test) { pickColour(test, "PropertyShapeWidget", "fill_color"); }},
    {"WordpadPenColour", insertingFromMenu({"Component", "Wordpad"}),
     [](SampleInEditor& test) { pickColour(test, "PropertyPenStyleWidget", "pen_color"); }},
    {"EffectAdd", selecting(kTitlePage, kSun),
     [](SampleInEditor& test) {
         showTab(test, PageSettingsWidget::EffectTab);
         auto* add = test.view->editorView()->settingsWidget()->findChild<EffectListWidget*>()->findChild<QPushButton*>(
             QStringLiteral("add"));
         ASSERT_TRUE(add && add->isVisible() && add->isEnabled());
         QTest::mouseClick(add, Qt::LeftButton);
         QWidget* chooser = nullptr;
         ASSERT_TRUE(test_support::spinUntil([&] {
             for (QWidget* each : test.view->findChildren<QWidget*>(QStringLiteral("EffectTypeWidget")))
                 if (each->isVisible())
                     chooser = each;
             return chooser != nullptr;
         })) << "no effect chooser";
         auto* fade = chooser->findChild<QWidget*>(QStringLiteral("fade_in"));
         ASSERT_NE(fade, nullptr);
         QTest::mouseClick(chooser, Qt::LeftButton, {}, fade->mapTo(chooser, fade->rect().center()));
     }},
    {"EffectType", selecting(kTitlePage, kSun),
     [](SampleInEditor& test) {
         // The sun's first effect, clicked in the Effect tab's list, shows its settings, whose first box is its kind.
         showTab(test, PageSettingsWidget::EffectTab);
         EffectListViewItem* row = nullptr;
         ASSERT_TRUE(test_support::spinUntil([&] {
             for (auto* each : test.view->editorView()->settingsWidget()->findChildren<EffectListViewItem*>())
                 if (each->isVisible() && !row)
                     row = each;
             return row != nullptr;
         })) << "the sun shows no effect";
         QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
         auto* kind = control<ComboSelection>(test, "attr_widget", "type_combo");
         ASSERT_NE(kind, nullptr);
         QTest::mouseClick(kind, Qt::LeftButton);
         ASSERT_TRUE(test_support::spinUntil([&] { return kind->itemAt(0) && kind->itemAt(0)->isVisible(); }));
         QTest::mouseClick(kind->itemAt(kind->currentIndex() == 0 ? 1 : 0), Qt::LeftButton);
     }},
    {"AlignLeft", [](SampleInEditor& test) { test.take(Selection::TwoElements); },
     [](SampleInEditor& test) { click(test, "LayoutElementsWidget", "element_left"); }},
    {"OrderUp", selecting(kTitlePage, kSun), [](SampleInEditor& test) { click(test, "PropertyZOrderWidget", "z_up"); }},
};

INSTANTIATE_TEST_SUITE_P(OnTheSample, EveryPanel, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<PanelRow>& info) { return std::string(info.param.name); });

} // namespace
