// Each page of a lesson as the canvas draws it with nothing selected, as its thumbnail, as Preview draws it and as the
// player draws the lesson that the platform serves, compared picture to picture.

#include "base/text_util.h"
#include "editor/canvas/page_edit.h"
#include "editor/canvas/page_view/page_view.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/elements/text_util.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/exercises/exercise_components.h"
#include "editor/items/content/element_text_item.h"
#include "editor/items/element/derived_kinds.h"
#include "editor/items/looks/shadow_looks.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/mainview/editor_main_view.h"
#include "editor/mainview/editor_view.h"
#include "editor/mainview/preview/preview_view.h"
#include "editor/properties/dynamic_panel/element_dynamic_panel_item.h"
#include "editor/services/fonts/font_subset.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"
#include "editor/table/table_components.h"
#include "editor/undo/pages/layer_list_commands.h"
#include "editor/undo/states/state_commands.h"
#include "editor/undo/structure/build_group_command.h"
#include "editor/undo/structure/text_commands.h"
#include "editor/undo/undo_stack.h"
#include "editor/web/transport.h"
#include "media/media_engine.h"
#include "model/effects/effect.h"
#include "model/element.h"
#include "model/elements/element_audio.h"
#include "model/elements/element_line_base.h"
#include "model/elements/element_paint_base.h"
#include "model/elements/element_pic.h"
#include "model/elements/element_shape.h"
#include "model/elements/element_table.h"
#include "model/elements/element_text.h"
#include "model/elements/element_video.h"
#include "model/page.h"
#include "player/core/initialize.h"
#include "player/core/player.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/element.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"
#include "player/scene/element_item.h"
#include "player/scene/page_graphics_scene.h"
#include "player/scene/page_graphics_view.h"
#include "player/scene/page_view.h"
#include "player/view/player_widget.h"
#include "tests/editor/mainview/modal_answers.h"
#include "tests/editor/services/fresh_settings.h"
#include "tests/editor/widgets/editor_style.h"
#include "tests/model/document_builder.h"
#include "tests/player/support/played_text_edit.h"
#include "tests/support/ear.h"
#include "tests/support/media_files.h"
#include "tests/support/platform/running_platform.h"
#include "tests/support/qt/event_loop.h"
#include "tests/support/qt/learners_resolution.h"
#include "tests/support/qt/paths.h"
#include "tests/support/qt/screenshots.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QMimeData>
#include <QPainter>
#include <QPolygonF>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace test_support;

constexpr char kSampleId[] = "100001";
constexpr QSize kPageSize(1280, 720);
/// The progress and time at the foot of a video on the canvas: the bar and its margin.
constexpr int kVideoBottomBar = 29;
/// The side of the square in which a wordpad in the player shows the button that wipes it.
constexpr int kWordpadClearButton = 46;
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

/// A pixel differs when no pixel of the other picture within one pixel of it is near its colour: no channel more than
/// this apart. So an edge drawn a pixel higher, as a line that a fraction of a pixel moves, counts as alike; a
/// light-blue border on white, black text on white or a glyph of another shape do not.
constexpr int kPixelTolerance = 48;
constexpr int kShift = 1;
/// A cell differs when this share of its pixels differs: one word moved, another typeface or a missing 2 px border
/// along a cell's side (32 pixels of 256) go beyond it.
constexpr double kCellTolerance = 0.1;

int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

/// Each pixel the mean of the 3 x 3 around it: a thin line drawn crisp on one side and spread over two columns on the
/// other then looks alike, where a 2 px border keeps two thirds of its contrast.
QImage softened(const QImage& picture)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QImage result(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            int red = 0, green = 0, blue = 0, count = 0;
            for (int row = qMax(0, y - 1); row <= qMin(source.height() - 1, y + 1); ++row) {
                const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(row));
                for (int column = qMax(0, x - 1); column <= qMin(source.width() - 1, x + 1); ++column) {
                    red += qRed(line[column]);
                    green += qGreen(line[column]);
                    blue += qBlue(line[column]);
                    ++count;
                }
            }
            out[x] = qRgb(red / count, green / count, blue / count);
        }
    }
    return result;
}

/// Whether a pixel near (x, y) of `picture` has about the colour `colour`.
bool hasNear(const QImage& picture, int x, int y, QRgb colour)
{
    for (int dy = -kShift; dy <= kShift; ++dy) {
        const int row = y + dy;
        if (row < 0 || row >= picture.height())
            continue;
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
        for (int dx = -kShift; dx <= kShift; ++dx) {
            const int column = x + dx;
            if (column >= 0 && column < picture.width() && channelDifference(line[column], colour) <= kPixelTolerance)
                return true;
        }
    }
    return false;
}

/// `ignored` are areas of the page that the two need not show alike.
Comparison compare(const QImage& expected, const QImage& actual, const QList<QRect>& ignored = {})
{
    Comparison result;
    const QImage a = softened(expected);
    const QImage b = softened(actual);
    result.marked = actual.convertToFormat(QImage::Format_RGB32);
    QPainter marks(&result.marked);
    marks.setPen(QPen(Qt::red, 1));
    for (int top = 0; top < a.height(); top += kCell) {
        for (int left = 0; left < a.width(); left += kCell) {
            const QRect cell = QRect(left, top, kCell, kCell).intersected(a.rect());
            if (std::any_of(ignored.begin(), ignored.end(), [&](const QRect& area) { return area.intersects(cell); }))
                continue;
            int differing = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x)
                    differing += !hasNear(b, x, y, a.pixel(x, y)) || !hasNear(a, x, y, b.pixel(x, y));
            }
            if (differing > kCellTolerance * cell.width() * cell.height()) {
                result.differing.append(cell);
                marks.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        }
    }
    return result;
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

/// A page-sized white picture with what `draw` paints on it.
QImage pageWith(const std::function<void(QPainter&)>& draw)
{
    QImage picture(kPageSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    draw(painter);
    return picture;
}

void drawText(QPainter& painter, const QString& family, const QString& text, const QPointF& at = {100, 100})
{
    QFont font(family);
    font.setPixelSize(24);
    painter.setFont(font);
    painter.setPen(QColor(0x33, 0x33, 0x33));
    painter.drawText(QRectF(at, QSizeF(400, 200)), Qt::TextWordWrap, text);
}

// What the comparison must tell apart, and what it must take as alike.
TEST(PageComparison, TellsAMissingBorderAnotherTypefaceAndAnotherLineBreakFromAPixelOfDrift)
{
    const QString words = QStringLiteral("The Sun warms the sea. The water on top turns into an invisible gas.");
    const QImage text = pageWith([&](QPainter& p) { drawText(p, "DejaVu Sans", words); });
    const QImage bordered = pageWith([](QPainter& p) {
        p.setPen(QPen(QColor(0xa8, 0xc8, 0xe8), 2));
        p.drawRect(QRectF(561, 141, 638, 418));
    });
    struct Case
    {
        const char* what;
        QImage expected, actual;
        bool alike;
    };
    const Case cases[] = {
        {"a missing 2 px light-blue border", bordered, pageWith([](QPainter&) {}), false},
        {"another typeface", text, pageWith([&](QPainter& p) { drawText(p, "DejaVu Serif", words); }), false},
        {"a word on the next line", text,
         pageWith([&](QPainter& p) { drawText(p, "DejaVu Sans", QString(words).replace(" top ", "\ntop ")); }), false},
        {"the text a pixel lower", text, pageWith([&](QPainter& p) {
             drawText(p, "DejaVu Sans", words, {100, 101});
         }),
         true},
        {"the border half a pixel aside", bordered, pageWith([](QPainter& p) {
             p.setPen(QPen(QColor(0xa8, 0xc8, 0xe8), 2));
             p.drawRect(QRectF(561.5, 141, 638, 418));
         }),
         true},
        {"a dark outline half a pixel aside", pageWith([](QPainter& p) {
             p.setPen(QPen(QColor(0x2e, 0x86, 0xc1), 2));
             p.drawRect(QRectF(150, 320, 110, 70));
         }),
         pageWith([](QPainter& p) {
             p.setPen(QPen(QColor(0x2e, 0x86, 0xc1), 2));
             p.drawRect(QRectF(150.5, 320, 110, 70));
         }),
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compare(c.expected, c.actual).differing.isEmpty(), c.alike) << c.what;
}

/// Two seconds of silence: nothing for the packaging checks to ask about.
ztc::MediaResource silence()
{
    ztc::MediaResource blank;
    blank.type = ztc::MediaType::Empty;
    blank.endTime = blank.maxEndTime = 2000;
    return blank;
}

/// `count` paragraphs of `pixels` px text as a lesson made elsewhere stores them: bare `<p>`, no line heights.
QString bareParagraphs(int count, int pixels)
{
    QString html;
    for (int row = 1; row <= count; ++row)
        html += QStringLiteral("<p><span style=\"font-size:%1px;\">Row %2 of the water cycle</span></p>")
                    .arg(pixels)
                    .arg(row);
    return html;
}

/// `count` paragraphs of `pixels` px text as the editor writes them, each with the relative line height `percent`.
QString qtParagraphs(int count, int pixels, int percent)
{
    QString html = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
        "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\np, li { white-space: "
        "pre-wrap; }\n</style></head><body style=\" font-family:'Source Han Sans CN Regular'; font-size:24px; "
        "font-weight:400; font-style:normal; color:#333333;\">\n");
    for (int row = 1; row <= count; ++row) {
        html +=
            QStringLiteral("<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
                           "-qt-block-indent:0; text-indent:0px; line-height:%1%;\"><span style=\" font-size:%2px;\">"
                           "Row %3 of the water cycle</span></p>")
                .arg(percent)
                .arg(pixels)
                .arg(row);
    }
    return html + QStringLiteral("</body></html>");
}

/// Spans of 36, 14 and 24 px, in paragraphs of their own and in one paragraph that wraps.
QString mixedSpans()
{
    const QString spans =
        QStringLiteral("<span style=\"font-size:36px;\">Clouds </span><span style=\"font-size:14px;\">"
                       "and rain </span><span style=\"font-size:24px;\">and rivers </span>");
    return QStringLiteral("<p>%1</p><p>%1%1%1</p><p><span style=\"font-size:14px;\">the sea</span></p>").arg(spans);
}

/// The runs of rows of `picture` within `area` that hold ink, each as its first and last row.
QList<QPair<int, int>> inkRows(const QImage& picture, const QRect& area)
{
    constexpr int kInk = 160;
    QList<QPair<int, int>> runs;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        bool inked = false;
        for (int x = inside.left(); x <= inside.right() && !inked; ++x)
            inked = qGray(picture.pixel(x, y)) < kInk;
        if (inked && !runs.isEmpty() && runs.last().second == y - 1)
            runs.last().second = y;
        else if (inked)
            runs.append({y, y});
    }
    return runs;
}

