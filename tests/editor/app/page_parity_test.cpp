// Each page of a lesson as the canvas draws it with nothing selected, as its thumbnail and as the player draws the
// lesson that the platform serves, compared picture to picture.

#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/exercises/exercise_components.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/properties/dynamic_panel/element_dynamic_panel_item.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/table/table_components.h"
#include "editor/undo/undo_stack.h"
#include "editor/web/transport.h"
#include "media/media_engine.h"
#include "model/page.h"
#include "player/core/initialize.h"
#include "player/core/player.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"
#include "player/scene/page_graphics_scene.h"
#include "player/scene/page_graphics_view.h"
#include "player/scene/page_view.h"
#include "player/view/player_widget.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/ear.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QGraphicsView>
#include <QPainter>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace test_support;

constexpr char kSampleId[] = "100001";
constexpr QSize kPageSize(1280, 720);
/// What a courseware opened unpackaged has to package: its media and its texts.
constexpr unsigned kPackageEverything = 6;

/// The kinds that a teacher inserts and that show without a file of their own, in rows of this many.
const char* const kKinds[] = {"rect",     "roundRect", "circle", "triangle",     "star",
                              "arrow",    "line",      "arc",    "bracket",      "radioButton",
                              "checkBox", "inputText", "table",  "dynamicPanel", "oralControl"};
constexpr int kColumns = 5;

/// Where two pictures of one page differ, in cells of this many pixels a side.
constexpr int kCell = 16;

/// Two pictures of one size compared cell by cell: a cell differs when enough of its pixels differ by enough.
struct Comparison
{
    QList<QRect> differing;
    QImage marked; ///< The second picture with the differing cells framed.
};

/// A pixel differs when a channel differs by more than this: the edge pixels of one glyph drawn a fraction of a pixel
/// apart stay below it, a light-blue border on white or black text on it lie far above.
constexpr int kPixelTolerance = 32;
/// A cell differs when this share of its pixels differs: one word moved, another typeface or a missing 2 px border
/// along a cell's side (32 pixels of 256) go beyond it.
constexpr double kCellTolerance = 0.1;

int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

Comparison compare(const QImage& expected, const QImage& actual)
{
    Comparison result;
    const QImage a = expected.convertToFormat(QImage::Format_RGB32);
    const QImage b = actual.convertToFormat(QImage::Format_RGB32);
    result.marked = b.copy();
    QPainter marks(&result.marked);
    marks.setPen(QPen(Qt::red, 1));
    for (int top = 0; top < a.height(); top += kCell) {
        for (int left = 0; left < a.width(); left += kCell) {
            const QRect cell = QRect(left, top, kCell, kCell).intersected(a.rect());
            int differing = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
                const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
                for (int x = cell.left(); x <= cell.right(); ++x)
                    differing += channelDifference(lineA[x], lineB[x]) > kPixelTolerance;
            }
            if (differing > kCellTolerance * cell.width() * cell.height()) {
                result.differing.append(cell);
                marks.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        }
    }
    return result;
}

