// A lesson whose texts are in a catalogue font that this machine lacks: a save and a package bring the font and add it
// before they derive anything from the texts' layout, and leave it where every later start finds it.

#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/packaging/courseware/save_courseware_task.h"
#include "editor/packaging/publish/package_courseware_task.h"
#include "editor/packaging/publish/simply_package_courseware_task.h"
#include "editor/services/fonts/font_settings.h"
#include "model/elements/element_text.h"
#include "tests/editor/packaging/packaging_fixture.h"
#include "tests/editor/services/font_catalogue.h"
#include "tests/editor/services/fonts/font_downloads.h"
#include "tests/support/loopback_server.h"

#include <optional>

#include <gtest/gtest.h>

using namespace packaging_test;

namespace {

class LessonFonts : public testing::Test
{
protected:
    LessonFonts()
    {
        SimplyPackageCoursewareTask::pollIntervalMSecs = 100;
        EXPECT_FALSE(font.installed);
        EXPECT_EQ(run(*new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kManualMode)).error, 0);
        // As a lesson made elsewhere may name it, unquoted, where the open looks for a quoted name.
        Page& page = *courseware->storyAt(0)->findPageAt(0);
        Element* text = page.baseLayer()->elementManager()->addElement(ztc::ElementText::kTypeName, 0);
        text->model()->As<ztc::ElementText>()->SetContent(
            QStringLiteral("<p><span style=\"font-family:%1; font-size:30px;\">Rain falls</span></p>")
                .arg(kDownloadable)
                .toStdString());
        courseware->setModified(true);
        QObject::connect(courseware.get(), &Courseware::aboutToSave, [this] {
            if (!addedAtDerive)
                addedAtDerive = font.installed;
        });
    }
    ~LessonFonts() override { SimplyPackageCoursewareTask::pollIntervalMSecs = 10000; }

    /// Whether a start now registers the font from what the download folder holds.
    bool aStartFindsIt()
    {
        font.installed = false;
        catalogue.installFonts();
        return font.installed;
    }

    PlatformSession session;
    FontSettings& catalogue = useFontCatalogueOfThisTest();
    FontInfo& font = *catalogue.font(kDownloadable);
    std::unique_ptr<Courseware> courseware = makeCourseware(session.coursewareId, 1);
    /// Whether the font was added to the application's as the first derive began.
    std::optional<bool> addedAtDerive;
};

} // namespace

TEST_F(LessonFonts, APackageAddsThemBeforeItDerivesAndLeavesThemWhereTheNextStartFindsThem)
{
    auto* task = new PackageCoursewareTask(courseware.get());
    const Outcome outcome = run(*task);
    ASSERT_EQ(outcome.error, 0) << outcome.message.toStdString();
    EXPECT_EQ(addedAtDerive, true);
    EXPECT_TRUE(font.installed);
    EXPECT_TRUE(aStartFindsIt());
}

TEST_F(LessonFonts, ASaveAddsThemBeforeItDerives)
{
    ASSERT_EQ(run(*new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kManualMode)).error, 0);
    EXPECT_EQ(addedAtDerive, true);
    EXPECT_TRUE(font.installed);
    EXPECT_TRUE(aStartFindsIt());
}

// The texts are then drawn in a face that stands in for the font: the save keeps the work, the package says that it
// failed, as a download of its own that fails does.
TEST_F(LessonFonts, ThatCannotBeDownloadedLeaveASaveSavedAndFailAPackage)
{
    test_support::LoopbackServer fonts;
    fonts->Get(".*", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    fonts.start();
    catalogue.url = QString::fromStdString(fonts.url("/fonts"));

    ASSERT_EQ(run(*new SaveCoursewareTask(courseware.get(), SaveCoursewareTask::kManualMode)).error, 0);
    EXPECT_EQ(addedAtDerive, false);
    EXPECT_FALSE(courseware->isModified());

    const Outcome outcome = run(*new PackageCoursewareTask(courseware.get()));
    EXPECT_NE(outcome.error, 0);
    EXPECT_TRUE(outcome.message.startsWith(PackageCoursewareTask::tr("Failed to package.")))
        << outcome.message.toStdString();
    EXPECT_FALSE(font.installed);
}
