// A page's thumbnail pictures the page as the canvas shows it, for every kind of element: what an item draws through
// a widget of its own, a media surface or a cover frame as much as what it paints. A page of each kind is pictured
// by the canvas as it shows the page and by the thumbnail pass off the screen, and each thumbnail is compared with
// the canvas's pixels on the screen, scaled to the thumbnail's size.

#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_snapshot_grab.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/exercises/exercise_components.h"
#include "editor/items/content/element_widget_item.h"
#include "editor/items/element/element_item_factory.h"
#include "editor/items/media/element_video_item.h"
#include "editor/items/media/video_player_widget.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/properties/dynamic_panel/element_dynamic_panel_item.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/table/table_components.h"
#include "editor/undo/structure/build_group_command.h"
#include "media/media_engine.h"
#include "tests/editor/web/platform_transport.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/support/ear.h"
#include "tests/support/media_files.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>

namespace {

using namespace test_support;

/// Where a resizable element stands: large enough that what it shows counts for much of the thumbnail.
constexpr QRect kPlace(160, 90, 960, 540);

/// A first frame as a teacher's exported lesson has it: a white page with a dark title and a blue square, and a
/// sound.
QString titledClip()
{
    const std::filesystem::path path = scratchPath("titled.mp4").toStdString();
    ffmpeg({"-f", "lavfi", "-i",
            "color=c=white:s=1280x720:r=25:d=2,drawbox=x=240:y=80:w=800:h=90:color=0x333333:t=fill,"
            "drawbox=x=540:y=260:w=200:h=200:color=0x3090e0:t=fill",
            "-f", "lavfi", "-i", "sine=f=440:d=2", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-y",
            path.string()});
    return toQString(path);
}

/// A picture of a few colours, as a teacher inserts one.
QString picture()
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x80, 0x40));
    for (int y = 100; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            image.setPixelColor(x, y, QColor(0xe0, 0xc0, 0x20));
    const QString path = scratchPath("picture.png");
    EXPECT_TRUE(image.save(path));
    return path;
}

struct Kind
{
    using Add = std::function<Element*(ElementManager&)>;
    using Shown = std::function<bool(ElementItem&, const QImage& onTheScreen)>;

    Kind(const char* name, Add add = {}, bool needsPlatform = false, Shown shown = {}, bool byThePass = true)
        : name(name)
        , add(std::move(add))
        , needsPlatform(needsPlatform)
        , shown(std::move(shown))
        , byThePass(byThePass)
    {}

    const char* name;
    /// Puts an element of the kind on the layer, as the editor inserts it; none adds it by its name and gives it
    /// kPlace where it can be resized.
    Add add;
    /// Whether a page of it needs a platform that serves its widget.
    bool needsPlatform;
    /// What the canvas waits for before its item shows what the learner sees, where the item readies that first: the
    /// item's state, and the canvas's pixels on the screen.
    Shown shown;
    /// Whether the pass pictures a page of it; one that it leaves is pictured by the canvas alone.
    bool byThePass;
};

void PrintTo(const Kind& kind, std::ostream* out)
{
    *out << kind.name;
}

Element* byName(ElementManager& elements, const QString& kind)
{
    Element* element = elements.addElement(kind, 0, kPlace.topLeft());
    if (element && element->isHorizontallyResizable() && element->isVerticallyResizable())
        element->setRect(kPlace.x(), kPlace.y(), kPlace.width(), kPlace.height());
    return element;
}

/// Two round rectangles grouped, as the canvas groups them.
Element* group(ElementManager& elements)
{
    QList<Element*> members;
    for (const QRect& rect : {QRect(160, 90, 400, 300), QRect(700, 300, 400, 300)}) {
        members.append(elements.addElement(QStringLiteral("roundRect"), 0, rect.topLeft()));
        if (!members.last())
            return nullptr;
        members.last()->setRect(rect.x(), rect.y(), rect.width(), rect.height());
    }
    undo_cmds::BuildGroupCommand grouping(*elements.layer(), members);
    grouping.redo();
    return elements.elementById(grouping.groupId());
}

