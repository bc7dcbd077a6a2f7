#include "player/view/player_widget.h"

#include "base/widgets/widget_util.h"
#include "player/core/player.h"
#include "player/scene/page_view.h"
#include "player/view/courseware_view.h"
#include "player/view/player_view.h"

#include <QVBoxLayout>

namespace ztcp {

struct PlayerWidget::Private
{
    PlayerView* view = nullptr;
};

PlayerWidget::PlayerWidget(Player* player, QWidget* parent)
    : QFrame(parent)
    , d(std::make_unique<Private>())
{
    d->view = new PlayerView(player, this);
    ztcb::makeLayout<QVBoxLayout>(this)->addWidget(d->view);
    setFocusProxy(d->view);

    connect(d->view, &PlayerView::retryRequested, player, &Player::onRetry);
    connect(d->view, &PlayerView::fullScreenChanged, this, &PlayerWidget::fullScreenChanged);
    connect(d->view, &PlayerView::evaluateRequested, this, &PlayerWidget::evaluateRequested);
    connect(d->view, &PlayerView::reportRequested, this, &PlayerWidget::reportRequested);
    connect(d->view, &PlayerView::downloadRequested, this, &PlayerWidget::downloadRequested);
    connect(d->view, &PlayerView::addNoteRequested, this, &PlayerWidget::addNoteRequested);
    connect(d->view->coursewareView(), &CoursewareView::scaleChanged, this, &PlayerWidget::scaleChanged);
}

PlayerWidget::~PlayerWidget() = default;

QRect PlayerWidget::clientRect() const
{
    return d->view->clientRect();
}

void PlayerWidget::setMode(Mode mode)
{
    d->view->setMode(mode);
}

void PlayerWidget::setCoursewareLang(const QString&)
{
    d->view->updateTranslationSetting();
}

void PlayerWidget::setControlBarVisible(bool visible)
{
    d->view->setControlBarVisible(visible);
}

void PlayerWidget::setEvaluateVisible(bool visible)
{
    d->view->setEvaluateVisible(visible);
}

void PlayerWidget::setFullScreen(bool full)
{
    d->view->setFullScreen(full);
}

void PlayerWidget::setViewAdaptive(bool adaptive)
{
    d->view->coursewareView()->setAdaptive(adaptive);
}

void PlayerWidget::setViewScale(int percent)
{
    d->view->coursewareView()->setScale(percent);
}

void PlayerWidget::setWatermark(const QString& imagePath)
{
    d->view->pageView()->setWatermark(imagePath);
}

void PlayerWidget::setExtensionLayer(QWidget* layer)
{
    d->view->pageView()->setExtensionLayer(layer);
}

QPixmap PlayerWidget::grabVideo()
{
    return d->view->pageView()->grab();
}

void PlayerWidget::refresh()
{
    d->view->pageView()->refresh();
}

} // namespace ztcp
