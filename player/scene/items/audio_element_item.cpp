#include "player/scene/items/audio_element_item.h"

#include "model/elements/element_audio.h"
#include "player/core/player.h"
#include "player/core/runtime/element.h"
#include "player/scene/graphics_proxy_widget.h"
#include "player/scene/items/picture_file.h"
#include "player/scene/page_graphics_scene.h"
#include "player/view/media/audio_player_widget.h"

#include <QPainter>

namespace ztcp {

namespace {

constexpr char kBackground[] = ":/ztcp/style/images/widget/audio_bg.png";
constexpr QRectF kLeftCap(0, 0, 30, 60);
constexpr QRectF kRightCap(375, 0, 30, 60);

constexpr QSizeF kMaximumSize(400, 60);
constexpr QSizeF kPreferredSize(214, 36);
constexpr int kWidestNarrowElement = 220;
constexpr QMargins kNarrowMargins(4, 0, 12, 0);
constexpr QMargins kWideMargins(8, 5, 24, 5);

const ztc::ElementAudio& audio(const Element* element)
{
    return *element->value()->As<ztc::ElementAudio>();
}

bool isButtonOnly(const Element* element)
{
    return audio(element).GetModeType() == ztc::AudioModeType::Compact;
}

AudioPlayerWidget* createWidget(const Element* element)
{
    auto* widget = new AudioPlayerWidget(isButtonOnly(element));
    widget->setAttribute(Qt::WA_NoSystemBackground);
    if (!isButtonOnly(element))
        widget->setContentsMargins(element->rect().width() <= kWidestNarrowElement ? kNarrowMargins : kWideMargins);
    return widget;
}

} // namespace

AudioElementItem::AudioElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ClipElementItem(
        layerItem, element, parent, createWidget(element),
        {audio(element).GetResId(), audio(element).GetDuration(), audio(element).IsAutoFlip(), EventType::AudioBegan})
{
    proxy()->setMaximumSize(kMaximumSize);
    proxy()->setPreferredSize(kPreferredSize);
    proxy()->setFlag(ItemClipsToShape);
}

void AudioElementItem::gotoEnd()
{
    if (!isPlaying())
        onPlayFinished();
}

void AudioElementItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isButtonOnly(element())) {
        const QRect box = rect().toRect();
        painter->drawPixmap(box, scaledPicture(kBackground, box.size()));
        return;
    }

    // The two caps make a disc. They overlap by a pixel, which hides the seam.
    const QPixmap background(kBackground);
    const QRectF half(0, 0, rect().width() / 2, rect().height());
    painter->drawPixmap(half, background, kLeftCap);
    painter->drawPixmap(half.translated(half.width() - 1, 0), background, kRightCap);
}

void AudioElementItem::pauseStory()
{
    pageScene()->player()->pause(PauseReasonNone);
}

} // namespace ztcp
