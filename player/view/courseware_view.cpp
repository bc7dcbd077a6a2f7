/*
 * Maps story time to the page that is due and fits that page, with a logo, into the frame. tick()
 * and seek() share advance(), which changes the page when needed, hands the page view a time
 * relative to the page's start and then updates the controls. Calls into the page view can lead
 * back here, so m_step counts every advance and story change, and an outer call gives up once it
 * is overtaken. Resizing, zoom and page changes go through adjustViewSize().
 */
#include "player/view/courseware_view.h"

#include "player/core/playback/courseware_player.h"
#include "player/core/player.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"
#include "player/scene/element_item_factory_manager.h"
#include "player/scene/page_view.h"

#include <QLabel>
#include <QStyle>

namespace ztcp {

constexpr QSize kDefaultPageSize(1280, 720);
constexpr int kMinScalePercent = 25;
constexpr int kLogoMargin = 15;

CoursewareView::CoursewareView(Player* player, QWidget* parent)
    : QFrame(parent)
    , m_factories(std::make_unique<ElementItemFactoryManager>())
    , m_pageView(std::make_unique<PageView>(player->pageLoader(), player, player->coursewarePlayer(),
                                            player->transport(), player->scriptInterpreter(), m_factories.get(), this))
    , m_logoLabel(new QLabel(this))
{
    m_logoLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::StrongFocus);
    connect(pageView(), &PageView::resized, this, &CoursewareView::onResizeRequest);
    player->coursewarePlayer()->setVideoOutput(m_pageView->videoSurface());
}

CoursewareView::~CoursewareView()
{
    // The page view is a member and is destroyed after this body; a signal it sent then would
    // reach a partly destroyed object.
    m_pageView->disconnect(this);
    if (m_courseware)
        m_courseware->disconnect(this);
}

Courseware* CoursewareView::courseware() const
{
    return m_courseware;
}

void CoursewareView::setCourseware(Courseware* courseware)
{
    if (courseware == m_courseware)
        return;
    if (m_courseware) {
        // Undoes both connections made below, so the old courseware can no longer clear the story
        // or trigger a watermark.
        m_courseware->disconnect(this);
        m_courseware->disconnect(pageView());
        showNoStory();
    }
    m_courseware = courseware;
    if (courseware) {
        // The story was obtained from the courseware, so it is dropped before the model resets,
        // not after.
        connect(courseware, &Courseware::modelAboutToBeReset, this, &CoursewareView::showNoStory);
        connect(courseware, &Courseware::modelReset, pageView(), &PageView::showSafeWatermark);
    }
}

void CoursewareView::setCurrentStory(int index)
{
    if (index == m_storyIndex)
        return;
    m_story = m_courseware ? m_courseware->storyAt(index) : nullptr;
    m_storyIndex = index;
    // Page numbers belong to a story. Without -1, page 0 of the new story would pass for page 0 of
    // the old one and not be loaded.
    m_pageIndex = -1;
    ++m_step;
    // This also sets the story index back to -1, so the same index can be tried again later.
    if (!m_story)
        showNoStory();
}

void CoursewareView::showNoStory()
{
    m_story = nullptr;
    m_storyIndex = m_pageIndex = -1;
    // Makes an advance() further up the call stack stop before it uses the cleared story.
    ++m_step;
    m_pageView->setPage(nullptr);
}

void CoursewareView::tick(qint64 time)
{
    advance(time, &PageView::tick);
}

void CoursewareView::seek(qint64 time)
{
    advance(time, &PageView::seek);
}

void CoursewareView::advance(qint64 time, void (PageView::*step)(qint64))
{
    if (!m_story)
        return;
    // setPage() or the step itself may cause another seek or a change of story. The counter then
    // differs, and the rest of this call is skipped instead of applying an old time to a new page.
    const quint64 thisStep = ++m_step;

    const int index = m_story->pageIndexAt(time);
    // A negative index is remembered but leaves the shown page and its start time in place. Coming
    // back to that page later sets it again.
    if (std::exchange(m_pageIndex, index) != index && index >= 0) {
        m_pageStartTime = m_story->pageStartTime(index);
        m_pageView->setPage(m_story->pageAt(index));
        adjustViewSize();
    }
    // For a page that starts at 60000, story time 65000 arrives as 5000.
    if (m_step == thisStep)
        std::invoke(step, m_pageView, time - m_pageStartTime);
    if (m_step == thisStep)
        updateControlInfo(time);
}

