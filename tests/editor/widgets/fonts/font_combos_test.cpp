/*
 * Checks two font drop-downs: which rows their pop-ups list and in what order, which clicks choose
 * a font, and how a row's download succeeds, fails or is cancelled. The boxes get pointers to
 * entries that the fixture or the FontSettings catalogue owns, so the outcome of a download is
 * read from the same FontInfo the row works on. The download tests run against a platform started
 * by their fixture and spin the event loop until the entry, a signal or a toast tells the result.
 */
#include "base/widgets/toast_label.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/web/transport.h"
#include "editor/widgets/fonts/font_combo_box.h"
#include "editor/widgets/fonts/font_item.h"
#include "editor/widgets/fonts/font_series_combo_box.h"
#include "editor/widgets/fonts/font_series_item.h"
#include "editor/widgets/painted/pie_frame.h"
#include "tests/editor/services/font_catalogue.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/screenshots.h"
#include "webapi/download_resources_task.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using test_support::spinUntil;

namespace {

constexpr char kDownloadable[] = "Velbor Mono";

FontInfo makeFont(const QString& family, const QString& weight, bool installed, bool enabled = true)
{
    FontInfo font;
    font.family = family;
    font.weight = weight;
    font.file = family + ".ttf";
    font.installed = installed;
    font.enabled = enabled;
    return font;
}

/// Clicks a popup row as the user does: press and release in place.
void clickRow(QWidget* row)
{
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(4, 4));
}

// Looks through all widgets, because a toast is laid over whichever window was active. isVisible()
// also needs the parents to be shown, so a toast on a hidden window does not count.
QStringList toastsShown()
{
    QStringList texts;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* toast = qobject_cast<ztcb::ToastLabel*>(widget); toast && toast->isVisible())
            texts << toast->text();
    return texts;
}

QString downloadPath(const QString& fileName)
{
    return FontSettings::downloadDir().absoluteFilePath(fileName);
}

} // namespace

class FontComboBoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(useEditorStyle());
        // Handed over in the reverse of the order the rows should take, so that a pop-up that kept
        // the given order would fail.
        combo.fonts = {&disabled, &missing, &installed};
        combo.resize(120, 28);
        ASSERT_TRUE(test_support::showAndActivate(combo));
    }

    // The entries stand before `combo`, which holds their addresses, and so outlive it.
    FontInfo disabled = makeFont("Velbor Test Italic", "Italic", true, false);
    FontInfo missing = makeFont("Velbor Test Bold", "Bold", false);
    FontInfo installed = makeFont("Velbor Test", "Default", true);
    FontComboBox combo;
};

TEST_F(FontComboBoxTest, RowsGoInstalledThenDownloadableThenDisabled)
{
    combo.setWeight("Default");
    combo.showPopup();
    const QList<FontItem*> rows = combo.items();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0)->font(), &installed);
    EXPECT_EQ(rows.at(0)->objectName(), "font_install");
    EXPECT_EQ(rows.at(1)->objectName(), "font_uninstall");
    // This font is installed as well; `enabled` being false outweighs that and puts it last.
    EXPECT_EQ(rows.at(2)->objectName(), "font_disabled");
    EXPECT_TRUE(rows.at(0)->isSelected());
    // isVisibleTo() tells whether the button would show if its row did, so the answer does not
    // depend on the pop-up being open.
    EXPECT_TRUE(rows.at(1)->findChild<QPushButton*>("font_download_btn")->isVisibleTo(rows.at(1)));
    EXPECT_FALSE(rows.at(2)->findChild<QPushButton*>("font_download_btn")->isVisibleTo(rows.at(2)));
    test_support::grab(*combo.popup(), "font_combo_popup");

    QSignalSpy selected(&combo, &FontComboBox::fontSelected);
    clickRow(rows.at(2));
    clickRow(rows.at(1));
    EXPECT_EQ(selected.count(), 0);
    clickRow(rows.at(0));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toString(), "Velbor Test");
    EXPECT_FALSE(combo.popup()->isVisible());
}