/// How many pixels of `picture` within `area` hold ink: bold letters hold a good share more than regular ones, which
/// the comparison of cells, made to pass a pixel of drift, takes for alike.
int inkOf(const QImage& picture, const QRect& area)
{
    constexpr int kInk = 160;
    int ink = 0;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += qGray(picture.pixel(x, y)) < kInk;
    }
    return ink;
}

QString describe(const QList<QPair<int, int>>& runs)
{
    QStringList parts;
    for (const auto& [top, bottom] : runs)
        parts << QStringLiteral("%1-%2").arg(top).arg(bottom);
    return parts.join(' ');
}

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
        // As the application lays out texts before they are packaged.
        ztcb::text_util::setCutDownFamily(&font_subset::isCutDown);
        // Room for the page at its own size and the player's controls.
        m_player.window.resize(kPageSize + QSize(100, 200));
        (new QVBoxLayout(&m_player.window))->setContentsMargins({});
    }

    void TearDown() override
    {
        m_player.player.reset();
        view.reset();
        drainEvents();
        m_player.resolution.reset();
        Transport::singleton = nullptr;
        ztcb::text_util::setCutDownFamily({});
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
        // Room for the page at 100 % beside the panels.
        view->resize(1920, 1200);
        ASSERT_TRUE(showAndActivate(*view));
        view->loadCourseware(id, -1);
        ASSERT_TRUE(spinUntil([&] { return courseware().storyCount() > 0; }));
        view->editorView()->setScale(100);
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

    /// Opens the published lesson in a player, as a learner's player does, at the resolution at which Ravinta counts
    /// its fonts from then on.
    void openInPlayer(const QString& id)
    {
        m_player.resolution.emplace();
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
        // What the canvas shows at 100 %, as the thumbnail takes it: without the canvas's own marks, as the exercises'
        // tips, which are not the page's.
        PageEdit& edit = *pageView->pageEdit();
        edit.beginToGrapSnapshot();
        const QImage drawn = edit.grabSnapshot().toImage();
        edit.endGrabSnapshot();
        return {drawn, page->snapshot().toImage()};
    }

    /// A text inserted on the page shown with the tool bar's T, `words` typed into it, and the typing ended with a
    /// click beside it, as a teacher makes one.
    Element* insertAndType(Page& page, const QString& words)
    {
        const int before = page.baseLayer()->elementManager()->elements().size();
        view->editorView()->addElement(QStringLiteral("text"), {});
        PageEdit& edit = *view->editorView()->pageView()->pageEdit();
        EXPECT_TRUE(spinUntil([&] { return page.baseLayer()->elementManager()->elements().size() == before + 1; }));
        QGraphicsView& canvas = *edit.view();
        canvas.activateWindow();
        canvas.setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(spinUntil([] { return QApplication::focusWidget(); }));
        // Each key to the widget that has the focus then: the first moves it into the box.
        for (const QChar letter : words) {
            if (QWidget* focused = QApplication::focusWidget())
                QTest::keyClicks(focused, letter);
        }
        EXPECT_TRUE(edit.isEditing());
        const QPoint beside = canvas.mapFromScene(QPointF(kPageSize.width() - 5, kPageSize.height() - 5));
        QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, beside);
        EXPECT_TRUE(spinUntil([&] { return !edit.isEditing(); }));
        const QList<Element*> elements = page.baseLayer()->elementManager()->elements();
        EXPECT_EQ(elements.size(), before + 1);
        Element* text = elements.isEmpty() ? nullptr : elements.last();
        EXPECT_TRUE(text && text->isType("text"));
        EXPECT_EQ(element_util::textElementPlainText(*text), words);
        return text;
    }

    /// The edit of the text's item on the canvas; null while its page is not shown.
    QTextEdit* canvasEdit(const Element& text)
    {
        for (QGraphicsItem* item : view->editorView()->pageView()->pageEdit()->scene()->items()) {
            auto* shown = dynamic_cast<ElementTextItem*>(item);
            if (shown && shown->element() == &text)
                return shown->edit();
        }
        return nullptr;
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

    /// Where the two may differ: a summary control shows the learner's result, and an element that a timeline effect
    /// moves stands where the effect took it. At rest, a video on the canvas shows its progress and time below its
    /// play button, for the teacher to pick a moment of it, where the player shows them once it plays. A web widget
    /// shows a page of its own, which the browser lays out anew in every view. A wordpad shows the learner the button
    /// that wipes it in its bottom-right corner.
    QList<QRect> allowedDifferences(int index, const ztcp::Player& player)
    {
        const auto differs = [](const ztc::Element& element) {
            const std::string& type = element.GetTypeName();
            if (type == "summaryControl" || type == "widget")
                return true;
            const auto& effects = element.GetEffects();
            return std::any_of(effects.begin(), effects.end(),
                               [](const auto& effect) { return effect->effectValue == ztc::EffectActionType::Move; });
        };
        QList<QRect> areas;
        const Page& page = *courseware().storyAt(0)->findPageAt(index);
        for (int layer = 0; layer < page.layerCount(); ++layer) {
            for (const Element* element : page.layerAt(layer)->elementManager()->elements()) {
                const QRect placed = element->sceneRect().toAlignedRect();
                if (element->isType("video")) {
                    areas.append(placed.adjusted(0, placed.height() - kVideoBottomBar, 0, 0));
                } else if (element->isType("wordpad")) {
                    areas.append(placed.adjusted(placed.width() - kWordpadClearButton,
                                                 placed.height() - kWordpadClearButton, 0, 0));
                } else if (differs(*element->model())) {
                    areas.append(placed);
                    if (const ztcp::ElementItem* item = playedItem(player, element->id()))
                        areas.append(item->sceneBoundingRect().toAlignedRect());
                }
            }
        }
        return areas;
    }

    /// The item of the element on the player's page; null when it has none.
    static const ztcp::ElementItem* playedItem(const ztcp::Player& player, int elementId)
    {
        const auto* pageView = player.view()->findChild<ztcp::PageView*>();
        for (QGraphicsItem* item : pageView->scene()->items()) {
            const auto* element = dynamic_cast<const ztcp::ElementItem*>(item);
            if (element && element->element()->value()->GetId() == elementId)
                return element;
        }
        return nullptr;
    }

    /// The edit in which the player shows the text of that element; null when it shows none.
    static const QTextEdit* playedEdit(const ztcp::Player& player, int elementId)
    {
        return player_test::playedTextEdit(*player.view()->findChild<ztcp::PageView*>(), elementId);
    }

    /// Expects the two pictures alike, and keeps them and their differences under the name.
    static void expectAlike(const QImage& expected, const QImage& actual, const QString& name,
                            const QList<QRect>& ignored = {})
    {
        ASSERT_EQ(expected.size(), actual.size()) << name.toStdString();
        const Comparison comparison = compare(expected, actual, ignored);
        keep(expected, name + "_expected");
        keep(actual, name);
        keep(comparison.marked, name + "_differences");
        QStringList cells;
        for (const QRect& cell : comparison.differing)
            cells << QStringLiteral("%1,%2").arg(cell.x()).arg(cell.y());
        EXPECT_TRUE(comparison.differing.isEmpty()) << name.toStdString() << ": " << comparison.differing.size()
                                                    << " cells differ: " << cells.join(' ').toStdString();
    }

    /// Expects each page as the player plays it alike to the canvas's picture of it, kept under the name with the
    /// page's number.
    void expectPlayedAsDrawn(ztcp::Player& player, const QList<QImage>& canvas, const QString& name)
    {
        for (int index = 0; index < canvas.size(); ++index) {
            SCOPED_TRACE(index + 1);
            // Played first: where the player's items stand is read on the page that it shows.
            const QImage played = playedPicture(player, index);
            expectAlike(canvas[index], played, name.arg(index + 1), allowedDifferences(index, player));
        }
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
        std::optional<LearnersResolution> resolution;
        QWidget window;
        std::unique_ptr<ztcp::Player> player;
    } m_player;
};