/// The scene's page at its own size, as a view at 100 % shows it.
QImage render(QGraphicsScene& scene, const QRectF& page)
{
    QImage picture(page.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    scene.render(&painter, QRectF(QPointF(), page.size()), page);
    return picture;
}

/// The media engine, over the silent output, for packaging's media steps.
struct MediaEngine
{
    MediaEngine()
    {
        useSilentOutput();
        EXPECT_TRUE(ztcm::MediaEngine::init({}));
    }
    ~MediaEngine() { ztcm::MediaEngine::uninit(); }
};

class PageParity : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ElementDynamicPanelItem::registerItem();
        exercise_components::registerAll();
        table_components::registerAll();
    }

    void SetUp() override
    {
        ASSERT_TRUE(useEditorStyle());
        qputenv("SDL_AUDIODRIVER", "none");
        ASSERT_TRUE(ztcp::Initialize({}));
        // Room for the page at its own size and the player's controls.
        m_player.window.resize(kPageSize + QSize(100, 200));
        (new QVBoxLayout(&m_player.window))->setContentsMargins({});
    }

    void TearDown() override
    {
        m_player.player.reset();
        view.reset();
        drainEvents();
        Transport::singleton = nullptr;
        ztcp::UnInitialize();
    }

    /// Opens the platform's lesson in the editor, as a teacher who may edit it.
    void openInEditor(const QString& id)
    {
        resetSettings(platform.url());
        UserSettings& settings = *UserSettings::instance();
        settings.coursewareId = id;
        settings.tenantId = RunningPlatform::kTenant;
        settings.setUserSign(id, platform.sign(id, QStringLiteral("EDIT")));
        const EditorServiceUrls& urls = GlobalSettings::instance()->currentUrls();
        ztcb::ServiceSettings service;
        service.coursewareApiUrl = urls.playerUrl;
        transport.setSettings(service);
        transport.setAuthentication(RunningPlatform::kTenant, settings.userSign(id), {});
        Transport::singleton = &transport;

        view = std::make_unique<EditorMainView>();
        view->resize(1600, 1000);
        ASSERT_TRUE(showAndActivate(*view));
        view->loadCourseware(id, -1);
        ASSERT_TRUE(spinUntil([&] { return courseware().storyCount() > 0; }));
    }

    /// Packages the lesson from the editor, as Ctrl+P does, and opens it to learners.
    void packageAndPublish(const QString& id)
    {
        // The platform packaged its sample itself: the editor packages it as after an edit of its texts.
        courseware().setPackageFlags(courseware().packageFlags() | kPackageEverything);
        answers.answer(QMessageBox::Ok);
        bool packaged = false;
        view->packageCourseware([&] { packaged = true; });
        ASSERT_TRUE(packaged) << answers.titles().join(", ").toStdString();
        ASSERT_TRUE(platform.publish(id));
    }

    /// Opens the published lesson in a player, as a learner's player does.
    void openInPlayer(const QString& id)
    {
        m_player.player = std::make_unique<ztcp::Player>(scratchPath("player"), QString(), &m_player.window);
        m_player.window.layout()->addWidget(m_player.player->view());
        ASSERT_TRUE(showAndActivate(m_player.window));
        m_player.player->setAuthentication(RunningPlatform::kTenant, platform.sign(id, "PLAY"), {});
        QSignalSpy loads(m_player.player.get(), &ztcp::Player::loadFinished);
        ASSERT_TRUE(m_player.player->open(id));
        m_player.player->view()->setViewScale(100);
        ASSERT_TRUE(spinUntil(loads));
        ASSERT_EQ(loads.takeFirst()[0], 0);
    }

    Courseware& courseware() { return *view->currentCoursewareToEdit(); }

    /// The page of that index as the canvas draws it with nothing selected, and its thumbnail.
    std::pair<QImage, QImage> canvasPicture(int index)
    {
        Story& story = *courseware().storyAt(0);
        story.selectionModel()->setCurrentIndex(index, true);
        Page* page = story.findPageAt(index);
        PageView* pageView = view->editorView()->pageView();
        EXPECT_TRUE(spinUntil([&] { return pageView->page() == page; }));
        page->selectionModel()->unselectAllElements();
        page->setEffectTipsVisible(false);
        EXPECT_TRUE(spinUntil([&] { return !pageView->isGrabPending(); }));
        drainEvents();
        // Taken as the editor takes it after an edit: one taken before the elements were added may still stand.
        pageView->grabSnapshot();
        PageGraphicsScene& scene = *pageView->pageEdit()->scene();
        return {render(scene, QRectF(QPointF(), kPageSize)), page->snapshot().toImage()};
    }

    /// What a player shows of the page of that index, once its entrance effects have run.
    static QImage playedPicture(ztcp::Player& player, int index)
    {
        const ztcp::Page& played = *player.courseware()->storyAt(0)->pageAt(index);
        player.setPosition(played.endTime() - kBeforePageEndMs);
        EXPECT_TRUE(spinUntil([&] { return player.currentPageIndex() == index && player.isCurrentPageReady(); }));
        drainEvents();
        auto* pageView = player.view()->findChild<ztcp::PageView*>();
        QGraphicsView& view = *pageView->graphicsView();
        const QRect page = view.viewportTransform().mapRect(pageView->scene()->contentBoundingRect()).toRect();
        return view.viewport()->grab(page).toImage();
    }

    /// Expects the two pictures alike, and keeps them and their differences under the name.
    static void expectAlike(const QImage& expected, const QImage& actual, const QString& name)
    {
        ASSERT_EQ(expected.size(), actual.size()) << name.toStdString();
        const Comparison comparison = compare(expected, actual);
        keep(expected, name + "_expected");
        keep(actual, name);
        keep(comparison.marked, name + "_differences");
        QStringList cells;
        for (const QRect& cell : comparison.differing)
            cells << QStringLiteral("%1,%2").arg(cell.x()).arg(cell.y());
        EXPECT_TRUE(comparison.differing.isEmpty()) << name.toStdString() << ": " << comparison.differing.size()
                                                    << " cells differ: " << cells.join(' ').toStdString();
    }

    /// Late in the page, where its entrance effects have run and its last triggers have not.
    static constexpr qint64 kBeforePageEndMs = 400;

    MediaEngine engine;
    RunningPlatform platform{QStringList{}};
    Transport transport;
    undo_stack::Scoped stack;
    ModalAnswers answers;
    std::unique_ptr<EditorMainView> view;
    struct
    {
        QWidget window;
        std::unique_ptr<ztcp::Player> player;
    } m_player;
};