// "Bold" is found, although that font is not installed, and becomes the weight. "Heavy" matches
// none of the three fonts, so only the label takes it and weight() stays "Bold".
TEST_F(FontComboBoxTest, AnUnknownWeightShowsButKeepsTheFontFoundLast)
{
    EXPECT_TRUE(combo.weight().isNull());
    combo.setWeight("Bold");
    combo.setWeight("Heavy");
    EXPECT_EQ(combo.findChild<QLabel*>("font_weight")->text(), "Heavy");
    EXPECT_EQ(combo.weight(), "Bold");
}

TEST_F(FontComboBoxTest, ADraggedPressIsNoClick)
{
    combo.showPopup();
    QSignalSpy selected(&combo, &FontComboBox::fontSelected);
    FontItem* row = combo.items().at(0);
    QTest::mousePress(row, Qt::LeftButton, {}, QPoint(2, 2));
    // A move of exactly the start distance already counts as a drag. The row is that of the
    // installed font, which a plain click would choose.
    QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(2 + QApplication::startDragDistance(), 2));
    EXPECT_EQ(selected.count(), 0);
}

TEST_F(FontComboBoxTest, APressRightAfterThePopupHidIsIgnored)
{
    QTest::mouseClick(&combo, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return combo.popup()->isVisible(); }));
    // Nothing may wait between this and the next click: the box ignores a press only for a short
    // time after the hide, and a pause would let the list open again.
    combo.popup()->hide();
    QTest::mouseClick(&combo, Qt::LeftButton);
    EXPECT_FALSE(combo.popup()->isVisible());
}

/// The catalogue's downloadable font, fetched from the local platform through the editor's client.
class FontDownloadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(useEditorStyle());
        font = useFontCatalogueOfThisTest().font(kDownloadable);
        ASSERT_TRUE(font);
        ASSERT_FALSE(font->installed);
        combo.fonts = {font};
        ASSERT_TRUE(test_support::showAndActivate(window));
        combo.setParent(&window);
        combo.resize(120, 28);
        // setParent() hides a widget, and the window is already on show, so the box has to be
        // shown by itself.
        combo.show();
        // The popup's rows, built as it opens but with the popup left closed. A popup shown and hidden here takes the
        // activation for a moment once the window system has answered, which may be after any wait here has ended;
        // a toast made in that moment goes to the hidden popup, where nobody sees it.
        combo.initPopupList();
        row = combo.items().at(0);
        // Toasts show over the active window.
        ASSERT_EQ(QApplication::activeWindow(), &window);
    }

    // Declared first and so destroyed last: the platform and the transport are still there while
    // the widgets, and any download a row has going, are taken down.
    test_support::RunningPlatform platform;
    Transport transport;
    QWidget window;
    FontComboBox combo;
    FontInfo* font = nullptr;
    // Belongs to the pop-up and holds only until the rows are built again, as showPopup() does;
    // after that, take the row from items() anew.
    FontItem* row = nullptr;
};

TEST_F(FontDownloadTest, ADownloadInstallsTheFontAndItsFirstClickChoosesIt)
{
    QList<FontInfo*> installed;
    QObject::connect(&combo, &FontComboBox::downloadSuccess, [&](FontInfo* fi) { installed << fi; });
    QSignalSpy selected(&combo, &FontComboBox::fontSelected);
    combo.popup()->show(); // as the panel opens it, without building new rows
    combo.downloadFont(font);
    EXPECT_TRUE(row->findChild<QPushButton*>("font_cancel_btn")->isVisibleTo(row));
    ASSERT_TRUE(spinUntil([&] { return !installed.isEmpty(); }));
    // Comparing the whole list also catches a signal sent twice.
    EXPECT_EQ(installed, QList<FontInfo*>{font});
    EXPECT_TRUE(font->installed);
    // A font just installed stays unseen until its row is clicked, which the end of this test
    // checks.
    EXPECT_FALSE(font->seen);
    EXPECT_EQ(row->objectName(), "font_install");
    EXPECT_FALSE(combo.popup()->isVisible());
    EXPECT_FALSE(row->findChild<QPushButton*>("font_download_btn")->isVisibleTo(row));

    combo.showPopup();
    FontItem* fresh = combo.items().at(0);
    test_support::grab(*combo.popup(), "font_combo_new_font");
    clickRow(fresh);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toString(), kDownloadable);
    EXPECT_TRUE(font->seen);
}