/// The colour of the text of the platform's widget.
constexpr QRgb kWidgetText = 0x16324f;

bool showsColour(const QImage& picture, QRgb colour)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (isNear(picture.pixelColor(x, y), QColor(colour), 60))
                return true;
        }
    }
    return false;
}

/// Every kind that has an item on the canvas, by the name of its element type.
const Kind kKinds[] = {
    {"arc"},
    {"arrow"},
    {"audio",
     [](ElementManager& elements) {
         return elements.addAudioElement({}, toQString(makeTone("tone.wav", {2})), kPlace.topLeft(), 0);
     }},
    {"bidirectionalArrow"},
    {"bracket"},
    {"checkBox"},
    {"circle"},
    {"circleHint"},
    {"dynamicPanel"},
    {"group", &group},
    {"image", [](ElementManager& elements) { return elements.addImageElement({}, picture(), kPlace.topLeft(), 0); }},
    {"inputText"},
    {"line"},
    {"lineSegment"},
    {"oneArrowArc"},
    {"oneArrowLine"},
    {"oneSegmentLine"},
    {"oralControl"},
    {"radioButton"},
    {"rect"},
    {"roundRect"},
    {"roundRectHint"},
    {"star"},
    {"summaryControl"},
    {"table"},
    {"text"},
    {"triangle"},
    {"twoArrowArc"},
    {"twoArrowLine"},
    {"twoSegmentLine"},
    {"video",
     [](ElementManager& elements) {
         return elements.addVideoElement({}, titledClip(), {0, 0}, 0);
     },
     false,
     [](ElementItem& item, const QImage&) {
         return !static_cast<ElementVideoItem&>(item).playerWidget()->posterFrame().data.isEmpty();
     }},
    {"videoSurface"},
    // A web view paints the page that it has loaded a while later: much later under a sanitizer. The pass leaves the
    // page, where the widget's view would load OpenGL for a thumbnail.
    {"widget",
     {},
     true,
     [](ElementItem& item, const QImage& onTheScreen) {
         return !static_cast<ElementWidgetItem&>(item).isLoading() && showsColour(onTheScreen, kWidgetText);
     },
     false},
    {"wordpad"},
};

/// How far two pictures of the same size differ: the share of pixels of which no channel of the mean of the 3 x 3
/// around it lies within kTolerance of the other's. So an edge that lands a pixel aside, as the canvas at half the
/// page's size and the pass at its full size round it, counts for little; a picture drawn black where the canvas
/// shows white, or a control that one shows and the other not, for much.
constexpr int kTolerance = 48;
/// The share of the thumbnail that may differ so.
constexpr double kMostDiffering = 0.01;

QImage softened(const QImage& picture)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QImage result(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            int sums[3] = {0, 0, 0};
            int count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!source.rect().contains(x + dx, y + dy))
                        continue;
                    const QRgb pixel = source.pixel(x + dx, y + dy);
                    sums[0] += qRed(pixel);
                    sums[1] += qGreen(pixel);
                    sums[2] += qBlue(pixel);
                    ++count;
                }
            }
            result.setPixel(x, y, qRgb(sums[0] / count, sums[1] / count, sums[2] / count));
        }
    }
    return result;
}

double differing(const QImage& expected, const QImage& actual)
{
    if (expected.size() != actual.size() || expected.isNull())
        return 1;
    const QImage a = softened(expected);
    const QImage b = softened(actual);
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int most =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            count += most > kTolerance ? 1 : 0;
        }
    }
    return double(count) / (a.width() * a.height());
}

class ThumbnailsAsShown : public testing::TestWithParam<Kind>
{
protected:
    static void SetUpTestSuite()
    {
        ElementDynamicPanelItem::registerItem();
        exercise_components::registerAll();
        table_components::registerAll();
    }