TEST_F(PageParity, TheSamplePackagedByTheEditorLooksAlikeOnTheCanvasInItsThumbnailsInPreviewAndInThePlayer)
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
    // Then Preview, which plays the editor's own document with the editor's fonts.
    UserSettings::instance()->previewScale = UserSettings::kActualSize;
    view->preview(true);
    auto* preview = view->findChild<PreviewView*>();
    ASSERT_TRUE(preview && preview->player());
    ASSERT_TRUE(spinUntil([&] { return preview->player()->pageCount() == pages; }));
    expectPlayedAsDrawn(*preview->player(), canvas, QStringLiteral("parity_sample_%1_preview"));
    preview->quit();
    ASSERT_TRUE(spinUntil([&] { return !view->findChild<PreviewView*>(); }));

    ASSERT_NO_FATAL_FAILURE(openInPlayer(kSampleId));
    ASSERT_EQ(m_player.player->pageCount(), pages);
    expectPlayedAsDrawn(*m_player.player, canvas, QStringLiteral("parity_sample_%1_player"));
}

// As a fresh platform serves it, packaged by the platform itself with the fonts of its texts and the pictures of its
// tables, which the player shows in the place of the tables.
TEST_F(PageParity, TheSampleAsTheFreshPlatformServesItLooksAlikeOnTheCanvasAndInThePlayer)
{
    ASSERT_NO_FATAL_FAILURE(openInEditor(kSampleId));
    const int pages = courseware().storyAt(0)->pageCount();
    QList<QImage> canvas;
    for (int index = 0; index < pages; ++index)
        canvas.append(canvasPicture(index).first);

    ASSERT_NO_FATAL_FAILURE(openInPlayer(kSampleId));
    ASSERT_EQ(m_player.player->pageCount(), pages);
    expectPlayedAsDrawn(*m_player.player, canvas, QStringLiteral("parity_fresh_sample_%1_player"));
}

TEST_F(PageParity, ALessonWithAnElementOfEachKindLooksAlikeOnTheCanvasInItsThumbnailAndInThePlayer)
{
    const QString id = platform.createCourseware(QStringLiteral("Every kind"));
    answers.press(QStringLiteral("create"));
    ASSERT_NO_FATAL_FAILURE(openInEditor(id));
    Page& page = *courseware().storyAt(0)->findPageAt(0);
    page.model()->GetMediaResources().Add(silence());
    ElementManager& elements = *page.baseLayer()->elementManager();
    for (int index = 0; index < int(std::size(kKinds)); ++index) {
        const QPoint at(40 + index % kColumns * 250, 40 + index / kColumns * 170);
        ASSERT_TRUE(elements.addElement(QString::fromLatin1(kKinds[index]), 0, at)) << kKinds[index];
    }
    // A wordpad, with its border of a pixel, where the rows leave room for it.
    Element* wordpad = elements.addElement(QStringLiteral("wordpad"), 0, {40, 470});
    ASSERT_TRUE(wordpad);
    wordpad->setRect(40, 470, 400, 200);
    // A round rectangle with an outline of 3 px and a state, as a teacher gives it one: the state's copy of it stands
    // where it stands.
    Element* stated = elements.addElement(QStringLiteral("roundRect"), 0, {1110, 560});
    ASSERT_TRUE(stated);
    stated->setRect(1110, 560, 160, 100);
    stated->model()->As<ztc::ElementShape>()->SetThickness(3);
    auto* addState = new undo_cmds::AddNormalStateCommand(stated);
    addState->add();
    stack.stack().push(addState);
    auto* endEdit = new undo_cmds::EndEditStateCommand(stated);
    endEdit->end(stated->stateByName(QStringLiteral("normal")));
    stack.stack().push(endEdit);
    ASSERT_FALSE(page.isEditState());
    courseware().markChangedOutsideUndo();
    ASSERT_NO_FATAL_FAILURE(packageAndPublish(id));
    const auto [canvas, thumbnail] = canvasPicture(0);
    expectAlike(canvas.scaled(thumbnail.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), thumbnail,
                QStringLiteral("parity_kinds_thumbnail"));
    ASSERT_NO_FATAL_FAILURE(openInPlayer(id));
    const QImage played = playedPicture(*m_player.player, 0);
    expectAlike(canvas, played, QStringLiteral("parity_kinds_player"), allowedDifferences(0, *m_player.player));
}

constexpr int kMadeElsewherePages = 6;

/// A picture of a sun as a lesson made elsewhere keeps it, with a face that shows a mirror.
QString sunPicture()
{
    QImage sun(110, 110, QImage::Format_ARGB32);
    sun.fill(Qt::transparent);
    QPainter painter(&sun);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor("#f5b800"));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(5, 5, 100, 100);
    painter.fillRect(20, 45, 30, 20, QColor("#6a3d00"));
    painter.end();
    const QString file = scratchPath("sun.png");
    EXPECT_TRUE(sun.save(file));
    return file;
}

/// A picture file of the given size, of a diagonal from its top-left to its bottom-right and a grey cell, as a line's
/// or a table's picture made of another look.
QString stalePicture(const QString& name, const QSize& size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(0, 0, size.width() / 2, size.height() / 2, QColor("#808080"));
    painter.setPen(QPen(QColor("#c02020"), 6));
    painter.drawLine(0, 0, size.width(), size.height());
    painter.end();
    const QString file = scratchPath(name);
    EXPECT_TRUE(picture.save(file));
    return file;
}

/// A line's picture of its size, but mirrored top to bottom within its box: drawn from its points turned over, with
/// its colour and thickness.
QString mirroredLinePicture(const Element& line)
{
    const auto& model = *line.model()->As<ztc::ElementLineBase>();
    const QSize size = derived_kinds::linePictureSize(line);
    const int room = (size.height() - line.height()) / 2;
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(QString::fromStdString(model.GetLineColor())), std::max(1, model.GetThickness())));
    QPolygonF turned;
    for (const ztc::Point& point : model.GetPoints())
        turned << QPointF(room + point.x, room + line.height() - point.y);
    painter.drawPolyline(turned);
    painter.end();
    const QString file = scratchPath("mirrored_line.png");
    EXPECT_TRUE(picture.save(file));
    return file;
}

