/*
 * Lets the options of a choice question be played one at a time. An item only shows a state and
 * reports clicks, while the question widget owns the single player and decides what sounds. Which
 * option is playing is not stored separately but found from the items' flags, so each path that
 * ends the sound has to clear the flag. A player that finishes is kept for the next option;
 * stopping or switching drops it.
 */
#include "player/widgets/choice/audio_choice_widget.h"

#include "media/media_player.h"
#include "model/elements/element_choice_exercise.h"
#include "player/core/runtime/element.h"
#include "player/widgets/play_when_loaded.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>

namespace ztcp {

AudioChoiceItemWidget::AudioChoiceItemWidget(int number, Qt::CheckState state, QWidget* parent)
    : TextChoiceItemWidget(number, state, parent)
    , m_playingLabel(new QLabel)
    , m_playButton(new QPushButton)
{
    indexLabel()->clear();
    m_playingLabel->setObjectName(QStringLiteral("playing"));
    m_playingLabel->hide();
    m_playButton->setObjectName(QStringLiteral("play"));
    // The button and the animation share the place of the index label, and the layout makes them
    // its children. setPlaying() shows one and hides the other.
    auto* layout = new QHBoxLayout(indexLabel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_playingLabel, 0, Qt::AlignCenter);
    layout->addWidget(m_playButton, 0, Qt::AlignCenter);
    connect(m_playButton, &QPushButton::clicked, this, &AudioChoiceItemWidget::playClicked);
}

void AudioChoiceItemWidget::setPlaying(bool playing)
{
    if (playing == m_playing)
        return;
    m_playing = playing;
    m_playButton->setVisible(!playing);
    // The flag starts as false, so the first call that gets here is a start, and options that are
    // never played load no animation.
    if (!m_movie) {
        m_movie = new QMovie(QStringLiteral(":/images/ppt/exercise/playing.gif"), {}, this);
        m_playingLabel->setMovie(m_movie);
    }
    if (playing)
        m_movie->start();
    else
        m_movie->stop();
    m_playingLabel->setVisible(playing);
    // Makes style rules on the "playing" property take effect.
    repolish(this);
}

void AudioChoiceItemWidget::setPlayEnabled(bool enabled)
{
    m_playButton->setEnabled(enabled);
}

void AudioChoiceItemWidget::setIndex(int index)
{
    TextChoiceItemWidget::setIndex(index);
    // The base class may have written the index into the label, where the button now sits.
    indexLabel()->clear();
}

void AudioChoiceItemWidget::mousePressEvent(QMouseEvent* event)
{
    // The animation is a plain label without a click signal, so a press on it is recognised here
    // by its object name. The base class gets the press as well.
    if (const QWidget* child = childAt(event->pos()); child && child->objectName() == QLatin1String("playing"))
        emit stopClicked();
    TextChoiceItemWidget::mousePressEvent(event);
}

AudioChoiceWidget::AudioChoiceWidget(QWidget* parent)
    : TextChoiceWidget(parent)
{}

TextChoiceItemWidget* AudioChoiceWidget::createItem(int number, Qt::CheckState state)
{
    auto* item = new AudioChoiceItemWidget(number, state, this);
    // The position is looked up at the click, so it holds even if the item has moved in the list.
    connect(item, &AudioChoiceItemWidget::playClicked, this, [this, item] { play(m_items.indexOf(item)); });
    connect(item, &AudioChoiceItemWidget::stopClicked, this, [this, item] {
        item->setPlaying(false);
        dropPlayer();
    });
    return item;
}

int AudioChoiceWidget::currentPlayingIndex() const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (static_cast<const AudioChoiceItemWidget*>(m_items[i])->isPlaying())
            return i;
    }
    return -1;
}

void AudioChoiceWidget::play(int index)
{
    const int current = currentPlayingIndex();
    // Playing the current option again lets it run on. This also catches -1 while nothing plays.
    if (index == current)
        return;
    // The old option ends before the new index is checked, so an index out of range still stops
    // the sound.
    if (current >= 0) {
        static_cast<AudioChoiceItemWidget*>(m_items[current])->setPlaying(false);
        dropPlayer();
    }
    const ztc::ElementChoiceExercise* exercise = exerciseOf(model());
    if (!exercise || index < 0 || index >= exercise->GetOptionCount() || index >= m_items.size())
        return;
    const QString res = QString::fromStdString(exercise->GetOptionAt(index)->GetRes());
    QString path = model()->resourceAbsoluteFilePath(res);
    // The resource's URL is used when there is no local file.
    if (!QFile::exists(path))
        path = model()->resourceAbsoluteUrl(res);
    if (path.isEmpty())
        return;
    if (!m_player) {
        m_player = createPlayWhenLoaded(this);
        connect(m_player, &ztcm::MediaPlayer::finished, this, &AudioChoiceWidget::onPlayFinished);
        // Another player that starts counts as the end of this one.
        connect(m_player, &ztcm::MediaPlayer::otherBeginToPlay, this, &AudioChoiceWidget::onPlayFinished);
    }
    // onPlayFinished() finds the option by this flag, so it is set before the sound is opened.
    static_cast<AudioChoiceItemWidget*>(m_items[index])->setPlaying(true);
    openToPlay(*m_player, path);
}

void AudioChoiceWidget::stop()
{
    if (const int current = currentPlayingIndex(); current >= 0)
        static_cast<AudioChoiceItemWidget*>(m_items[current])->setPlaying(false);
    dropPlayer();
}

void AudioChoiceWidget::onPlayFinished()
{
    if (const int current = currentPlayingIndex(); current >= 0)
        static_cast<AudioChoiceItemWidget*>(m_items[current])->setPlaying(false);
}

void AudioChoiceWidget::dropPlayer()
{
    if (ztcm::MediaPlayer* player = std::exchange(m_player, nullptr)) {
        // Once disconnected, the old player can no longer clear the flag of an option started
        // after it.
        player->disconnect(this);
        player->stop();
        player->deleteLater();
    }
}

} // namespace ztcp
