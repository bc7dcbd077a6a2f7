/*
 * Builds the view of one dictionary entry: pronunciations on top, then the definitions by part of
 * speech. setEntry() throws the old rows away and makes new ones, so no row is ever updated in
 * place. Each pronunciation row has its own player, made at the first click, and a timer that
 * animates the button. That timer's id doubles as the mark that the row is playing, so starting
 * and stopping must keep it in step with the sound.
 */
#include "player/widgets/translate/translate_entry_widget.h"

#include "media/media_player.h"
#include "player/widgets/play_when_loaded.h"
#include "player/widgets/translate/translate_entry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <iterator>

namespace ztcp {

namespace {

constexpr int kFrameMs = 500;

} // namespace

// The label is repeated beside each definition, and a part of speech without definitions gives an
// empty frame.
TranslateSpeechItem::TranslateSpeechItem(const QString& label, const QList<QString>& definitions, QWidget* parent)
    : QFrame(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (const QString& definition : definitions) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(7);
        auto* type = new QLabel(label);
        type->setObjectName(QStringLiteral("type"));
        type->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        type->setIndent(0);
        auto* value = new QLabel(QStringLiteral("<p style='line-height:115%;'>%1</p>").arg(definition));
        value->setObjectName(QStringLiteral("value"));
        value->setTextFormat(Qt::RichText);
        value->setWordWrap(true);
        value->setIndent(0);
        value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        row->addWidget(type, 0, Qt::AlignLeft | Qt::AlignTop);
        // Aligned, the definition would keep to its one-line width and lose what wraps.
        row->addWidget(value, 1);
        layout->addLayout(row);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    adjustSize();
}

// The label appears only for a known kind, and the button only with an audio address. m_playButton
// therefore stays null without audio, and the other methods test it.
TranslatePronounceItem::TranslatePronounceItem(const QString& audioUrl, const QString& value, int kind, QWidget* parent)
    : QFrame(parent)
    , m_audioUrl(audioUrl)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (const QString kindText = pronounceTypeString(kind); !kindText.isEmpty()) {
        auto* label = new QLabel(kindText);
        label->setObjectName(QStringLiteral("label"));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addWidget(label);
        layout->addSpacing(5);
    }
    auto* notation = new QLabel(QStringLiteral("[%1]").arg(value));
    notation->setObjectName(QStringLiteral("label"));
    notation->setWordWrap(true);
    notation->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(notation);
    if (!audioUrl.isEmpty()) {
        layout->addSpacing(6);
        m_playButton = new QPushButton;
        m_playButton->setObjectName(QStringLiteral("pronounce"));
        m_playButton->setFlat(true);
        m_playButton->setDefault(false);
        layout->addWidget(m_playButton);
        connect(m_playButton, &QPushButton::clicked, this, &TranslatePronounceItem::playAudio);
    }
    layout->addStretch(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    adjustSize();
}

// Disconnected first, so that a signal sent during stop() cannot call stopAudio() on a
// half-destroyed item. The player is a child and is deleted afterwards.
TranslatePronounceItem::~TranslatePronounceItem()
{
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
    }
}

QString TranslatePronounceItem::pronounceTypeString(int kind)
{
    // The service numbers the kinds of pronunciation from 1.
    static const char* const kKinds[] = {
        QT_TR_NOOP("US"),       QT_TR_NOOP("GB"),     QT_TR_NOOP("Pinyin"),       QT_TR_NOOP("Es"),
        QT_TR_NOOP("De"),       QT_TR_NOOP("Fr"),     QT_TR_NOOP("Ko"),           QT_TR_NOOP("Hiragana"),
        QT_TR_NOOP("Katakana"), QT_TR_NOOP("Romaji"), QT_TR_NOOP("JapaneseTone"), QT_TR_NOOP("SoundChange"),
    };
    // Kind 1 gives "US" and 12 "SoundChange"; 0 and 13 give an empty string. The table's order is
    // the service's numbering, so it must not be rearranged.
    if (kind < 1 || kind > int(std::size(kKinds)))
        return {};
    return tr(kKinds[kind - 1]);
}

// Clicks are ignored while the timer runs, that is, until the sound has finished or failed.
void TranslatePronounceItem::playAudio()
{
    if (m_audioUrl.isEmpty() || m_timerId)
        return;
    if (!m_player) {
        m_player = createPlayWhenLoaded(this);
        connect(m_player, &ztcm::MediaPlayer::finished, this, &TranslatePronounceItem::stopAudio);
        connect(m_player, &ztcm::MediaPlayer::error, this, &TranslatePronounceItem::stopAudio);
    }
    m_player->stop();
    // Without a timer after a failed opening, the next click can try again.
    if (!openToPlay(*m_player, m_audioUrl))
        return;
    // The first tick draws this frame, so the button changes only after 500 ms and then alternates
    // between images 1 and 2.
    m_frame = 1;
    m_timerId = startTimer(kFrameMs, Qt::CoarseTimer);
}

void TranslatePronounceItem::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timerId && m_playButton) {
        m_playButton->setStyleSheet(
            QStringLiteral("border-image: url(:/ztcp/style/images/player/translate/voice_effect%1.png)").arg(m_frame));
        m_frame = m_frame == 1 ? 2 : 1;
    }
    QFrame::timerEvent(event);
}

// Called both at the end of playback and on an error. Clearing the timer id lets playAudio() start
// again, and the style sheet brings back the resting image together with its hover image.
void TranslatePronounceItem::stopAudio()
{
    if (m_player)
        m_player->stop();
    if (m_timerId)
        killTimer(std::exchange(m_timerId, 0));
    if (m_playButton)
        m_playButton->setStyleSheet(QStringLiteral(
            "QPushButton {border-image: url(:/ztcp/style/images/player/translate/voice_normal.png);}"
            "QPushButton:hover {border-image: url(:/ztcp/style/images/player/translate/voice_hover.png);}"));
}

TranslateEntryWidget::TranslateEntryWidget(QWidget* parent)
    : QFrame(parent)
{
    setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 0, 0, 0);
    layout->setSpacing(10);
}

// A layout item does not own its widget, so both are deleted. Deletion of the widget waits for the
// event loop, hence the hiding at once; spacers have no widget and are just deleted.
void TranslateEntryWidget::clear()
{
    while (QLayoutItem* item = layout()->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

void TranslateEntryWidget::setEntry(const TranslatEntry& entry)
{
    clear();
    // The constructor sets a QVBoxLayout, and the cast relies on that.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    for (const TranslatPronounce& pronounce : entry.pronounces) {
        auto* item = new TranslatePronounceItem(pronounce.audioUrl, pronounce.value, pronounce.type, this);
        layout->addWidget(item);
        // A child made under a visible parent starts hidden; under a hidden one it appears
        // together with the parent.
        if (isVisible())
            item->show();
    }
    layout->addSpacing(8);
    for (const TranslatSpeech& speech : entry.speeches) {
        auto* item = new TranslateSpeechItem(speech.type, speech.definitions, this);
        layout->addWidget(item);
        if (isVisible())
            item->show();
    }
    // Keeps the rows at the top. clear() takes this stretch away too, so repeated calls do not
    // pile them up.
    layout->addStretch(1);
}

} // namespace ztcp
