#include "editor/services/fonts/font_settings.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/fonts/font_combo_box.h"
#include "editor/widgets/fonts/font_series_combo_box.h"
#include "tests/editor/widgets/editor_style.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct DropDownBox
{
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<QWidget*(QWidget&)> popup;
};

} // namespace

// Each box takes a press that comes within 20 ms of its pop-up's hide for the press outside the pop-up that hid it.
// A box whose pop-up had never shown took every press of its first 20 ms for one, so that a window whose box was
// clicked as soon as it was shown, as a test does on a display that answers at once, showed no list.
TEST(DropDownBoxes, OpenAtAPressThatComesAsSoonAsTheyAreShown)
{
    ASSERT_TRUE(useEditorStyle());
    static FontInfo font;
    font.family = font.file = QStringLiteral("Velbor Test");
    font.weight = QStringLiteral("Default");
    font.installed = font.enabled = true;
    const DropDownBox boxes[] = {
        {"selection",
         [] {
             auto box = std::make_unique<ComboSelection>();
             box->addItem(QStringLiteral("Page 1"), 1);
             return box;
         },
         [](QWidget& box) {
             return static_cast<QWidget*>(box.findChild<QFrame*>(QStringLiteral("drop_list_container")));
         }},
        {"font",
         [] {
             auto box = std::make_unique<FontComboBox>();
             box->fonts = {&font};
             return box;
         },
         [](QWidget& box) { return static_cast<QWidget*>(static_cast<FontComboBox&>(box).popup()); }},
        {"font series",
         [] {
             auto box = std::make_unique<FontSeriesComboBox>();
             for (LanguageFont& group : FontSettings::instance()->languageFonts)
                 box->languageFonts.append(&group);
             return box;
         },
         [](QWidget& box) { return static_cast<QWidget*>(static_cast<FontSeriesComboBox&>(box).popup()); }},
    };
    for (const DropDownBox& each : boxes) {
        const std::unique_ptr<QWidget> box = each.make();
        box->resize(200, 28);
        box->show();
        QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(10, 10));
        QWidget* popup = each.popup(*box);
        if (!popup || !popup->isVisible()) {
            ADD_FAILURE() << "the " << each.name << " box showed no list";
            continue;
        }

        // The press that hides the pop-up, outside it, also reaches the box at once; that one is not taken.
        popup->hide();
        QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_FALSE(popup->isVisible()) << each.name;
    }
}