/// Five pages of 2 s, as a lesson made elsewhere stores them: an element of each kind whose values the player reads
/// from what the editor derives, with none of those values. On page 1, which the editor shows as it opens the lesson:
/// a picture with a shadow and no rendering of it, a rectangle and a text. On page 2: a picture with a shadow that
/// names itself as its rendering, a mirrored one, a star, a line and a text. On page 3: a table, an audio and a video.
/// On page 4, values made of another look: a table's picture of another size, a line's made for other ends, and the
/// letters of another text. On page 5, values of another look that have the size and the sum of their own: a table's
/// picture of other cells, a line's mirrored in its box, the letters of a text in one row where it wraps, and the
/// letters of a text that holds a table. On page 6, elements below the top of the base layer: a picture with a shadow
/// and a star in a group, a round rectangle with a state, whose look is an element of its own, a triangle on the page
/// of a dynamic panel, and a line and a text on a second layer; beside them a line with two arrows.
QString madeElsewhere(const QString& id)
{
    ztc::Courseware model(&builder::Factories());
    model.SetWidth(kPageSize.width());
    model.SetHeight(kPageSize.height());
    ztc::Story& story = *model.AddStory(1);
    for (int index = 0; index < kMadeElsewherePages; ++index) {
        ztc::Page& page = builder::AddPage(story, 11 + index);
        page.GetMediaResources().Add(silence());
    }
    Courseware made;
    made.setId(id);
    made.setResRootDir(courseware_folders::coursewareResDir());
    EXPECT_TRUE(courseware_util::openFromXml(made, courseware_util::toEditorXml(model)));
    Story& pages = *made.storyAt(0);
    const auto add = [&](int page, const QString& type, const QRect& box) {
        Element* element = pages.findPageAt(page)->baseLayer()->elementManager()->addElement(type, 0, box.topLeft());
        EXPECT_TRUE(element) << type.toStdString();
        if (element && !box.size().isEmpty())
            element->setRect(box.x(), box.y(), box.width(), box.height());
        return element;
    };
    const auto addPicture = [&](int page, const QPoint& at) {
        ElementManager& elements = *pages.findPageAt(page)->baseLayer()->elementManager();
        Element* picture = elements.addImageElement({}, sunPicture(), at, 0);
        EXPECT_TRUE(picture);
        picture->setRect(at.x(), at.y(), 110, 110);
        picture->model()->As<ztc::ElementPic>()->SetShadow(ztc::PictureShadowType::Roll);
        return picture;
    };
    addPicture(0, {100, 100});
    add(0, QStringLiteral("rect"), {400, 100, 200, 120});
    const auto addText = [&](int page, const QString& html, const QPoint& at) {
        Element* text = pages.findPageAt(page)->baseLayer()->elementManager()->addTextElement(html, 0);
        EXPECT_TRUE(text);
        text->setRect(at.x(), at.y(), text->width(), text->height());
    };
    addText(0, qtParagraphs(1, 24, 130), {700, 100});
    addPicture(1, {100, 100});
    Element* mirrored = addPicture(1, {300, 100});
    mirrored->model()->As<ztc::ElementPic>()->SetShadow(ztc::PictureShadowType::None);
    mirrored->setHorizontalFlip(true);
    add(1, QStringLiteral("star"), {500, 100, 150, 150});
    add(1, QStringLiteral("line"), {100, 400, 300, 100});
    addText(1, qtParagraphs(2, 18, 130), {700, 400});
    add(2, QStringLiteral("table"), {100, 100, 0, 0});
    ElementManager& thirdPage = *pages.findPageAt(2)->baseLayer()->elementManager();
    Tone tone;
    tone.seconds = 3;
    const QString toneFile = toQString(makeTone(scratchPath("tone.wav").toStdString(), tone));
    EXPECT_TRUE(thirdPage.addAudioElement({}, toneFile, {100, 500}, 0));
    // The icon without bar, as large as the player draws it.
    if (Element* icon = thirdPage.addAudioElement({}, toneFile, {600, 560}, 0)) {
        icon->model()->As<ztc::ElementAudio>()->SetModeType(ztc::AudioModeType::Compact);
        icon->setRect(600, 560, 60, 60);
    }
    Clip clip;
    clip.seconds = 1;
    clip.color = "#4060a0";
    EXPECT_TRUE(thirdPage.addVideoElement(
        {}, toQString(makeFlashAndBeepClip(scratchPath("film.mp4").toStdString(), clip)), {700, 300}, 0));

    QUndoStack steps;
    {
        Element* sun = addPicture(5, {100, 100});
        Element* star = add(5, QStringLiteral("star"), {260, 100, 120, 120});
        if (sun && star)
            steps.push(new undo_cmds::BuildGroupCommand(*pages.findPageAt(5)->baseLayer(), {sun, star}));
        if (Element* stated = add(5, QStringLiteral("roundRect"), {500, 100, 200, 120})) {
            auto* addState = new undo_cmds::AddNormalStateCommand(stated);
            addState->add();
            steps.push(addState);
            auto* endEdit = new undo_cmds::EndEditStateCommand(stated);
            endEdit->end(stated->stateByName(QStringLiteral("normal")));
            steps.push(endEdit);
        }
        add(5, QStringLiteral("twoArrowLine"), {100, 300, 300, 60});
        if (auto* panel =
                dynamic_cast<DynamicPanelElement*>(add(5, QStringLiteral("dynamicPanel"), {800, 100, 300, 200}))) {
            if (panel->panelCount() == 0) {
                EXPECT_TRUE(panel->addPanel(QStringLiteral("State1"), 0));
            }
            if (Page* state = panel->panelCount() > 0 ? panel->panelPage(0) : nullptr) {
                if (Element* inside =
                        state->baseLayer()->elementManager()->addElement(QStringLiteral("triangle"), 0, {20, 20}))
                    inside->setRect(20, 20, 120, 100);
            }
        }
        Page& page = *pages.findPageAt(5);
        steps.push(new undo_cmds::AddLayerCommand(page, page.baseLayer()->id()));
        for (Layer* layer : page.layers()) {
            if (layer == page.baseLayer())
                continue;
            // Shown as the page opens, on the canvas and to learners: a new layer waits hidden for a trigger.
            layer->model()->SetVisible(true);
            layer->model()->SetSceneVisible(true);
            ElementManager& upper = *layer->elementManager();
            if (Element* line = upper.addElement(QStringLiteral("line"), 0, {100, 400}))
                line->setRect(100, 400, 300, 100);
            if (Element* text = upper.addTextElement(qtParagraphs(2, 18, 130), 0))
                text->setRect(700, 400, text->width(), text->height());
        }
    }

    // Every derived value of the first three pages and the sixth goes, wherever its element lies.
    const std::function<void(Element&, int)> strip = [&](Element& element, int index) {
        ztc::Element& stored = *element.model();
        if (auto* picture = stored.As<ztc::ElementPic>()) {
            // The second sun names itself as its rendering, the others name none.
            const bool named = index == 1 && element.x() == 100;
            picture->SetOriginResId(named ? picture->GetResId() : std::string());
        } else if (auto* drawn = stored.As<ztc::ElementPaintBase>()) {
            drawn->SetResId({});
        } else if (auto* table = stored.As<ztc::ElementTable>()) {
            table->SetResId({});
        } else if (auto* text = stored.As<ztc::ElementText>()) {
            text->ClearLineLetters();
        } else if (auto* audio = stored.As<ztc::ElementAudio>()) {
            audio->SetDuration(0);
        } else if (auto* video = stored.As<ztc::ElementVideo>()) {
            video->SetDuration(-1);
            video->SetSnapshot({});
        }
        for (Element* child : element.children())
            strip(*child, index);
        for (Element* look : element.allStatesElements())
            strip(*look, index);
        if (auto* panel = dynamic_cast<DynamicPanelElement*>(&element)) {
            for (int page = 0; page < panel->panelCount(); ++page) {
                for (Layer* layer : panel->panelPage(page)->layers()) {
                    for (Element* inside : layer->elementManager()->elements())
                        strip(*inside, index);
                }
            }
        }
    };
    for (const int index : {0, 1, 2, 5}) {
        for (Layer* layer : pages.findPageAt(index)->layers()) {
            for (Element* element : layer->elementManager()->elements())
                strip(*element, index);
        }
    }

    const auto stored = [&](const QString& file) {
        const Resource resource = made.resourceManager()->add(file, ztc::ResourceLocation::Local);
        EXPECT_TRUE(resource.model()) << file.toStdString();
        return resource.id().toStdString();
    };
    if (Element* table = add(3, QStringLiteral("table"), {100, 100, 0, 0})) {
        const QSize other = derived_kinds::tablePictureSize(*table) + QSize(60, -20);
        table->model()->As<ztc::ElementTable>()->SetResId(stored(stalePicture("old_table.png", other)));
    }
    if (Element* line = add(3, QStringLiteral("line"), {600, 100, 300, 100})) {
        // Made when its ends lay 300 px apart across and down.
        const QSize other = derived_kinds::linePictureSize(*line) + QSize(0, 200);
        line->model()->As<ztc::ElementPaintBase>()->SetResId(stored(stalePicture("old_line.png", other)));
    }
    if (Element* text = pages.findPageAt(3)->baseLayer()->elementManager()->addTextElement(
            QStringLiteral("<p>A sentence long enough to wrap onto the rows below in a narrow box</p>"), 0)) {
        text->setRect(100, 400, 260, 200);
        // Counted when the box held "Hello".
        text->model()->As<ztc::ElementText>()->SetLineLetters("5");
    }

    ElementManager& fifthPage = *pages.findPageAt(4)->baseLayer()->elementManager();
    if (Element* table = add(4, QStringLiteral("table"), {100, 100, 0, 0})) {
        const QSize own = derived_kinds::tablePictureSize(*table);
        table->model()->As<ztc::ElementTable>()->SetResId(stored(stalePicture("other_cells.png", own)));
    }
    if (Element* line = add(4, QStringLiteral("line"), {600, 100, 300, 100})) {
        // Down across its box, where its picture climbs.
        auto& drawn = *line->model()->As<ztc::ElementPaintBase>();
        drawn.SetPoints({{0, 0}, {300, 100}});
        drawn.SetResId(stored(mirroredLinePicture(*line)));
    }
    const QString wrapping = QStringLiteral("A sentence long enough to wrap onto the rows below in a narrow box");
    if (Element* text = fifthPage.addTextElement(QStringLiteral("<p>%1</p>").arg(wrapping), 0)) {
        text->setRect(100, 400, 260, 200);
        // Every letter, as counted where the box was wide enough for one row.
        text->model()->As<ztc::ElementText>()->SetLineLetters(QString::number(wrapping.size()).toStdString());
    }
    if (Element* text = fifthPage.addTextElement(
            QStringLiteral("<table><tr><td>Sea</td><td>Sky</td></tr><tr><td>Salt</td><td>Cloud</td></tr></table>"),
            0)) {
        text->setRect(600, 400, 300, 200);
        text->model()->As<ztc::ElementText>()->SetLineLetters("1");
    }
    return courseware_util::toEditorXml(made);
}

/// The elements of the lesson that lack each kind of value, by the kind's name: on every layer, in groups, in states
/// and on the pages of dynamic panels.
QMap<QString, QStringList> lackedValues(const Courseware& courseware)
{
    QMap<QString, QStringList> lacked;
    const Story& story = *courseware.storyAt(0);
    for (int index = 0; index < story.pageCount(); ++index) {
        const std::function<void(const Element&)> look = [&](const Element& element) {
            for (const QString& kind : derived_kinds::lackedBy(element))
                lacked[kind] << QStringLiteral("%1 %2 on page %3").arg(element.type()).arg(element.id()).arg(index + 1);
            for (const Element* child : element.children())
                look(*child);
            for (const Element* state : element.allStatesElements())
                look(*state);
            if (const auto* panel = dynamic_cast<const DynamicPanelElement*>(&element)) {
                for (int page = 0; page < panel->panelCount(); ++page) {
                    for (const Layer* layer : panel->panelPage(page)->layers()) {
                        for (const Element* inside : layer->elementManager()->elements())
                            look(*inside);
                    }
                }
            }
        };
        for (const Layer* layer : story.findPageAt(index)->layers()) {
            for (const Element* element : layer->elementManager()->elements())
                look(*element);
        }
    }
    return lacked;
}

