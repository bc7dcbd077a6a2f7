/*
 * Checks the theme colour dialog from its layout down to what a typed code does to an item. The
 * fixture shows a real, active dialog, because an edit is finished by Return or by the loss of
 * focus, and type() goes through one of those two ways. The results are then read back from four
 * places: the field's text, the style sheets of the item's labels, the list that the dialog
 * returns and the item's own signal. The last case destroys a dialog while one of its fields still
 * has the focus.
 */
#include "editor/widgets/color/color_list_dialog.h"
#include "editor/widgets/color/color_list_item_widget.h"
#include "tests/support/qt/screenshots.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QList<QString> kTheme{"#fefefe", "#333333", "#000000", "#ffffff", "#39c51d",
                            "#00eab6", "#00ccf5", "#2873f4", "#675cf0", "#e72cc4"};

// Reads the shades back from the style sheets of lbl_1 to lbl_5 by cutting off the "background:"
// prefix, so a change in the way an item writes its style must be followed here. lbl_0 is left out
// because it is the swatch, which swatchOf() reads.
QStringList shadesOf(const ColorListItemWidget& item)
{
    QStringList shades;
    for (int i = 1; i <= 5; ++i)
        shades << item.findChild<QLabel*>(QString("lbl_%1").arg(i))->styleSheet().mid(QString("background:").size());
    return shades;
}

} // namespace

TEST(ColorListDialogTest, BlendsTheFiveShadesAsThePainterDoes)
{
    struct Case
    {
        int index;
        const char* color;
        QStringList shades;
    };
    // A shade is the base colour with white or black laid over it. For #333333 the fourth shade is
    // black at alpha 63: 51 * (255 - 63) / 255 = 38.4, which gives #262626.
    const Case cases[] = {
        {0, "#123456", {"#ffffff", "#fefefe", "#fefefe", "#bfbfbf", "#989898"}}, // base #FEFEFE whatever the colour
        {1, "#123456", {"#cccccc", "#999999", "#656565", "#262626", "#1f1f1f"}}, // base #333333
        {2, "#000000", {"#bfbfbf", "#7f7f7f", "#3f3f3f", "#000000", "#000000"}},
        {3, "#ffffff", {"#ffffff", "#ffffff", "#ffffff", "#c0c0c0", "#999999"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shadesOf(ColorListItemWidget(QColor(c.color), c.index)), c.shades) << c.index;
}

TEST(ColorListDialogTest, LaysTenColoursOutInTwoColumns)
{
    ColorListDialog dialog(kTheme);
    auto* grid = dialog.findChild<QGridLayout*>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->columnCount(), 2);
    // Items fill the grid row by row, so row 1, column 1 holds index 1 * 2 + 1 = 3.
    auto* fourth = qobject_cast<ColorListItemWidget*>(grid->itemAtPosition(1, 1)->widget());
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->index(), 3);
}

class ColorListEditTest : public testing::Test
{
protected:
    void SetUp() override
    {
        dialog.resize(368, 478);
        ASSERT_TRUE(test_support::showAndActivate(dialog));
    }

    /// Types into the code field of item `index` and presses Return there, or, for an empty text, which the
    /// validator does not let Return finish, leaves the field.
    void type(int index, const QString& text)
    {
        // An empty text moves the focus to the next item, so it needs an index below the last one;
        // item() returns null past the end.
        QLineEdit* edit = item(index)->findChild<QLineEdit*>();
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
        if (text.isEmpty())
            item(index + 1)->findChild<QLineEdit*>()->setFocus();
        else
            QTest::keyClick(edit, Qt::Key_Return);
    }
    ColorListItemWidget* item(int index) const
    {
        for (auto* candidate : dialog.findChildren<ColorListItemWidget*>())
            if (candidate->index() == index)
                return candidate;
        return nullptr;
    }

