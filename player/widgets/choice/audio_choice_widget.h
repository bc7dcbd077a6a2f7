#pragma once

#include "player/widgets/choice/text_choice_widget.h"

class QMovie;
class QPushButton;

namespace ztcp {

/// A sound option: a play button in place of the letter, and an animation while it plays.
class AudioChoiceItemWidget : public TextChoiceItemWidget
{
    Q_OBJECT
    Q_PROPERTY(bool playing READ isPlaying WRITE setPlaying)

public:
    AudioChoiceItemWidget(int number, Qt::CheckState state, QWidget* parent = nullptr);

    bool isPlaying() const { return m_playing; }
    void setPlaying(bool playing);
    void setPlayEnabled(bool enabled);
    void setIndex(int index) override;
    QPushButton* playButton() const { return m_playButton; }

signals:
    void playClicked();
    void stopClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_playing = false;
    QLabel* const m_playingLabel;
    QPushButton* const m_playButton;
    QMovie* m_movie = nullptr;
};

/// A choice question with sound options. The learner may hear the options before choosing; only the check box
/// judges.
class AudioChoiceWidget : public TextChoiceWidget
{
    Q_OBJECT

public:
    explicit AudioChoiceWidget(QWidget* parent = nullptr);

    void play(int index);
    void stop();
    /// -1 while none plays.
    int currentPlayingIndex() const;
    ztcm::MediaPlayer* optionPlayer() const { return m_player; }

protected:
    TextChoiceItemWidget* createItem(int number, Qt::CheckState state) override;

private:
    void onPlayFinished();
    void dropPlayer();

    ztcm::MediaPlayer* m_player = nullptr;
};

} // namespace ztcp
