/*
 * Arranges a sound's controls by hand, without a layout, as a bar or as a lone square button.
 * m_compact and the button's checked state together decide whether the button or the animated
 * label shows, so updatePlayingAnimation() has to run after either changes. relayout() places
 * everything from the contents rectangle.
 */
#include "editor/items/media/audio_player_widget.h"

#include "base/widgets/slider.h"
#include "media/media_player.h"

#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr int kProbeDelayMs = 100;
const QString kPlayingAnimation = QStringLiteral(":/images/widget/av_playing.gif");

} // namespace

AudioPlayerWidget::AudioPlayerWidget(QWidget* parent)
    : MediaPlayerFrame(new QPushButton, new ztcb::Slider(Qt::Horizontal), new QLabel, parent)
    , m_playFrame(new QFrame(this))
    , m_playingLabel(new QLabel(m_playFrame))
{
    // The base class is constructed before m_playFrame exists, so the controls are handed to it
    // without a parent and join the widget tree here.
    playButton()->setParent(m_playFrame);
    playButton()->setFlat(true);
    playButton()->setEnabled(false);
    slider()->setParent(this);
    slider()->setObjectName("slider");
    slider()->setEnabled(false);
    slider()->setRange(0, 0);
    timeLabel()->setParent(this);
    timeLabel()->setObjectName("time");
    timeLabel()->setEnabled(false);
    // As in the player: a label aligned left indents its text by half an 'x' beside the style sheet's padding.
    timeLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_playingLabel->setObjectName("playing");
    m_playingLabel->setAlignment(Qt::AlignCenter);
    m_playingLabel->setScaledContents(true);
    m_playingLabel->hide();
}

void AudioPlayerWidget::setMediaUrl(const QString& url, qint64 durationMs)
{
    setMedia(url, durationMs, kProbeDelayMs);
}

void AudioPlayerWidget::reset()
{
    if (player())
        player()->stop();
    updateLeftTime(duration());
    // Unchecked first, because updatePlayingAnimation() reads the checked state.
    playButton()->setChecked(false);
    updatePlayingAnimation();
    setSliderSilently(0);
    enableControls();
    timeLabel()->setEnabled(!mediaUrl().isEmpty());
}

bool AudioPlayerWidget::isInteractiveArea(const QPoint& widgetPos) const
{
    for (const QWidget* control : {static_cast<const QWidget*>(playButton()), static_cast<const QWidget*>(slider()),
                                   static_cast<const QWidget*>(m_playingLabel)}) {
        // Each control is tested in its own coordinates, and a hidden one does not count: while
        // the animation shows, its label answers in place of the button.
        if (control->isVisible() && control->contentsRect().contains(control->mapFrom(this, widgetPos)))
            return true;
    }
    return false;
}

void AudioPlayerWidget::setCompactMode(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    slider()->setVisible(!compact);
    timeLabel()->setVisible(!compact);
    // A style sheet does not re-evaluate property selectors when a property changes; polishing the
    // button again, once m_compact is set, picks up the new form.
    playButton()->style()->unpolish(playButton());
    playButton()->style()->polish(playButton());
    updatePlayingAnimation();
    relayout();
}

void AudioPlayerWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    relayout();
}

void AudioPlayerWidget::mousePressEvent(QMouseEvent* event)
{
    // The button is hidden behind the animation, so a press on the label is turned into a click on
    // the button.
    if (childAt(event->pos()) == m_playingLabel)
        playButton()->click();
    QFrame::mousePressEvent(event);
}

void AudioPlayerWidget::aboutToPlay()
{
    // The icon always plays from the start.
    if (m_compact)
        setSliderSilently(0);
}

void AudioPlayerWidget::onPlayToggled()
{
    updatePlayingAnimation();
}

void AudioPlayerWidget::updatePlayingAnimation()
{
    if (playButton()->isChecked() && m_compact) {
        if (!m_playingMovie) {
            // Made on first use and owned by the label, which deletes it.
            m_playingMovie = new QMovie(kPlayingAnimation, {}, m_playingLabel);
            m_playingLabel->setMovie(m_playingMovie);
        }
        m_playingMovie->start();
        playButton()->hide();
        m_playingLabel->show();
        return;
    }
    m_playingLabel->hide();
    if (m_playingMovie)
        m_playingMovie->stop();
    playButton()->show();
}

void AudioPlayerWidget::relayout()
{
    // For a contents rectangle of 368 x 50 at (8, 5) and a time hint 70 wide, the button is 50
    // square, the time spans x 306 to 376 and the slider, 248 wide, fills 58 to 306.
    const QRect r = contentsRect();
    const int c = r.height();
    m_playFrame->resize(c, c);
    playButton()->resize(c, c);
    m_playingLabel->resize(c, c);
    m_playFrame->move(r.topLeft());
    // The time ends at the right edge, as high as the button, where the player sets it.
    const QSize timeHint = timeLabel()->sizeHint();
    timeLabel()->setGeometry(r.right() + 1 - timeHint.width(), r.top(), timeHint.width(), c);
    const int sliderHeight = slider()->sizeHint().height();
    slider()->resize(r.width() - c - timeHint.width(), sliderHeight);
    slider()->move(r.left() + c, r.top() + (c - sliderHeight) / 2);
}
