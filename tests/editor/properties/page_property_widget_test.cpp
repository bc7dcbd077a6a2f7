/*
 * Works the page panel through its own widgets and checks what reaches the page model, the saved
 * XML and the undo stack. The fixture looks up boxes and combos by object name, answers the file
 * dialog that the panel opens, and reads attributes back from the serialized page. Several tests
 * take the whole XML as a snapshot, act on a widget, undo and compare, so a change that escapes
 * its undo step shows as a text difference. Picture files are written to the scratch directory
 * before the dialog opens, and the answer to a dialog is armed before the click that opens it.
 */
#include "editor/document/pages/page_manager.h"
#include "editor/properties/page/page_property_widget.h"
#include "editor/properties/picture_choice.h"
#include "editor/services/settings/user_settings.h"
#include "editor/widgets/color/color_fill_frame.h"
#include "editor/widgets/combo/combo_selection.h"
#include "model/page.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/properties/modal.h"
#include "tests/editor/properties/panel_page.h"
#include "tests/support/qt/paths.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>

namespace {

using properties_test::PanelPage;

/// A PNG of that many bytes, padded after its end, which readers ignore.
QString pictureOfSize(const QString& name, qint64 bytes, const QColor& color = Qt::red)
{
    const QString path = test_support::scratchPath(name);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    image.save(path, "PNG");
    QFile file(path);
    // Pads only when the encoded picture is shorter than the requested size. A size of 0 therefore
    // gives the plain 8 by 8 picture, and a file is never cut down.
    if (file.open(QIODevice::Append) && bytes > file.size())
        file.write(QByteArray(static_cast<int>(bytes - file.size()), '\0'));
    // The QFile is closed on return, which flushes the padding before the caller hands the path to
    // the panel.
    return path;
}

struct PagePanel : PanelPage
{
    PagePropertyWidget& panel() { return *host.pagePanel(); }
    // The name has to be the object name of a check box inside the panel, as findChild() gives
    // null for an unknown one and the result is dereferenced at once.
    QCheckBox& box(const char* name) { return *panel().findChild<QCheckBox*>(QLatin1String(name)); }
    ComboSelection& combo(const char* name) { return *panel().findChild<ComboSelection*>(QLatin1String(name)); }
    /// Clicks the swatch in picture mode and picks `file` in the dialog that opens; a message that follows is closed
    /// and its text kept in `message`.
    void pickPicture(const QString& file, QString* message = nullptr)
    {
        // Index 1 is the picture mode and index 0 the plain colour.
        combo("background_combo").setCurrentIndex(1);
        // Armed before the click below, because the answer has to run from inside the event loop
        // of the dialog that the click opens.
        properties_test::answerNextModal([file, message](QWidget& window) {
            auto* dialog = qobject_cast<QFileDialog*>(&window);
            ASSERT_TRUE(dialog);
            test_support::choosePath(*dialog, file);
            // Armed before accept(), since a refusal message follows the accepted dialog. The poll
            // cannot mistake the file dialog for the message, as its timer fires only once control
            // is back in an event loop.
            if (message)
                properties_test::dismissNextMessage(*message);
            // QFileDialog declares accept() protected, while QDialog has it public. The call is
            // virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        panel().findChild<ColorFillFrame*>("background_button")->findChild<QPushButton*>()->click();
    }
    /// A saved page's attribute, or an empty text.
    QString savedFlag(const char* attribute)
    {
        const QString saved = xml();
        // The [^>]* keeps the match inside one opening tag. With seekEnabled, a tag <normalPage
        // id="1" seekEnabled="false"> gives false. The first page tag that carries the attribute
        // is the one read, and without a match captured(1) is empty.
        const QRegularExpression pattern(
            QStringLiteral("<normalPage [^>]*%1=\"([^\"]*)\"").arg(QLatin1String(attribute)));
        return pattern.match(saved).captured(1);
    }
};

} // namespace

TEST_F(PagePanel, EachFlagReachesTheSavedPageAsItsBoxSaysAndUndoTakesItBack)
{
    // Each name serves both as the box's object name and as the attribute in the saved page. A
    // checked box does not always store true: checking seekEnabled stores false, whereas checking
    // recordLeavingStateEnabled stores true.
    const struct
    {
        const char* box;
        bool (ztc::Page::*flag)() const;
        bool checkedValue; // What checking the box stores.
    } cases[] = {
        {"prohibitSkipPage", &ztc::Page::IsProhibitSkipPage, true},
        {"hidePlayControls", &ztc::Page::IsHidePlayControls, true},
        {"pipEnabled", &ztc::Page::IsPipEnabled, false},
        {"pageBackwardEnabled", &ztc::Page::IsPageBackwardEnabled, false},
        {"pageForwardEnabled", &ztc::Page::IsPageForwardEnabled, false},
        {"seekEnabled", &ztc::Page::IsSeekEnabled, false},
        {"playPauseEnabled", &ztc::Page::IsPlayPauseEnabled, false},
        {"recordLeavingStateEnabled", &ztc::Page::IsRecordLeavingStateEnabled, true},
    };
    ASSERT_TRUE(panel().isEnabled());
    for (const auto& flag : cases) {
        SCOPED_TRACE(flag.box);
        const QString before = xml();
        ASSERT_FALSE(box(flag.box).isChecked());
        box(flag.box).click();
        // The getter is called through its member pointer, which lets one loop cover all the
        // flags.
        EXPECT_EQ((page->model()->*flag.flag)(), flag.checkedValue);
        EXPECT_EQ(savedFlag(flag.box), flag.checkedValue ? "true" : "false");
        EXPECT_TRUE(box(flag.box).isChecked());
        const QString after = xml();
        stack().undo();
        EXPECT_EQ(xml(), before);
        EXPECT_FALSE(box(flag.box).isChecked());
        stack().redo();
        EXPECT_EQ(xml(), after);
        // Leaves the flag as it was found, so the next case starts from an unchecked box and an
        // unchanged page.
        stack().undo();
    }
}

TEST_F(PagePanel, HidingAllControlsChecksAndLocksTheFourControlBoxesAndShowingThemFreesAll)
{
    // Seeking is switched off on its own first. At the end this tells "all four are enabled" apart
    // from "the earlier values are restored", which would leave seeking off.
    box("seekEnabled").click();
    ASSERT_FALSE(page->model()->IsSeekEnabled());
    box("hidePlayControls").click();
    // These boxes are checked when their control is off, so hiding the controls checks all four,
    // and locks them while the controls stay hidden.
    for (const char* name : {"playPauseEnabled", "pageBackwardEnabled", "pageForwardEnabled", "seekEnabled"}) {
        EXPECT_TRUE(box(name).isChecked()) << name;
        EXPECT_FALSE(box(name).isEnabled()) << name;
    }
    box("hidePlayControls").click();
    for (const char* name : {"playPauseEnabled", "pageBackwardEnabled", "pageForwardEnabled", "seekEnabled"}) {
        EXPECT_FALSE(box(name).isChecked()) << name;
        EXPECT_TRUE(box(name).isEnabled()) << name;
    }
    EXPECT_TRUE(page->model()->IsSeekEnabled()) << "showing the controls enables all four";
}

TEST_F(PagePanel, APictureOfFiveMebibytesIsTakenAndOneByteMoreOrNoPictureIsRefused)
{
    const QString before = xml();
    QString message;
    pickPicture(pictureOfSize("large.png", picture_choice::kMaxPictureBytes + 1), &message);
    EXPECT_EQ(message, QCoreApplication::translate("PictureChoice", "Please upload a picture no bigger than 5M"));
    // The directory is remembered even though the picture from it was refused.
    EXPECT_EQ(UserSettings::instance()->previousDir, QFileInfo(test_support::scratchPath()).absoluteFilePath());

    // The name ends in .png while the content is text, so the refusal has to come from reading the
    // file and not from its suffix.
    const QString text = test_support::scratchPath("notes.png");
    test_support::writeFile(text.toStdString(), "not a picture");
    pickPicture(text, &message);
    EXPECT_EQ(message,
              QCoreApplication::translate("PictureChoice", "Unsupported file format, Please try another file."));
    // Covers both refusals together: neither may change the page or leave an empty undo step.
    EXPECT_EQ(xml(), before);
    EXPECT_EQ(stack().count(), 0);

    // Exactly at the limit the picture is accepted. No message is awaited here, so none is passed
    // to pickPicture().
    pickPicture(pictureOfSize("exact.png", picture_choice::kMaxPictureBytes));
    EXPECT_FALSE(page->backgroundUrl().isEmpty());
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_TRUE(page->backgroundUrl().isEmpty()) << "undo keeps the resource, not the background";
}

TEST_F(PagePanel, TheColourChoiceTurnsThePageWhiteAndDropsItsPictureInOneStep)
{
    // Any colour but white would do, so that the white found below must come from the colour
    // choice.
    page->setBackgroundColor(QColor(Qt::blue));
    pickPicture(pictureOfSize("blue.png", 0, Qt::blue));
    ASSERT_FALSE(page->backgroundUrl().isEmpty());
    const QString withPicture = xml();

    combo("background_combo").setCurrentIndex(0);
    EXPECT_TRUE(page->backgroundUrl().isEmpty());
    EXPECT_EQ(page->backgroundColor(), QColor(Qt::white));
    // A single undo has to bring back both the picture and the blue, as the compared XML is that
    // of the whole document.
    stack().undo();
    EXPECT_EQ(xml(), withPicture);
    EXPECT_EQ(combo("background_combo").currentIndex(), 1) << "the panel follows the page";
}

TEST_F(PagePanel, APictureAppliedToAllPagesReachesNewPagesOnceAndUndoGivesEveryPageItsOwnBack)
{
    Story* story = courseware.storyAt(0);
    SharedPage second = story->newPage(0);
    // The two pages get different colours, so a mix-up of their backgrounds on undo would be
    // noticed.
    second->setBackgroundColor(QColor(Qt::green));
    page->setBackgroundColor(QColor(Qt::blue));
    pickPicture(pictureOfSize("all.png", 0));
    const QString picture = page->backgroundUrl();
    // Taken after the picture was picked but before it is applied to all, which is the point that
    // one undo must return to.
    const QString before = xml();

    panel().findChild<QPushButton*>("apply_all_button")->click();
    EXPECT_EQ(second->backgroundUrl(), picture);

    SharedPage added = story->newPage(0);
    host.setLayer(added->baseLayer());
    EXPECT_EQ(added->backgroundUrl(), picture) << "a page added after applying to all";
    added->setProperty(PageManager::kNewAddedProperty, false);
    host.setLayer(page->baseLayer());
    // The added page has to go before the XML is compared, because the snapshot was taken without
    // it.
    story->removePageAt(2);

    stack().undo();
    EXPECT_EQ(second->backgroundColor(), QColor(Qt::green));
    EXPECT_TRUE(second->backgroundUrl().isEmpty());
    EXPECT_EQ(page->backgroundUrl(), picture) << "the page had the picture before applying it to all";
    EXPECT_EQ(xml(), before);
    SharedPage later = story->newPage(0);
    host.setLayer(later->baseLayer());
    EXPECT_TRUE(later->backgroundUrl().isEmpty()) << "undo ended applying to all";
}

TEST_F(PagePanel, AnotherCoursewareForgetsTheBackgroundAppliedToAll)
{
    pickPicture(pictureOfSize("all.png", 0));
    panel().findChild<QPushButton*>("apply_all_button")->click();
    // Takes the host off its layer before clear() empties the courseware that the layer belongs
    // to.
    host.setLayer(nullptr);
    courseware.clear();
    SharedPage fresh = courseware.newStory(0)->newPage(0);
    host.setLayer(fresh->baseLayer());
    EXPECT_TRUE(fresh->backgroundUrl().isEmpty());
}

TEST_F(PagePanel, OnAnotherLayerOnlyTheLayersVisibilityShowsAndChangesInOneStep)
{
    Layer* upper = page->newLayer(layer->id());
    host.setLayer(upper);
    // isVisibleTo() asks whether a widget would show if the panel did, so the check does not
    // depend on a window on screen.
    EXPECT_TRUE(combo("visible_combo").isVisibleTo(&panel()));
    EXPECT_FALSE(box("prohibitSkipPage").isVisibleTo(&panel()));
    EXPECT_FALSE(combo("background_combo").isVisibleTo(&panel()));

    // The starting visibility is read and not assumed. Index 0 means visible and 1 hidden, so a
    // visible layer starts at 0, and choosing 1 hides it.
    const bool shown = upper->isVisible();
    EXPECT_EQ(combo("visible_combo").currentIndex(), shown ? 0 : 1);
    combo("visible_combo").setCurrentIndex(shown ? 1 : 0);
    EXPECT_EQ(upper->isVisible(), !shown);
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_EQ(upper->isVisible(), shown);
    EXPECT_EQ(combo("visible_combo").currentIndex(), shown ? 0 : 1);
}