void CoursewareView::updateControlInfo(qint64 time)
{
    int index = -1;
    const ztc::ControllerNode node = m_story->controllerNode(time, index);
    const Page* page = m_pageView->page();
    // Full screen needs a visible node and a page; either the node or the page may ask for it, and
    // either of the last two conditions overrules both.
    const bool fullScreen = node.visible && page && (node.fullScreen || page->isPrimaryVideoAlwaysFullScreen())
                            && !page->hidePipViewOnDisplay() && !page->containsObsoleteExercise();
    m_pageView->setControlInfo(index, node.visible, fullScreen);
}

void CoursewareView::setMode(PlayerWidget::Mode mode)
{
    m_mode = mode;
    // Polishing again applies the style sheet anew, which a changed member alone does not bring
    // about.
    style()->unpolish(this);
    style()->polish(this);
}

void CoursewareView::setAdaptive(bool adaptive)
{
    if (std::exchange(m_adaptive, adaptive) == adaptive)
        return;
    if (m_scalePercent <= 0)
        m_scalePercent = 100; // There has been no fitted zoom to keep.
    m_pageView->setAdaptive(adaptive);
    adjustViewSize();
}

void CoursewareView::setScale(int percent)
{
    if (percent < 0) {
        setAdaptive(true);
    } else if (percent != m_scalePercent) {
        // Any negative percentage means fitting, while 10, for example, is raised to 25.
        m_scalePercent = qMax(percent, kMinScalePercent);
        m_adaptive = false;
        m_pageView->setAdaptive(false);
        adjustViewSize();
    }
}

void CoursewareView::adjustViewSize()
{
    const QRect area = contentsRect();
    QRect pageRect = area;
    double scale = m_scalePercent * 0.01;
    if (m_adaptive) {
        QSizeF page = m_courseware ? QSize(m_courseware->width(), m_courseware->height()) : QSize();
        if (page.isEmpty())
            page = kDefaultPageSize;
        // The tighter direction decides. An area of 1000 x 700 and a page of 1280 x 720 give
        // 0.78125, a page rectangle of 1000 x 563 and 68 pixels above it. The percentage is cut to
        // 78 for reporting and for a later fixed zoom, but the page itself gets the exact scale.
        scale = qMin(area.width() / page.width(), area.height() / page.height());
        m_scalePercent = int(scale * 100);
        pageRect.setSize((page * scale).toSize());
        pageRect.translate((area.width() - pageRect.width()) / 2, (area.height() - pageRect.height()) / 2);
    }
    m_pageView->setScale(scale);
    m_pageView->setGeometry(pageRect);
    resetLogoPosition(pageRect);
    emit scaleChanged(m_scalePercent);
}

void CoursewareView::setLogo(const QString& imagePath, const QSize& size, Corner position)
{
    QPixmap picture(imagePath);
    if (!size.isEmpty() && !picture.isNull())
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // An empty size means the picture's own; otherwise the picture is stretched to the given size
    // without regard to its proportions.
    m_logoLabel->setFixedSize(size.isEmpty() ? picture.size() : size);
    m_logoLabel->setPixmap(picture);
    m_logoPosition = position;
    if (position == Corner::TopRight)
        m_pageView->setWatermark({}); // which has the same corner
    adjustViewSize();
}

void CoursewareView::resetLogoPosition(const QRect& pageRect)
{
    const bool left = m_logoPosition == Corner::TopLeft || m_logoPosition == Corner::BottomLeft;
    const bool bottom = m_logoPosition == Corner::BottomLeft || m_logoPosition == Corner::BottomRight;
    // QRect::right() is left + width - 1, so a page 1000 wide at 0 puts a logo 100 wide at 999 -
    // 15 - 100 = 884.
    m_logoLabel->move(left ? pageRect.left() + kLogoMargin : pageRect.right() - kLogoMargin - m_logoLabel->width(),
                      bottom ? pageRect.bottom() - kLogoMargin - m_logoLabel->height() : pageRect.top() + kLogoMargin);
    m_logoLabel->raise();
}

void CoursewareView::onResizeRequest(const QSize& size)
{
    // The origin is given in the parent's coordinates, not in those of this frame.
    const QPoint origin = mapToParent(m_pageView->pos());
    emit resizeRequest(origin.x(), origin.y(), size.width(), size.height());
}

void CoursewareView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    adjustViewSize();
    // Reported outright, since the page can move within the frame while its size stays the same.
    onResizeRequest(m_pageView->size());
}

void CoursewareView::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    adjustViewSize();
    onResizeRequest(m_pageView->size());
}

} // namespace ztcp