TEST_F(FontDownloadTest, ThePieShowsTheProgressAndSwapsWithTheCancelButtonUnderThePointer)
{
    auto* pie = row->findChild<PieFrame*>("font_progress");
    auto* cancel = row->findChild<QPushButton*>("font_cancel_btn");
    row->download();
    auto* task = row->findChild<ztcb::DownloadResourcesTask*>();
    ASSERT_TRUE(task);
    EXPECT_TRUE(cancel->isVisibleTo(row));
    // The events are sent by hand, so the swap does not depend on where the real pointer is.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(cancel, &leave);
    EXPECT_TRUE(pie->isVisibleTo(row));
    EXPECT_FALSE(cancel->isVisibleTo(row));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(pie, &enter);
    EXPECT_TRUE(cancel->isVisibleTo(row));
    EXPECT_FALSE(pie->isVisibleTo(row));

    // With the popup closed neither control is visible, so the first report brings the pie back.
    ASSERT_FALSE(combo.popup()->isVisible());
    QList<std::pair<int, bool>> seen;
    // Slots run in the order they were connected, and this one is connected after download(), so
    // the row has already dealt with a report when the pie is read here.
    QObject::connect(task, &ztcb::DownloadResourcesTask::progress, row, [&](qint64 received, qint64 total) {
        // A total of 0 or less gives no share to compute. Otherwise the angle is the share of a
        // full circle, cut to whole degrees: 50 of 200 bytes gives 90, and the difference to the
        // pie must be 0.
        if (total > 0)
            seen.append({int(double(received) / total * 360) - pie->angle(), pie->isVisibleTo(row)});
    });
    ASSERT_TRUE(spinUntil([&] { return font->installed; }));
    // Without a single report the loop below would check nothing and pass.
    ASSERT_FALSE(seen.isEmpty());
    for (const auto& [difference, pieShown] : seen) {
        EXPECT_EQ(difference, 0);
        EXPECT_TRUE(pieShown);
    }
    EXPECT_FALSE(pie->isVisibleTo(row));
    EXPECT_FALSE(cancel->isVisibleTo(row));
}

TEST_F(FontDownloadTest, AWrongChecksumSaysInstallFailed)
{
    // Changed before the download starts, so the transfer itself goes through and the check of the
    // fetched file is what fails. The file must then go, and the download button must come back
    // for another try.
    font->md5 = "00000000000000000000000000000000";
    int installed = 0;
    QObject::connect(row, &FontItem::downloadSuccess, [&] { ++installed; });
    row->download();
    ASSERT_TRUE(spinUntil([&] {
        // Looked up in the row's own translation context, so the comparison holds for whatever
        // wording is installed.
        return toastsShown().contains(QCoreApplication::translate("FontDownloadRow", "Install failed."));
    })) << toastsShown().join("|").toStdString();
    EXPECT_EQ(installed, 0);
    EXPECT_FALSE(font->installed);
    EXPECT_TRUE(row->findChild<QPushButton*>("font_download_btn")->isVisibleTo(row));
    EXPECT_FALSE(QFile::exists(downloadPath(font->file)));
}

TEST_F(FontDownloadTest, CancellingIsSilentAndSparesAnotherRowsFile)
{
    row->download();
    ASSERT_TRUE(row->isDownloading());
    // Meanwhile another row has fetched and installed the same file.
    QFile other(downloadPath(font->file));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    row->cancel();
    EXPECT_FALSE(row->isDownloading());
    EXPECT_TRUE(row->findChild<QPushButton*>("font_download_btn")->isVisibleTo(row));
    EXPECT_FALSE(QFile::exists(downloadPath(font->file + ".tmp")));
    EXPECT_TRUE(QFile::exists(downloadPath(font->file)));
    // A toast could still be waiting in the event queue, so that is emptied before finding none.
    test_support::drainEvents();
    EXPECT_TRUE(toastsShown().isEmpty());
}

