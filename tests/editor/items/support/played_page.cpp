/*
 * Runs a fixture's document in a real player, so that tests can look at the page as it is played.
 * The constructor starts the player library and sizes the window. open() then saves, clones and
 * preprocesses the document, puts its resources on disk and waits for the load and for the first
 * page; a checked step that fails ends it with the reason. The destructor takes the player down
 * before its library.
 */
#include "tests/editor/items/support/played_page.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/preprocess_util.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "model/courseware.h"
#include "model/resource.h"
#include "player/core/initialize.h"
#include "player/core/loading/courseware_loader.h"
#include "player/core/player.h"
#include "player/scene/page_view.h"
#include "player/view/player_widget.h"
#include "tests/editor/items/support/scene_fixture.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace items_test {

namespace {

constexpr QSize kPageSize(1280, 720);

} // namespace

PlayedPage::PlayedPage()
{
    qputenv("SDL_AUDIODRIVER", "none");
    m_initialized = ztcp::Initialize({});
    (new QVBoxLayout(&m_window))->setContentsMargins({});
    m_window.resize(kPageSize);
}

PlayedPage::~PlayedPage()
{
    // The player is reset by hand because, as a member, it would outlive this body and with it the
    // UnInitialize() call below. The drain lets events that its deletion posted run while the
    // library is still up.
    m_player.reset();
    test_support::drainEvents();
    m_resolution.reset();
    if (m_initialized)
        ztcp::UnInitialize();
}

ztcp::PageView* PlayedPage::pageView() const
{
    // Null until open() has put the player's view into the window.
    return m_window.findChild<ztcp::PageView*>();
}

testing::AssertionResult PlayedPage::open(SceneFixture& fixture)
{
    if (!m_initialized)
        return testing::AssertionFailure() << "the player library does not start";
    // Saved as for a packaging, and handed to the player as the preview hands it.
    fixture.scene().beginToSave();
    fixture.courseware().beginToSave();
    const std::unique_ptr<ztc::Courseware> clone = fixture.courseware().model()->Clone(false);
    preprocess_util::preprocessCourseware(*clone, true);
    const QString playerXml = courseware_util::toPlayerXml(*clone);
    m_resolution.emplace();

    m_player = std::make_unique<ztcp::Player>(test_support::scratchPath("player"), QString(), &m_window);
    m_window.layout()->addWidget(m_player->view());
    if (!test_support::showAndActivate(m_window))
        return testing::AssertionFailure() << "the window does not show";
    if (!m_player->coursewareLoader()->prepareCoursewareDirs())
        return testing::AssertionFailure() << "no courseware folders";
    const QDir played(m_player->coursewareLoader()->coursewareResDir());
    for (const ztc::Resource* resource : clone->GetResources().GetAll()) {
        const QString id = QString::fromStdString(resource->id);
        const QString file = fixture.courseware().resourceLocalFileName(id);
        // The player's copy is named by id and extension: resource 12 with the extension png
        // becomes 12.png. QFile::copy() does not overwrite, so a name already taken fails here as
        // well.
        if (!QFile::copy(file, played.filePath(id + '.' + QString::fromStdString(resource->extension))))
            return testing::AssertionFailure() << "resource " << resource->id << " is not at hand";
    }
    // The spy stands before openContent(), so a load that finishes inside that call is counted
    // too.
    QSignalSpy loads(m_player.get(), &ztcp::Player::loadFinished);
    if (!m_player->openContent("4711", "Played", playerXml) || !test_support::spinUntil(loads))
        return testing::AssertionFailure() << "the courseware does not load";
    // The signal's first argument is 0 for a load that succeeded; otherwise the second one is
    // reported as the reason.
    if (loads.first().at(0).toInt() != 0)
        return testing::AssertionFailure() << loads.first().at(1).toString().toStdString();
    if (!test_support::spinUntil([this] { return m_player->isCurrentPageReady(); }))
        return testing::AssertionFailure() << "the page is not ready";
    test_support::drainEvents();
    return testing::AssertionSuccess();
}

} // namespace items_test