// Packaged as it opens, with no page touched: every element gets what the player reads of it, on the page shown and
// on the pages not shown, and every page plays as the canvas draws it.
TEST_F(PageParity, ALessonThatStoresNoneOfWhatThePlayerReadsIsPackagedUntouchedAsTheCanvasDrawsIt)
{
    // As the editor does at its start, so that shadows show.
    picture_looks::install();
    resetSettings(platform.url());
    const QString id = platform.createCourseware(QStringLiteral("Made elsewhere"));
    const QJsonObject body{{"content", madeElsewhere(id)}, {"saveMode", "manual"}};
    ASSERT_EQ(platform
                  .send("PUT", "/v5/editor_contents/" + id, RunningPlatform::signedWith(platform.sign(id, "EDIT")),
                        QJsonDocument(body).toJson(QJsonDocument::Compact))
                  .status(),
              0);
    ASSERT_NO_FATAL_FAILURE(openInEditor(id));
    ASSERT_FALSE(courseware().isModified());
    const QMap<QString, QStringList> before = lackedValues(courseware());
    for (const derived_kinds::Kind& kind : derived_kinds::all())
        EXPECT_TRUE(before.contains(QString::fromLatin1(kind.name)))
            << "the lesson stores every " << kind.name << ": it needs an element that stores none";
    for (const Element* element : courseware().storyAt(0)->findPageAt(3)->baseLayer()->elementManager()->elements())
        EXPECT_FALSE(derived_kinds::lackedBy(*element).isEmpty())
            << element->type().toStdString() << " " << element->id()
            << " on page 4: a value of another look taken as its own";
    // The grouped sun and star, the round rectangle and its state's look, the arrow, the triangle on the panel's page,
    // the second layer's line and text.
    int belowTheTop = 0;
    for (const QStringList& elements : before)
        belowTheTop += int(elements.filter(QStringLiteral(" on page 6")).size());
    EXPECT_EQ(belowTheTop, 8) << "the elements of page 6 that lack a value";

    ASSERT_NO_FATAL_FAILURE(packageAndPublish(id));
    const QMap<QString, QStringList> after = lackedValues(courseware());
    for (auto kind = after.begin(); kind != after.end(); ++kind)
        ADD_FAILURE() << "packaged without its " << kind.key().toStdString() << ": "
                      << kind.value().join(", ").toStdString();

    const int pages = courseware().storyAt(0)->pageCount();
    ASSERT_EQ(pages, kMadeElsewherePages);
    QList<QImage> canvas;
    for (int index = 0; index < pages; ++index) {
        SCOPED_TRACE(index + 1);
        canvas.append(canvasPicture(index).first);
        // The letters that the player lays part-text effects out by are those of the rows that the canvas shows.
        for (const Element* element :
             courseware().storyAt(0)->findPageAt(index)->baseLayer()->elementManager()->elements()) {
            if (!element->isType("text"))
                continue;
            const QTextEdit* edit = canvasEdit(*element);
            ASSERT_TRUE(edit);
            EXPECT_EQ(element->model()->As<ztc::ElementText>()->GetLineLetters(),
                      text_util::lineLetterCounts(QTextCursor(edit->document())).toStdString())
                << "the letters of text " << element->id();
        }
    }
    ASSERT_NO_FATAL_FAILURE(openInPlayer(id));
    ASSERT_EQ(m_player.player->pageCount(), pages);
    for (int index = 0; index < pages; ++index) {
        SCOPED_TRACE(index + 1);
        const QImage played = playedPicture(*m_player.player, index);
        expectAlike(canvas[index], played, QStringLiteral("parity_made_elsewhere_%1_player").arg(index + 1),
                    allowedDifferences(index, *m_player.player));
    }
}

/// How a text of the table below comes to its page: with its HTML in a box of the table's size; with its HTML in the
/// box that ElementManager::addTextElement() gives it, as a lesson made elsewhere holds it; or inserted with the
/// tool bar's T and typed, as a teacher makes one, in the box that the typing leaves.
enum class TextMade { Stored = 0, AsAdded = 1, Typed = 2 };

/// A text of the table below: its HTML (the words typed, for a typed one), the element's line height in percent, and
/// the size of its box; a box of no height is as tall as the canvas lays the text out.
struct TextCase
{
    const char* name;
    QString html;
    int lineHeight;
    int width;
    int height = 0;
    TextMade made = TextMade::Stored;
};

// Texts as teachers paste and type them, each on a page of its own, with a box that just fits its rows on the canvas
// or one lower than them, and as the editor's inserts make them: the player sets each row where the canvas does, from
// the box's top, and cuts what the canvas cuts and nothing else, on the canvas as packaged and as opened again.
TEST_F(PageParity, TextsSetEveryRowWhereTheCanvasSetsIt)
{
    constexpr int kTextLeft = 40;
    constexpr int kTextTop = 20;
    const TextCase cases[] = {
        {"seventeen_pasted_rows_at_100", bareParagraphs(17, 24), 100, 900},
        {"seventeen_rows_at_100", qtParagraphs(17, 24, 100), 100, 900},
        {"seventeen_rows_at_130", qtParagraphs(17, 18, 130), 130, 900},
        {"mixed_span_sizes_at_100", mixedSpans(), 100, 700},
        {"mixed_span_sizes_at_130", mixedSpans(), 130, 700},
        {"overflowing_36_px_at_150", qtParagraphs(5, 36, 150), 150, 700, 300},
        {"overflowing_36_px_at_200", qtParagraphs(5, 36, 200), 200, 700, 300},
        {"overflowing_36_px_at_300", qtParagraphs(3, 36, 300), 300, 700, 300},
        {"overflowing_24_px_at_300", qtParagraphs(5, 24, 300), 300, 700, 300},
        // A line height in the HTML that the element does not have, as lessons made elsewhere store it.
        {"added_24_px_at_130_in_html", qtParagraphs(1, 24, 130), 100, 400, 0, TextMade::AsAdded},
        {"added_18_px_at_130_in_html", qtParagraphs(2, 18, 130), 100, 400, 0, TextMade::AsAdded},
        {"added_bare_paragraphs", bareParagraphs(2, 24), 130, 400, 0, TextMade::AsAdded},
        {"typed", QStringLiteral("Hello class"), 100, 0, 0, TextMade::Typed},
        {"typed_at_130", QStringLiteral("Hello class"), 130, 0, 0, TextMade::Typed},
    };
    const QString id = platform.createCourseware(QStringLiteral("Texts"));
    answers.press(QStringLiteral("create"));
    ASSERT_NO_FATAL_FAILURE(openInEditor(id));
    Story& story = *courseware().storyAt(0);
    QList<Element*> texts;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (story.pageCount() < int(texts.size()) + 1)
            story.newPage(0);
        Page& page = *story.findPageAt(texts.size());
        page.model()->GetMediaResources().Add(silence());
        if (c.made == TextMade::Typed) {
            texts.append(nullptr);
            continue;
        }
        Element* text = page.baseLayer()->elementManager()->addTextElement(c.html, 0);
        ASSERT_TRUE(text);
        text->model()->As<ztc::ElementText>()->SetLineHeight(c.lineHeight);
        texts.append(text);
    }
    // Each box at the top of its page, as tall as the canvas lays its text out or as it was made.
    for (int index = 0; index < texts.size(); ++index) {
        SCOPED_TRACE(cases[index].name);
        story.selectionModel()->setCurrentIndex(index, true);
        PageView* pageView = view->editorView()->pageView();
        ASSERT_TRUE(spinUntil([&] { return pageView->page() == story.findPageAt(index); }));
        if (cases[index].made == TextMade::Typed) {
            ASSERT_NO_FATAL_FAILURE(texts[index] = insertAndType(*story.findPageAt(index), cases[index].html));
            texts[index]->model()->As<ztc::ElementText>()->SetLineHeight(cases[index].lineHeight);
            texts[index]->notifyChanged(element_change::TextLineHeight, ztc::PropertyType::Text, nullptr);
        }
        const QTextEdit* edit = canvasEdit(*texts[index]);
        ASSERT_TRUE(edit);
        const int fitting = qCeil(edit->document()->documentLayout()->documentSize().height());
        if (cases[index].made != TextMade::Stored)
            texts[index]->setRect(kTextLeft, kTextTop, texts[index]->width(), texts[index]->height());
        else
            texts[index]->setRect(kTextLeft, kTextTop, cases[index].width,
                                  cases[index].height > 0 ? cases[index].height : fitting);
    }
    courseware().markChangedOutsideUndo();
    ASSERT_NO_FATAL_FAILURE(packageAndPublish(id));
    QList<QImage> canvas;
    QList<QRect> boxes;
    for (int index = 0; index < texts.size(); ++index) {
        canvas.append(canvasPicture(index).first);
        boxes.append(texts[index]->sceneRect().toAlignedRect());
    }
    // The lesson as the editor opens it again, from what it stored.
    view.reset();
    ASSERT_NO_FATAL_FAILURE(openInEditor(id));
    QList<QImage> reopened;
    for (int index = 0; index < texts.size(); ++index)
        reopened.append(canvasPicture(index).first);

    ASSERT_NO_FATAL_FAILURE(openInPlayer(id));
    for (int index = 0; index < texts.size(); ++index) {
        SCOPED_TRACE(cases[index].name);
        const QImage played = playedPicture(*m_player.player, index);
        const QString name = QStringLiteral("parity_text_%1").arg(QLatin1String(cases[index].name));
        expectAlike(canvas[index], played, name);
        expectAlike(reopened[index], played, name + QStringLiteral("_reopened"));
        const QList<QPair<int, int>> shown = inkRows(played, boxes[index]);
        for (const QImage& drawnOn : {canvas[index], reopened[index]}) {
            const QList<QPair<int, int>> drawn = inkRows(drawnOn, boxes[index]);
            bool alike = !drawn.isEmpty() && drawn.size() == shown.size();
            for (int row = 0; alike && row < drawn.size(); ++row)
                alike =
                    qAbs(drawn[row].first - shown[row].first) <= 1 && qAbs(drawn[row].second - shown[row].second) <= 1;
            EXPECT_TRUE(alike) << "rows on the canvas: " << describe(drawn).toStdString()
                               << "\nrows in the player: " << describe(shown).toStdString();
        }
    }
}

/// Texts of three lines as lessons made elsewhere store them, whose HTML Qt did not write: bare paragraphs, divisions
/// and line breaks.
const char* const kForeignTexts[] = {
    "<p>Evaporation</p><p>Condensation</p><p>Precipitation</p>",
    "<div>Clouds form</div><div>Rain falls</div><div>Rivers flow</div>",
    "The Sun<br/>warms<br/>the sea",
};
constexpr int kForeignLineHeights[] = {100, 130};