TEST_F(FontDownloadTest, AFailedDownloadSaysSo)
{
    // Only the entry is changed: the row asks the platform for a file it does not have.
    font->file = "Missing.ttf";
    row->download();
    ASSERT_TRUE(spinUntil(
        [&] { return toastsShown().contains(QCoreApplication::translate("FontDownloadRow", "Download failed.")); }));
    EXPECT_FALSE(row->isDownloading());
    EXPECT_TRUE(row->findChild<QPushButton*>("font_download_btn")->isVisibleTo(row));
    EXPECT_FALSE(QFile::exists(downloadPath("Missing.ttf.tmp")));
}

class FontSeriesComboBoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(useEditorStyle());
        // Taken by reference, because the box keeps the addresses of the catalogue's own groups;
        // the address of a loop copy would be dead by the next turn.
        for (LanguageFont& group : FontSettings::instance()->languageFonts)
            combo.languageFonts.append(&group);
        combo.resize(220, 28);
        ASSERT_TRUE(test_support::showAndActivate(combo));
    }

    // The object names in layout order. Layout items without a widget, such as spacers, are passed
    // over.
    QStringList panelNames() const
    {
        QStringList names;
        QLayout* layout = combo.popup()->findChild<QFrame*>("font_panel")->layout();
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* widget = layout->itemAt(i)->widget())
                names << widget->objectName();
        return names;
    }

    FontSeriesComboBox combo;
};

TEST_F(FontSeriesComboBoxTest, ListsReadyThenRecommendedSeries)
{
    // The family of a single weight is traced back to its series, whose row, the third, is then
    // the selected one.
    combo.setFontFamily("Velbor Serif Bold");
    EXPECT_EQ(combo.fontName(), "Velbor Serif");
    combo.showPopup();
    EXPECT_EQ(panelNames(), (QStringList{"font_install", "font_install", "font_install", "font_separator",
                                         "font_recommend", "font_uninstall"}));
    EXPECT_EQ(combo.popup()->height(), FontSeriesComboBox::kPopupHeight);
    test_support::grab(*combo.popup(), "font_series_popup");

    // items() holds font rows only, without the "font_separator" and "font_recommend" widgets
    // between them, so rows.at(3) is the sixth widget of the panel, the "font_uninstall" one.
    const QList<FontSeriesItem*> rows = combo.items();
    EXPECT_TRUE(rows.at(2)->isSelected());
    QSignalSpy selected(&combo, &FontSeriesComboBox::fontSelected);
    clickRow(rows.at(3)); // not installed: only its button acts
    EXPECT_EQ(selected.count(), 0);
    clickRow(rows.at(1));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toString(), "Velbor Sans");
    EXPECT_EQ(combo.fontName(), "Velbor Sans");

    combo.showPopup(); // reopening keeps the rows
    EXPECT_EQ(combo.items(), rows);
    EXPECT_TRUE(rows.at(1)->isSelected());
    EXPECT_FALSE(rows.at(2)->isSelected());
}

// Sixty wide letters do not fit into a box 220 pixels wide: the label is cut with an ellipsis,
// while fontName() still gives the full name. An unknown family empties the label.
TEST_F(FontSeriesComboBoxTest, LongNamesAreElidedAndUnknownFamiliesShowNothing)
{
    const QString longName(60, QLatin1Char('W'));
    combo.setFontName(longName);
    EXPECT_EQ(combo.fontName(), longName);
    EXPECT_TRUE(combo.findChild<QLabel*>("font_name")->text().endsWith(QChar(0x2026)));
    combo.setFontFamily("No Such Family");
    EXPECT_TRUE(combo.findChild<QLabel*>("font_name")->text().isEmpty());
}
