#pragma once

#include <QFrame>

namespace ztcm {
class MediaPlayer;
}

namespace ztcp {

struct TranslatEntry;

/// A part of speech: one row for each definition, each headed by the part of speech.
class TranslateSpeechItem : public QFrame
{
    Q_OBJECT

public:
    TranslateSpeechItem(const QString& label, const QList<QString>& definitions, QWidget* parent = nullptr);
};

/// A pronunciation with its kind, its notation and, given a recording, a button that plays it.
class TranslatePronounceItem : public QFrame
{
    Q_OBJECT

public:
    TranslatePronounceItem(const QString& audioUrl, const QString& value, int kind, QWidget* parent = nullptr);
    ~TranslatePronounceItem() override;

    /// Empty for a kind outside 1 to 12.
    static QString pronounceTypeString(int kind);

    /// A click while it plays is ignored.
    void playAudio();
    void stopAudio();
    bool isPlaying() const { return m_timerId != 0; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    const QString m_audioUrl;
    class QPushButton* m_playButton = nullptr;
    ztcm::MediaPlayer* m_player = nullptr;
    int m_timerId = 0;
    int m_frame = 1;
};

/// One dictionary entry: its pronunciations, then its parts of speech.
class TranslateEntryWidget : public QFrame
{
    Q_OBJECT

public:
    explicit TranslateEntryWidget(QWidget* parent = nullptr);

    void setEntry(const TranslatEntry& entry);
    void clear();
};

} // namespace ztcp