// Each of those texts split, and each merged with the next, at single and at 130 % line height: every new text is as
// tall as its rows, each keeps its line height, and the canvas and the player draw them alike. A box lower than its
// rows cuts them on the canvas and in the player alike, so the canvas is also compared with itself with every box
// taller than its text.
TEST_F(PageParity, ForeignTextsSplitAndMergedShowEveryRowWholeAndLookAlikeOnTheCanvasAndInThePlayer)
{
    const QString id = platform.createCourseware(QStringLiteral("Split and merged texts"));
    answers.press(QStringLiteral("create"));
    ASSERT_NO_FATAL_FAILURE(openInEditor(id));
    Page& page = *courseware().storyAt(0)->findPageAt(0);
    page.model()->GetMediaResources().Add(silence());
    Layer& layer = *page.baseLayer();
    ElementManager& elements = *layer.elementManager();
    constexpr int kColumn = 210;
    constexpr int kWidth = 190;
    const auto addForeignText = [&](const char* html, int lineHeight, const QPoint& at) {
        Element* text = elements.addTextElement(QString::fromLatin1(html), 0);
        text->model()->As<ztc::ElementText>()->SetLineHeight(lineHeight);
        text->notifyChanged(element_change::TextLineHeight, ztc::PropertyType::Text, nullptr);
        text->setRect(at.x(), at.y(), kWidth, text->height());
        return text;
    };
    QList<undo_cmds::TextSplitCommand::ElementLines> splits;
    QList<QList<Element*>> merges;
    int column = 0;
    for (const int lineHeight : kForeignLineHeights) {
        for (int k = 0; k < int(std::size(kForeignTexts)); ++k, ++column) {
            const QPoint top(20 + column * kColumn, 20);
            Element* split = addForeignText(kForeignTexts[k], lineHeight, top);
            splits.append({split, text_util::lineHtmls(QString::fromLatin1(kForeignTexts[k]))});
            // Merged with the next, in the order in which a teacher reads them.
            const char* next = kForeignTexts[(k + 1) % std::size(kForeignTexts)];
            Element* upper = addForeignText(kForeignTexts[k], lineHeight, top + QPoint(0, 250));
            Element* lower = addForeignText(next, lineHeight, top + QPoint(0, 250 + upper->height() + 10));
            merges.append(QList<Element*>{upper, lower});
        }
    }
    stack.stack().push(new undo_cmds::TextSplitCommand(layer, splits));
    for (const QList<Element*>& merge : qAsConst(merges))
        stack.stack().push(new undo_cmds::TextMergeCommand(layer, merge));
    ASSERT_EQ(elements.elements().size(), splits.size() * 3 + merges.size());
    for (const Element* made : elements.elements()) {
        const int lineHeight = made->x() < 20 + int(std::size(kForeignTexts)) * kColumn ? 100 : 130;
        EXPECT_EQ(made->model()->As<ztc::ElementText>()->GetLineHeight(), lineHeight) << made->y();
    }
    courseware().markChangedOutsideUndo();
    ASSERT_NO_FATAL_FAILURE(packageAndPublish(id));
    const QImage canvas = canvasPicture(0).first;

    // The same boxes with room below their rows: a row that was cut shows whole in them.
    for (Element* made : elements.elements())
        made->setRect(made->x(), made->y(), made->width(), made->height() + 60);
    expectAlike(canvasPicture(0).first, canvas, QStringLiteral("parity_foreign_texts_canvas"));

    ASSERT_NO_FATAL_FAILURE(openInPlayer(id));
    const QImage played = playedPicture(*m_player.player, 0);
    expectAlike(canvas, played, QStringLiteral("parity_foreign_texts_player"), allowedDifferences(0, *m_player.player));
}

/// A paragraph as Qt writes it, whose letters name their size, weight and slant.
QString namedParagraph(const QString& words, int pixels, bool bold, bool italic)
{
    return QStringLiteral("<p style=\" margin-top:0px; margin-bottom:0px;\"><span style=\" font-size:%1px; "
                          "font-weight:%2; font-style:%3;\">%4</span></p>")
        .arg(pixels)
        .arg(bold ? 600 : 400)
        .arg(italic ? "italic" : "normal", words);
}

QString qtText(const QString& paragraphs)
{
    return QStringLiteral(
               "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
               "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\np, li { white-space: "
               "pre-wrap; }\n</style></head><body style=\" font-family:'Source Han Sans CN Regular'; font-size:24px; "
               "font-weight:400; font-style:normal; color:#333333;\">\n")
           + paragraphs + QStringLiteral("</body></html>");
}

// Lessons made elsewhere keep a text's size, bold and italic in its element alone, with HTML that names no font: the
// canvas shows those letters as the element says, the player draws them so, and so do a merge of such texts. Each
// text stands on the first page beside the same letters on the second in HTML that names their font. HTML that Qt
// wrote names the font of its letters, and shows them so whatever its element says.
TEST_F(PageParity, LettersThatNameNoFontLookAsTheirElementSaysOnTheCanvasAndInThePlayer)
{
    const QString id = platform.createCourseware(QStringLiteral("Fonts of elements"));
    answers.press(QStringLiteral("create"));
    ASSERT_NO_FATAL_FAILURE(openInEditor(id));
    Story& story = *courseware().storyAt(0);
    story.newPage(0);
    Layer& layer = *story.findPageAt(0)->baseLayer();
    Layer& named = *story.findPageAt(1)->baseLayer();
    for (int index = 0; index < 2; ++index)
        story.findPageAt(index)->model()->GetMediaResources().Add(silence());
    const auto add = [](Layer& on, const QString& html, const QRect& box, int pixels, bool bold, bool italic) {
        Element* text = on.elementManager()->addTextElement(html, 0);
        auto& model = *text->model()->As<ztc::ElementText>();
        model.SetFontSize(pixels);
        model.SetBold(bold);
        model.SetItalic(italic);
        model.SetTextArea(true);
        text->notifyChanged(element_change::Refresh, ztc::PropertyType::Text, nullptr);
        text->setRect(box.x(), box.y(), box.width(), box.height());
        return text;
    };
    const QRect boxes[] = {{40, 20, 520, 160}, {640, 20, 520, 160}, {40, 260, 520, 160}, {640, 260, 520, 300}};
    add(layer, "<p>Bold clouds</p><p>Bold rain</p>", boxes[0], 36, true, false);
    add(layer, "<div>Italic rivers</div><div>Italic sea</div>", boxes[1], 30, false, true);
    add(layer, qtText(namedParagraph("Regular steam", 28, false, false)), boxes[2], 28, true, true);
    Element* upper = add(layer, "<p>Warm sun</p>", boxes[3], 36, true, false);
    Element* lower = add(layer, "Cold<br/>drops", boxes[3].translated(0, 100), 20, false, true);
    stack.stack().push(new undo_cmds::TextMergeCommand(layer, {upper, lower}));
    ASSERT_EQ(layer.elementManager()->elements().size(), 4);
    for (Element* text : layer.elementManager()->elements()) {
        if (text->rect().topLeft() == boxes[3].topLeft())
            text->setRect(boxes[3].x(), boxes[3].y(), boxes[3].width(), boxes[3].height());
    }

    add(named, qtText(namedParagraph("Bold clouds", 36, true, false) + namedParagraph("Bold rain", 36, true, false)),
        boxes[0], 36, false, false);
    add(named, qtText(namedParagraph("Italic rivers", 30, false, true) + namedParagraph("Italic sea", 30, false, true)),
        boxes[1], 30, false, false);
    add(named, qtText(namedParagraph("Regular steam", 28, false, false)), boxes[2], 28, false, false);
    add(named,
        qtText(namedParagraph("Warm sun", 36, true, false) + namedParagraph("Cold", 20, false, true)
               + namedParagraph("drops", 20, false, true)),
        boxes[3], 36, false, false);
    courseware().markChangedOutsideUndo();
    ASSERT_NO_FATAL_FAILURE(packageAndPublish(id));
    const QImage canvas = canvasPicture(0).first;
    const QImage namedCanvas = canvasPicture(1).first;
    expectAlike(namedCanvas, canvas, QStringLiteral("parity_unnamed_fonts_canvas"));

    ASSERT_NO_FATAL_FAILURE(openInPlayer(id));
    const QImage played = playedPicture(*m_player.player, 0);
    expectAlike(canvas, played, QStringLiteral("parity_unnamed_fonts_player"));
    // Bold letters hold about half as much ink again as regular ones here; drift moves it by a few in a hundred.
    constexpr double kInkTolerance = 0.05;
    for (const QRect& box : boxes) {
        SCOPED_TRACE(box.y() * 10000 + box.x());
        const int named = inkOf(namedCanvas, box);
        EXPECT_NEAR(inkOf(canvas, box), named, kInkTolerance * named) << "on the canvas";
        EXPECT_NEAR(inkOf(played, box), named, kInkTolerance * named) << "in the player";
    }
}