    /// The colour that the swatch of item `index` shows.
    QString swatchOf(int index) const
    {
        const QString style = item(index)->findChild<QLabel*>("lbl_0")->styleSheet();
        // Without a match captured(1) is an empty string, so a swatch in another format fails the
        // comparison instead of passing unnoticed.
        return QRegularExpression("background:(#[0-9a-f]{6})").match(style).captured(1);
    }

    ColorListDialog dialog{kTheme};
};

TEST_F(ColorListEditTest, CodesArePaddedAndReportedWithoutAlpha)
{
    struct Case
    {
        const char* typed;
        const char* shown;
        const char* reported;
    };
    // Up to six digits are filled with zeros on the left and given the alpha ff: "abc" becomes
    // 000abc, then ff000abc. Seven digits get one zero, so "1234567" becomes 01234567, whose first
    // pair counts as alpha and is dropped from the reported #234567. Six digits stay as typed.
    for (const Case& c : {Case{"abc", "ff000abc", "#000abc"}, Case{"1234567", "01234567", "#234567"},
                          Case{"", "ff000000", "#000000"}, Case{"39c51d", "39c51d", "#39c51d"}}) {
        type(4, c.typed);
        EXPECT_EQ(item(4)->findChild<QLineEdit*>()->text(), c.shown) << c.typed;
        EXPECT_EQ(dialog.colorList().at(4), c.reported) << c.typed;
        EXPECT_TRUE(dialog.isVisible()); // Return in a field does not close the dialog
    }
    EXPECT_EQ(swatchOf(4), "#39c51d");
    EXPECT_EQ(shadesOf(*item(4)).at(3), ColorListDialog::blendColors(QColor("#39c51d"), QColor(0, 0, 0, 63)).name());
    test_support::grab(dialog, "color_list_dialog");
}

TEST_F(ColorListEditTest, ACodeThatNamesNoColourBringsThePreviousBack)
{
    type(4, "39c51d");
    const QStringList shades = shadesOf(*item(4));
    // The spy is created after the valid edit, so the count of 0 below speaks for the rejected
    // code alone.
    QSignalSpy reported(item(4), &ColorListItemWidget::editFinished);
    // The underscore does get into the field: were it refused, the remaining "124" would be padded
    // and accepted.
    type(4, "12_4");
    EXPECT_EQ(item(4)->findChild<QLineEdit*>()->text(), "39c51d");
    EXPECT_EQ(dialog.colorList().at(4), "#39c51d");
    EXPECT_EQ(swatchOf(4), "#39c51d");
    EXPECT_EQ(shadesOf(*item(4)), shades);
    EXPECT_EQ(reported.count(), 0);
}

TEST_F(ColorListEditTest, TheFirstTwoItemsKeepTheirShades)
{
    // Items 0 and 1 blend from fixed bases, so a new colour reaches the list and the swatch but
    // not the five shades.
    const QStringList before = shadesOf(*item(1));
    type(1, "ff0000");
    EXPECT_EQ(dialog.colorList().at(1), "#ff0000");
    EXPECT_EQ(swatchOf(1), "#ff0000");
    EXPECT_EQ(shadesOf(*item(1)), before);
}

TEST_F(ColorListEditTest, ConfirmAcceptsAndCancelRejects)
{
    // Both buttons carry the object name "normal" and differ by their order only: confirm comes
    // first, cancel second.
    dialog.findChildren<QPushButton*>("normal").at(0)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // A second dialog is needed because the first one already holds its result.
    ColorListDialog other(kTheme);
    other.show();
    other.findChildren<QPushButton*>("normal").at(1)->click();
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

TEST(ColorListDialogTest, GoingAwayWithAFocusedFieldReportsToNoList)
{
    // Allocated by hand so that the destructor runs while the dialog is still visible. Nothing is
    // checked afterwards: the case passes by getting through the delete.
    auto* dialog = new ColorListDialog(kTheme);
    ASSERT_TRUE(test_support::showAndActivate(*dialog));
    QLineEdit* field = dialog->findChildren<QLineEdit*>().at(3);
    field->setFocus();
    field->setText("abc");
    delete dialog; // hiding takes the field's focus; its report must not reach the half-destroyed dialog
}
