/*
 * Takes the platform's sample courseware through the editor's document layer and into the player,
 * in one test. A helper downloads the document and its resource files into the editor's resource
 * folder. The test then swaps the summary control on the last page, turns a preprocessed clone
 * into the player's XML and plays it in a real window. The resource folder joins the two halves:
 * the files written there by the helper are the ones copied to the player, so nothing can play
 * unless the download succeeded.
 */
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/preprocess_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/services/settings/global_settings.h"
#include "model/courseware.h"
#include "model/elements/element_summary_control.h"
#include "player/core/initialize.h"
#include "player/core/loading/courseware_loader.h"
#include "player/core/player.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"
#include "player/view/player_widget.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace test_support;

namespace {

constexpr char kSampleId[] = "100001";
// The last of these, index 8, is taken to be the summary page.
constexpr int kSamplePages = 9;
// Id of the summary element that the sample's last page already has; it is tied to the sample's
// content.
constexpr int kSampleSummary = 2068;

/// What the editor has of the platform's sample: its XML, with every file of its resource table in the editor's
/// resource folder under the name that the document layer looks up.
bool openFromPlatform(const RunningPlatform& platform, Courseware& courseware)
{
    const RunningPlatform::Headers asEditor = RunningPlatform::signedWith(platform.sign(kSampleId, "EDIT"));
    const QString xml =
        platform.send("GET", QString("/v5/editor_contents/") + kSampleId, asEditor).data()["content"].toString();
    courseware.setResRootDir(GlobalSettings::resDir().absolutePath());
    if (!courseware_util::openFromXml(courseware, xml))
        return false;
    for (const ztc::Resource* resource : courseware.model()->GetResources().GetAll()) {
        // A record without a URL has nothing to download and does not fail the helper.
        if (resource->url.empty())
            continue;
        const RunningPlatform::Reply file = platform.send("GET", QString::fromStdString(resource->url));
        QFile local(courseware.resourceLocalFileName(QString::fromStdString(resource->id)));
        // The order matters: a reply other than 200 ends here before the local file is opened, so
        // an error body never overwrites it. Comparing the written count with the body's size
        // catches a short write as well as the -1 of a failed one.
        if (file.httpStatus != 200 || !local.open(QIODevice::WriteOnly) || local.write(file.body) != file.body.size())
            return false;
    }
    return true;
}

} // namespace

TEST(TheSampleCourse, OpensInTheEditorAndPlaysWithASummaryPageFromTheTemplates)
{
    RunningPlatform platform{QStringList{}};
    Courseware courseware;
    ASSERT_TRUE(openFromPlatform(platform, courseware));
    EXPECT_FALSE(courseware.isModified());
    Story* story = courseware.storyAt(0);
    ASSERT_EQ(story->pageCount(), kSamplePages);
    // Stored as packaged: packaging it unchanged leaves its narration as it is, rather than joining it anew.
    EXPECT_FALSE(story->primaryMediaSign(false).isEmpty());
    EXPECT_EQ(story->primaryMediaSign(false), story->primaryMediaSign(true));

    // The summary page shows the summary control that the editor makes from its templates.
    Page* summaryPage = story->findPageAt(kSamplePages - 1);
    ElementManager* elements = summaryPage->baseLayer()->elementManager();
    // The stored control goes first, so that the one checked below and shown by the player is the
    // one just made.
    elements->removeElement(elements->elementById(kSampleSummary));
    Element* summary = elements->addElement("summaryControl", 0, Constants::kInvalidElementPos);
    ASSERT_NE(summary, nullptr);
    const auto* control = summary->model()->As<ztc::ElementSummaryControl>();
    ASSERT_TRUE(control && control->GetLearnedGroup() && control->GetUnlearnedGroup());
    EXPECT_GT(control->GetLearnedGroup()->GetChildCount(), 0);
    // As before every hand-over: the pages are timed and what the player reads is written.
    courseware.beginToSave();

    // Taken after the save preparation and before the preprocessing, so that the comparison below
    // sees only what the preprocessing changes.
    const QString editorXml = courseware_util::toEditorXml(courseware);
    const std::unique_ptr<ztc::Courseware> clone = courseware.model()->Clone(false);
    preprocess_util::preprocessCourseware(*clone, true);
    const QString playerXml = courseware_util::toPlayerXml(*clone);
    EXPECT_EQ(courseware_util::toEditorXml(courseware), editorXml) << "preprocessing changed the editor's document";
    // The sample's texts space their lines in percent, which the editor's document keeps; the player gets the fixed
    // heights at which the canvas shows them, none of them 0.
    EXPECT_GT(editorXml.count(QStringLiteral("line-height:130%")), 0);
    // The count above 0 in the editor's XML gives this check its meaning: without percent heights
    // at the start, finding none here would prove nothing.
    EXPECT_EQ(playerXml.count(QStringLiteral("line-height:130%")), 0);
    EXPECT_FALSE(playerXml.contains(QStringLiteral("line-height:0px")));

    // SDL reads this variable when its audio starts, so it is set before the player is
    // initialized.
    qputenv("SDL_AUDIODRIVER", "none");
    ASSERT_TRUE(ztcp::Initialize({}));
    {
        // Locals are destroyed in reverse order: first the player, then the window it was given,
        // and both before UnInitialize.
        QWidget window;
        (new QVBoxLayout(&window))->setContentsMargins({});
        window.resize(1280, 720);
        ztcp::Player player(scratchPath("player"), {}, &window);
        window.layout()->addWidget(player.view());
        ASSERT_TRUE(showAndActivate(window));
        ASSERT_TRUE(player.coursewareLoader()->prepareCoursewareDirs());
        const QDir played(player.coursewareLoader()->coursewareResDir());
        for (const ztc::Resource* resource : clone->GetResources().GetAll()) {
            const QString id = QString::fromStdString(resource->id);
            const QString file = courseware.resourceLocalFileName(id);
            ASSERT_TRUE(QFile::exists(file)) << resource->id;
            QFile::copy(file, played.filePath(id + '.' + QString::fromStdString(resource->extension)));
        }

        // The spy is in place before the content is opened, so a load that finishes during the
        // call is counted too.
        QSignalSpy loads(&player, &ztcp::Player::loadFinished);
        ASSERT_TRUE(player.openContent(kSampleId, "The water cycle", playerXml));
        ASSERT_TRUE(spinUntil(loads));
        ASSERT_EQ(loads.first().at(0).toInt(), 0) << loads.first().at(1).toString().toStdString();
        ASSERT_EQ(player.pageCount(), kSamplePages);
        const ztcp::Story& shown = *player.courseware()->storyAt(0);
        for (int index = 0; index < kSamplePages; ++index) {
            player.setIgnoreLimit(true);
            // Aiming 100 past the start keeps the position off the border with the page before: a
            // page starting at 2000 is reached at 2100.
            player.setPosition(shown.pageAt(index)->startTime() + 100);
            player.setIgnoreLimit(false);
            ASSERT_TRUE(spinUntil([&] { return player.currentPageIndex() == index && player.isCurrentPageReady(); }))
                << "page " << index + 1;
        }
        EXPECT_TRUE(player.hasArrivedSummaryPage());
        const QImage picture = grab(window, "editor_summary_page");
        // Every 16th pixel each way gives 80 x 45 = 3600 samples at 1280 x 720. More than 8
        // colours among them tells a painted page from a blank one without pinning down its look.
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); y += 16) {
            for (int x = 0; x < picture.width(); x += 16)
                colours.insert(picture.pixel(x, y));
        }
        EXPECT_GT(colours.size(), 8);
    }
    drainEvents();
    ztcp::UnInitialize();
}