// Lessons saved before the canvas set rows at the player's pitch keep text areas as tall as their rows were then
// shown: 50.14 px a row at 130 % of 24 px, where both now set 51. Opened again, such a box scrolls where it cuts the
// ink of its last letters, and only there, on the canvas and in the player alike: fourteen rows without descenders end
// inside their old box, though the font's descent of the last reaches past it; in smaller type with descenders the
// last row's letters are cut.
TEST_F(PageParity, TextBoxesSizedToTheOldPitchScrollWhereTheyCutLettersAndOnlyThere)
{
    const struct
    {
        const char* name;
        QString row;
        int pixels;
        QRect box;
        bool scrolls;
    } cases[] = {
        {"rows_without_descenders", QStringLiteral("Rain on the hills"), 24, {20, 2, 600, 717}, false},
        {"small_rows_with_descenders", QStringLiteral("Rainy day, gray sky"), 18, {660, 2, 600, 548}, true},
    };
    const QString id = platform.createCourseware(QStringLiteral("Old boxes"));
    answers.press(QStringLiteral("create"));
    ASSERT_NO_FATAL_FAILURE(openInEditor(id));
    Page& page = *courseware().storyAt(0)->findPageAt(0);
    page.model()->GetMediaResources().Add(silence());
    QList<Element*> texts;
    for (const auto& c : cases) {
        QString html;
        for (int row = 1; row <= 14; ++row)
            html +=
                QStringLiteral("<p><span style=\"font-size:%1px;\">%2 %3</span></p>").arg(c.pixels).arg(c.row).arg(row);
        Element* text = page.baseLayer()->elementManager()->addTextElement(html, 0);
        ASSERT_TRUE(text);
        auto& model = *text->model()->As<ztc::ElementText>();
        model.SetLineHeight(130);
        model.SetTextArea(true);
        text->notifyChanged(element_change::TextArea, ztc::PropertyType::Text, nullptr);
        text->notifyChanged(element_change::TextLineHeight, ztc::PropertyType::Text, nullptr);
        text->setRect(c.box.x(), c.box.y(), c.box.width(), c.box.height());
        texts.append(text);
    }
    courseware().markChangedOutsideUndo();
    ASSERT_NO_FATAL_FAILURE(packageAndPublish(id));
    const QImage canvas = canvasPicture(0).first;
    for (int k = 0; k < texts.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        const QTextEdit* edit = canvasEdit(*texts[k]);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->verticalScrollBar()->maximum() > 0, cases[k].scrolls) << "on the canvas";
    }

    ASSERT_NO_FATAL_FAILURE(openInPlayer(id));
    const QImage played = playedPicture(*m_player.player, 0);
    for (int k = 0; k < texts.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        const QTextEdit* edit = playedEdit(*m_player.player, texts[k]->id());
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->verticalScrollBar()->maximum() > 0, cases[k].scrolls) << "in the player";
    }
    expectAlike(canvas, played, QStringLiteral("parity_old_pitch_boxes"));
}

// The summary that a learner who has learned the lesson sees: the player builds its texts in the place of the ones
// that the canvas shows, and sets each row of them where the canvas sets it: the accuracy and the credits below the
// picture, the label inside its button.
TEST_F(PageParity, TheSummarySetsItsRowsWhereTheCanvasSetsThem)
{
    ASSERT_NO_FATAL_FAILURE(openInEditor(kSampleId));
    const int last = courseware().storyAt(0)->pageCount() - 1;
    const QImage canvas = canvasPicture(last).first;
    ASSERT_NO_FATAL_FAILURE(openInPlayer(kSampleId));
    m_player.player->setLearned(true);
    const QImage played = playedPicture(*m_player.player, last);
    keep(canvas, QStringLiteral("parity_summary_canvas"));
    keep(played, QStringLiteral("parity_summary_player"));
    const struct
    {
        const char* name;
        QRect area;
    } rows[] = {
        {"accuracy and credits", {300, 430, 680, 60}},
        {"the button's label", {556, 508, 168, 65}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QList<QPair<int, int>> drawn = inkRows(canvas, row.area);
        const QList<QPair<int, int>> shown = inkRows(played, row.area);
        EXPECT_FALSE(drawn.isEmpty());
        EXPECT_EQ(describe(drawn).toStdString(), describe(shown).toStdString());
    }
}

/// How far a pixel of a scroll bar may stray from the other side's: a little anti-aliasing of its ends, where the
/// light grey of the bar, a handle of another width or with other ends differs by more.
constexpr int kBarTolerance = 16;

/// The columns and rows of `area` in `picture` whose pixels are not the page's white: what a scroll bar draws there.
QRect barWithin(const QImage& picture, const QRect& area)
{
    constexpr int kBackground = 8;
    QRect drawn;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (channelDifference(picture.pixel(x, y), qRgb(255, 255, 255)) > kBackground)
                drawn |= QRect(x, y, 1, 1);
        }
    }
    return drawn;
}

// A text area that its rows overflow shows its scroll bar at its right: the same bar, of the same width, ends and
// colour, on the canvas and in the player, since it is the page's and not the editor's own mark.
TEST_F(PageParity, AnOverflowingTextAreaShowsTheSameScrollBarOnTheCanvasAndInThePlayer)
{
    const QRect box(80, 380, 440, 300);
    const QString id = platform.createCourseware(QStringLiteral("Scrolled text"));
    answers.press(QStringLiteral("create"));
    ASSERT_NO_FATAL_FAILURE(openInEditor(id));
    Page& page = *courseware().storyAt(0)->findPageAt(0);
    page.model()->GetMediaResources().Add(silence());
    Element* text = page.baseLayer()->elementManager()->addTextElement(qtParagraphs(3, 36, 300), 0);
    ASSERT_TRUE(text);
    auto& model = *text->model()->As<ztc::ElementText>();
    model.SetLineHeight(300);
    model.SetTextArea(true);
    text->notifyChanged(element_change::TextArea, ztc::PropertyType::Text, nullptr);
    text->notifyChanged(element_change::TextLineHeight, ztc::PropertyType::Text, nullptr);
    text->setRect(box.x(), box.y(), box.width(), box.height());
    courseware().markChangedOutsideUndo();
    ASSERT_NO_FATAL_FAILURE(packageAndPublish(id));
    const QImage canvas = canvasPicture(0).first;
    const QTextEdit* drawnEdit = canvasEdit(*text);
    ASSERT_TRUE(drawnEdit);
    ASSERT_GT(drawnEdit->verticalScrollBar()->maximum(), 0) << "the text fits its box on the canvas";
    const int textId = text->id();

    view.reset();

    // As Ravinta shows it, with no sheet of the editor's, and as Preview shows it, in the editor's window.
    const QString editorSheet = qApp->styleSheet();
    qApp->setStyleSheet(QString());
    ASSERT_NO_FATAL_FAILURE(openInPlayer(id));
    const QTextEdit* playedText = playedEdit(*m_player.player, textId);
    ASSERT_TRUE(playedText);
    ASSERT_GT(playedText->verticalScrollBar()->maximum(), 0) << "the text fits its box in the player";
    const QImage played = playedPicture(*m_player.player, 0);
    qApp->setStyleSheet(editorSheet);
    const QImage previewed = playedPicture(*m_player.player, 0);

    // The bar's strip along the box's right edge, clear of the letters.
    const QRect strip(box.right() - 15, box.top(), 16, box.height());
    const QRect drawn = barWithin(canvas, strip);
    keep(canvas.copy(strip), QStringLiteral("parity_scroll_bar_canvas"));
    for (const auto& [where, picture] : {std::pair("player", played), std::pair("preview", previewed)}) {
        SCOPED_TRACE(where);
        keep(picture.copy(strip), QStringLiteral("parity_scroll_bar_%1").arg(QLatin1String(where)));
        const QRect shown = barWithin(picture, strip);
        EXPECT_FALSE(shown.isEmpty()) << "no bar";
        EXPECT_EQ(drawn, shown) << "the bar's place and size";
        // Its ends and its colour too: each pixel of the strip alike, but for a little of anti-aliasing.
        int differing = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y) {
            for (int x = strip.left(); x <= strip.right(); ++x)
                differing += channelDifference(canvas.pixel(x, y), picture.pixel(x, y)) > kBarTolerance;
        }
        EXPECT_EQ(differing, 0) << "pixels of the strip differ";
    }
}

} // namespace