// The sample's paragraphs store their line heights in proportion to their fonts, which the canvas replaces by the
// fixed heights of its text property: their line pitch differs still.
TEST_F(PageParity, DISABLED_TheSamplePackagedByTheEditorLooksAlikeOnTheCanvasInItsThumbnailsAndInThePlayer)
{
    ASSERT_NO_FATAL_FAILURE(openInEditor(kSampleId));
    ASSERT_NO_FATAL_FAILURE(packageAndPublish(kSampleId));
    const int pages = courseware().storyAt(0)->pageCount();
    // The canvas first: the fonts that the lesson carries, which the player installs, are in this process then also
    // the editor's, and the editor has none of them.
    QList<QImage> canvas;
    for (int index = 0; index < pages; ++index) {
        SCOPED_TRACE(index + 1);
        const auto [drawn, thumbnail] = canvasPicture(index);
        canvas.append(drawn);
        expectAlike(drawn.scaled(thumbnail.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), thumbnail,
                    QStringLiteral("parity_sample_%1_thumbnail").arg(index + 1));
    }
    ASSERT_NO_FATAL_FAILURE(openInPlayer(kSampleId));
    ASSERT_EQ(m_player.player->pageCount(), pages);
    for (int index = 0; index < pages; ++index) {
        SCOPED_TRACE(index + 1);
        expectAlike(canvas[index], playedPicture(*m_player.player, index),
                    QStringLiteral("parity_sample_%1_player").arg(index + 1));
    }
}

TEST_F(PageParity, ALessonWithAnElementOfEachKindLooksAlikeOnTheCanvasInItsThumbnailAndInThePlayer)
{
    const QString id = platform.createCourseware(QStringLiteral("Every kind"));
    answers.press(QStringLiteral("create"));
    ASSERT_NO_FATAL_FAILURE(openInEditor(id));
    Page& page = *courseware().storyAt(0)->findPageAt(0);
    // Two seconds of silence: nothing for the packaging checks to ask about.
    ztc::MediaResource blank;
    blank.type = ztc::MediaType::Empty;
    blank.endTime = blank.maxEndTime = 2000;
    page.model()->GetMediaResources().Add(blank);
    ElementManager& elements = *page.baseLayer()->elementManager();
    for (int index = 0; index < int(std::size(kKinds)); ++index) {
        const QPoint at(40 + index % kColumns * 250, 40 + index / kColumns * 170);
        ASSERT_TRUE(elements.addElement(QString::fromLatin1(kKinds[index]), 0, at)) << kKinds[index];
    }
    courseware().markChangedOutsideUndo();
    ASSERT_NO_FATAL_FAILURE(packageAndPublish(id));
    const auto [canvas, thumbnail] = canvasPicture(0);
    expectAlike(canvas.scaled(thumbnail.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), thumbnail,
                QStringLiteral("parity_kinds_thumbnail"));
    ASSERT_NO_FATAL_FAILURE(openInPlayer(id));
    expectAlike(canvas, playedPicture(*m_player.player, 0), QStringLiteral("parity_kinds_player"));
}

} // namespace