    ThumbnailsAsShown()
    {
        useSilentOutput();
        EXPECT_TRUE(ztcm::MediaEngine::init({}));
        EXPECT_TRUE(useEditorStyle());
        if (GetParam().needsPlatform) {
            platform = std::make_unique<RunningPlatform>();
            web = std::make_unique<PlatformTransport>(*platform);
        }
        courseware.setResRootDir(courseware_folders::coursewareResDir());
        QDir().mkpath(courseware_folders::coursewareResDir());
        page = courseware.newStory(0)->newPage(0);
    }
    ~ThumbnailsAsShown() override
    {
        view.setPage(nullptr);
        page = {};
        drainEvents();
        ztcm::MediaEngine::uninit();
    }

    /// What the canvas shows of the page on the screen, scaled to the thumbnail's size.
    QImage onTheScreen()
    {
        const QRect content = view.pageContentRect();
        const QImage shown = view.screen()
                                 ->grabWindow(view.winId(), content.x(), content.y(), content.width(), content.height())
                                 .toImage();
        return shown.scaled(courseware.snapshotSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    std::unique_ptr<RunningPlatform> platform;
    std::unique_ptr<PlatformTransport> web;
    Courseware courseware;
    SharedPage page;
    PageView view{false};
};

TEST_P(ThumbnailsAsShown, ByTheCanvasAndByThePassOffTheScreen)
{
    const Kind& kind = GetParam();
    ElementManager& elements = *page->baseLayer()->elementManager();
    Element* element = kind.add ? kind.add(elements) : byName(elements, QString::fromLatin1(kind.name));
    ASSERT_TRUE(element);
    ASSERT_TRUE(element->isType(kind.name));

    // The pass pictures the page first, as it does every page of a lesson just opened.
    QWidget host;
    host.resize(200, 100);
    ASSERT_TRUE(showAndActivate(host));
    PageSnapshotGrab pass(&courseware, &host);
    pass.grab(int(page->id()));
    ASSERT_TRUE(spinUntil([&] { return !pass.isRunning(); }));
    const QImage offScreen = page->snapshot().toImage();
    EXPECT_EQ(offScreen.isNull(), !kind.byThePass);
    page->setSnapshotResId({});

    // The canvas pictures it as it shows it.
    view.resize(700, 420);
    ASSERT_TRUE(showAndActivate(view));
    // The pointer away from the page, over which players show their controls.
    QCursor::setPos(view.screen()->geometry().bottomRight());
    view.setScale(50);
    view.setPage(page.Get());
    if (kind.shown) {
        ElementItem* item = view.pageEdit()->scene()->layerItem(page->baseLayer())->elementItem(element->id());
        ASSERT_TRUE(item);
        ASSERT_TRUE(spinUntil([&] { return kind.shown(*item, onTheScreen()); }));
    }
    // What the canvas shows now may be a change that it pictures anew.
    drainEvents();
    ASSERT_TRUE(spinUntil([&] { return !page->snapshotResId().isEmpty() && !view.isGrabPending(); }));
    drainEvents();
    const QImage shown = onTheScreen();
    const QImage byCanvas = page->snapshot().toImage();

    const QString name = QString::fromLatin1(kind.name);
    keep(shown, QStringLiteral("thumbnails_as_shown_%1_screen").arg(name));
    keep(byCanvas, QStringLiteral("thumbnails_as_shown_%1_canvas").arg(name));
    EXPECT_LE(differing(shown, byCanvas), kMostDiffering) << "the canvas's thumbnail";
    if (kind.byThePass) {
        keep(offScreen, QStringLiteral("thumbnails_as_shown_%1_pass").arg(name));
        EXPECT_LE(differing(shown, offScreen), kMostDiffering) << "the pass's thumbnail";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ThumbnailsAsShown, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

TEST(ThumbnailsAsShownKinds, EveryKindWithAnItemOnTheCanvasHasARow)
{
    ElementDynamicPanelItem::registerItem();
    exercise_components::registerAll();
    table_components::registerAll();
    QStringList rows;
    for (const Kind& kind : kKinds)
        rows.append(QString::fromLatin1(kind.name));
    EXPECT_EQ(rows, ElementItemFactoryManager().kinds());
}

} // namespace