namespace {

/// A property of a text that the canvas draws from a lesson's HTML: the HTML that has it, the same words without it,
/// and the element's line height and box height that the text is shown at (a box of no height is as tall as its rows).
/// `drawn` says that the canvas shows the text otherwise than without the property, which the row checks too.
struct TextProperty
{
    const char* name;
    const char* html;
    const char* without;
    int lineHeight = 100;
    int boxHeight = 0;
    bool drawn = true;
};

constexpr char kTwoParagraphs[] = "<p>Clouds form</p><p>Rain falls</p>";

const TextProperty kTextProperties[] = {
    {"centred", "<p align=\"center\">Clouds form<br/>Rain falls</p>", "<p>Clouds form<br/>Rain falls</p>"},
    {"right_aligned", "<p align=\"right\">Clouds form</p><p align=\"right\">Rain falls</p>", kTwoParagraphs},
    {"centred_in_style", "<p style=\"text-align:center\">Clouds form</p><p>Rain falls</p>", kTwoParagraphs},
    {"letter_spacing_in_pixels", "<p style=\"letter-spacing:4px\">Clouds form</p><p>Rain falls</p>", kTwoParagraphs},
    {"letter_spacing_in_em", "<p>Clouds <span style=\"letter-spacing:0.2em\">form</span></p><p>Rain falls</p>",
     kTwoParagraphs},
    {"word_spacing", "<p style=\"word-spacing:16px\">Clouds form</p><p>Rain falls</p>", kTwoParagraphs},
    {"first_line_indent", "<p style=\"text-indent:40px\">Clouds form</p><p>Rain falls</p>", kTwoParagraphs},
    {"block_indent", "<p style=\"-qt-block-indent:1\">Clouds form</p><p>Rain falls</p>", kTwoParagraphs},
    // The canvas lays every paragraph out without margins, as stored texts keep them.
    {"margins", "<p style=\"margin-left:40px; margin-top:20px\">Clouds form</p><p>Rain falls</p>", kTwoParagraphs, 100,
     0, false},
    {"line_height_fitting", kTwoParagraphs, kTwoParagraphs, 200},
    {"line_height_overflowing", kTwoParagraphs, kTwoParagraphs, 300, 150},
    {"span_sizes",
     "<p><span style=\"font-size:36px\">Clouds</span> <span style=\"font-size:14px\">form</span></p><p>Rain falls</p>",
     kTwoParagraphs},
    {"bulleted_list", "<ul><li>Clouds form</li><li>Rain falls</li></ul>", kTwoParagraphs},
    {"numbered_list", "<ol><li>Clouds form</li><li>Rain falls</li></ol>", kTwoParagraphs},
    {"right_to_left", "<p dir=\"rtl\">Clouds form</p><p>Rain falls</p>", kTwoParagraphs},
    {"table", "<table border=\"1\" cellpadding=\"4\"><tr><td>Clouds</td><td>form</td></tr></table><p>Rain falls</p>",
     "<p>Clouds form</p><p>Rain falls</p>"},
    // Pairs that the catalogue's font kerns and joins, which its cut-down copy in the package neither kerns nor joins.
    {"kerning_pairs", "<p style=\"font-size:36px\">To Tw AV fi</p><p style=\"font-size:36px\">We Ta</p>",
     "<p style=\"font-size:36px\">To Tw AV fi</p><p style=\"font-size:36px\">We Ta</p>", 100, 0, false},
    {"letter_spacing_negative", "<p style=\"letter-spacing:-2px\">Clouds form</p><p>Rain falls</p>", kTwoParagraphs},
    // As texts stored letters spaced as their font spaces them, which Qt reads as no spacing.
    {"letter_spacing_unset", "<p><span style=\"letter-spacing:-1em\">Clouds form</span></p><p>Rain falls</p>",
     kTwoParagraphs, 100, 0, false},
    // What the text panel's buttons write. Justifying spreads the rows that wrap.
    {"justified", "<p align=\"justify\">Clouds form over the sea and the hills</p><p>Rain falls</p>",
     "<p>Clouds form over the sea and the hills</p><p>Rain falls</p>"},
    // Large enough for the comparison to tell the faces apart.
    {"bold_and_italic",
     "<p style=\"font-size:48px\"><span style=\"font-weight:600\">Clouds</span> "
     "<span style=\"font-style:italic\">form</span></p><p>Rain falls</p>",
     "<p style=\"font-size:48px\">Clouds form</p><p>Rain falls</p>"},
    {"underlined_and_struck_out",
     "<p><span style=\"text-decoration: underline\">Clouds</span> "
     "<span style=\"text-decoration: line-through\">form</span></p><p>Rain falls</p>",
     kTwoParagraphs},
    {"coloured", "<p><span style=\"color:#c02020\">Clouds</span> form</p><p>Rain falls</p>", kTwoParagraphs},
    // As a lesson made elsewhere stores it: the player draws no background of a text, as the editor marks effects
    // with one.
    {"span_background",
     "<p><span style=\" color:#2e86c1; background-color:#f9e79f;\">Clouds</span> form</p><p>Rain falls</p>",
     "<p><span style=\" color:#2e86c1;\">Clouds</span> form</p><p>Rain falls</p>", 100, 0, false},
    {"subscript_and_superscript",
     "<p style=\"font-size:36px\">H<span style=\" vertical-align:sub;\">2</span>O and "
     "x<span style=\" vertical-align:super;\">2</span></p><p>C<span style=\" vertical-align:sub;\">12</span> "
     "y<span style=\" vertical-align:super;\">3</span></p>",
     "<p style=\"font-size:36px\">H2O and x2</p><p>C12 y3</p>"},
};

/// How a text reaches the page, each in a column of its own.
enum class TextRoad { Stored = 0, Split = 1, Merged = 2, Pasted = 3 };
const char* const kTextRoads[] = {"stored", "split", "merged", "pasted"};
constexpr int kRoadColumn = 320;
constexpr int kRoadMargin = 20;

QRect roadColumn(int road)
{
    return QRect(road * kRoadColumn, 0, kRoadColumn, kPageSize.height());
}

} // namespace

/// The properties that one lesson of TextPropertyParity holds, from the index that its row names: a lesson of all of
/// them took 290 s alone under the address sanitizer, and more than the 540 s that a test may take beside others.
constexpr int kTextPropertiesALesson = 4;

class TextPropertyParity : public PageParity, public testing::WithParamInterface<int>
{
};

// Every property of a text that the canvas draws from a lesson's HTML, each on a page of its own beside a page of the
// same words without it: as a lesson stores it, split into lines, merged between two texts without it and pasted from
// the clipboard in its own format. The player draws each as the canvas does, and the canvas draws each otherwise than
// the words without the property.
TEST_P(TextPropertyParity, LooksAlikeOnTheCanvasAndInThePlayerAsStoredSplitMergedAndPasted)
{
    const int first = GetParam();
    const int count = std::min(kTextPropertiesALesson, int(std::size(kTextProperties)) - first);
    const QString id = platform.createCourseware(QStringLiteral("Text properties"));
    answers.press(QStringLiteral("create"));
    ASSERT_NO_FATAL_FAILURE(openInEditor(id));
    Story& story = *courseware().storyAt(0);
    constexpr int kWidth = kRoadColumn - 2 * kRoadMargin;
    // The four roads of one text on the page of that index. It is merged between two texts of `other`, which Qt's
    // insertion sets apart from a text after it and before it.
    const auto fill = [&](int index, const char* html, const char* other, int lineHeight, int boxHeight) {
        if (story.pageCount() < index + 1)
            story.newPage(0);
        story.selectionModel()->setCurrentIndex(index, true);
        Page& page = *story.findPageAt(index);
        ASSERT_TRUE(spinUntil([&] { return view->editorView()->pageView()->page() == &page; }));
        page.model()->GetMediaResources().Add(silence());
        Layer& layer = *page.baseLayer();
        ElementManager& elements = *layer.elementManager();
        const auto place = [&](Element& text, TextRoad road, int top) {
            text.model()->As<ztc::ElementText>()->SetLineHeight(lineHeight);
            text.notifyChanged(element_change::TextLineHeight, ztc::PropertyType::Text, nullptr);
            text.setRect(roadColumn(int(road)).x() + kRoadMargin, top, kWidth,
                         boxHeight > 0 ? boxHeight : text.height());
        };
        const auto add = [&](TextRoad road, int top, const char* content) -> Element& {
            Element* text = elements.addTextElement(QString::fromUtf8(content), 0);
            EXPECT_TRUE(text);
            place(*text, road, top);
            return *text;
        };
        add(TextRoad::Stored, 20, html);

        Element& whole = add(TextRoad::Split, 20, html);
        const QStringList lines = text_util::lineHtmls(QString::fromUtf8(html));
        ASSERT_GE(lines.size(), 2);
        stack.stack().push(new undo_cmds::TextSplitCommand(layer, {{&whole, lines}}));

        Element& upper = add(TextRoad::Merged, 20, other);
        Element& middle = add(TextRoad::Merged, upper.y() + upper.height() + 10, html);
        Element& lower = add(TextRoad::Merged, middle.y() + middle.height() + 10, other);
        QList<Id> before;
        for (const Element* element : elements.elements())
            before.append(element->id());
        stack.stack().push(new undo_cmds::TextMergeCommand(layer, {&upper, &middle, &lower}));
        for (Element* element : elements.elements()) {
            if (!before.contains(element->id()) && boxHeight > 0)
                element->setRect(element->x(), element->y(), kWidth, boxHeight);
        }

        auto* data = new QMimeData;
        data->setHtml(QString::fromUtf8(html));
        data->setText(QTextDocumentFragment::fromHtml(QString::fromUtf8(html)).toPlainText());
        QApplication::clipboard()->setMimeData(data);
        auto* paste = new undo_cmds::PasteTextCommand(layer, TextPasteOption::PasteSource);
        stack.stack().push(paste);
        Element* pasted = elements.elementById(paste->elementId(), true);
        ASSERT_TRUE(pasted);
        place(*pasted, TextRoad::Pasted, 20);
    };
    for (int k = 0; k < count; ++k) {
        const TextProperty& property = kTextProperties[first + k];
        SCOPED_TRACE(property.name);
        ASSERT_NO_FATAL_FAILURE(fill(2 * k, property.html, property.without, property.lineHeight, property.boxHeight));
        ASSERT_NO_FATAL_FAILURE(fill(2 * k + 1, property.without, property.without, 100, property.boxHeight));
    }
    courseware().markChangedOutsideUndo();
    ASSERT_NO_FATAL_FAILURE(packageAndPublish(id));
    QList<QImage> canvas;
    for (int index = 0; index < story.pageCount(); ++index)
        canvas.append(canvasPicture(index).first);

    ASSERT_NO_FATAL_FAILURE(openInPlayer(id));
    for (int k = 0; k < count; ++k) {
        const TextProperty& property = kTextProperties[first + k];
        SCOPED_TRACE(property.name);
        const QImage played = playedPicture(*m_player.player, 2 * k);
        for (int road = 0; road < int(std::size(kTextRoads)); ++road) {
            SCOPED_TRACE(kTextRoads[road]);
            const QRect column = roadColumn(road);
            expectAlike(canvas[2 * k].copy(column), played.copy(column),
                        QStringLiteral("parity_property_%1_%2").arg(property.name, kTextRoads[road]));
            const bool shown = !compare(canvas[2 * k + 1].copy(column), canvas[2 * k].copy(column)).differing.isEmpty();
            EXPECT_EQ(shown, property.drawn) << "whether the canvas draws the property";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTextProperty, TextPropertyParity,
                         testing::Range(0, int(std::size(kTextProperties)), kTextPropertiesALesson),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string("from_") + kTextProperties[info.param].name;
                         });
