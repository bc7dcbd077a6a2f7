// What triggers and exercises do to a page through its view.

#include "media/media_player.h"
#include "player/core/playback/courseware_player.h"
#include "player/core/player.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/elements/input_text_element.h"
#include "player/core/runtime/elements/text_element.h"
#include "player/core/runtime/page.h"
#include "player/core/runtime/story.h"
#include "player/interaction/effects/effect_component_manager.h"
#include "player/interaction/script/script_interpreter.h"
#include "player/interaction/triggers/trigger_component_manager.h"
#include "player/scene/element_item.h"
#include "player/scene/page_graphics_scene.h"
#include "player/scene/page_view.h"

#include <QPointer>
#include <QRegularExpression>

namespace ztcp {

namespace {

constexpr uint kSoundSeekToleranceMs = 5;

// Lifts the limit just while `move` runs, so the move has to do its checks before it returns.
// Afterwards the flag is false, whatever it was before.
template <class Move>
void navigate(CoursewarePlayer& player, bool ignoreLimit, Move move)
{
    if (ignoreLimit)
        player.setIgnoreLimit(true);
    move();
    if (ignoreLimit)
        player.setIgnoreLimit(false);
}

// Takes the first match anywhere in the text, with up to five digits and two decimals: "x =
// -12.345" gives "-12.34" and "1234567" gives "12345". Text without a digit gives an empty string.
QString firstNumberIn(const QString& text)
{
    static const QRegularExpression number(R"(-?\d{1,5}(?:\.\d{1,2})?)");
    return number.match(text).captured();
}

// Playing starts when the player reports that it has loaded, so playMedia() has only to open the
// address. The end of the sound and an error both lead to stop(), which leaves the player ready
// for the next use.
ztcm::MediaPlayer* makeSoundPlayer(QObject* parent)
{
    using ztcm::MediaPlayer;
    MediaPlayer* player = new ztcm::StreamMediaPlayer(parent);
    QObject::connect(player, &MediaPlayer::mediaStatusChanged, player, [player](ztcm::MediaStatus status) {
        if (status == ztcm::MediaStatus::Loaded)
            player->play();
    });
    QObject::connect(player, &MediaPlayer::endPlay, player, &MediaPlayer::stop);
    QObject::connect(player, &MediaPlayer::finished, player, &MediaPlayer::stop);
    QObject::connect(player, &MediaPlayer::error, player, &MediaPlayer::stop);
    return player;
}

} // namespace

void PageView::gotoStory(int storyId, int pageId, bool ignoreLimit)
{
    navigate(*m_coursewarePlayer, ignoreLimit, [&] { m_player->gotoStory(storyId, pageId); });
}

void PageView::nextPage(bool ignoreLimit)
{
    navigate(*m_coursewarePlayer, ignoreLimit, [this] { m_player->nextPage(); });
}

void PageView::restudy()
{
    m_player->restudy();
}

void PageView::restudyPages(const QList<int>& pageIds)
{
    if (!m_page || pageIds.isEmpty())
        return;

    // Going to another page may delete this one; the guarded pointer then turns null and is
    // checked after the move.
    const QPointer<Page> shown = m_page;
    const Courseware* courseware = shown->courseware();
    m_effects->stop();
    for (int id : pageIds) {
        if (Page* page = courseware->pageById(id))
            page->discard();
    }

    // Ids without a page are skipped above, but the first must name a page within a story.
    // Otherwise the pages are discarded and the view stays where it is.
    const Page* first = courseware->pageById(pageIds.first());
    const Story* story = first ? courseware->storyByPage(first) : nullptr;
    if (!story)
        return;

    if (first == shown) {
        // A page standing at 0 would ignore seek(0) as a repeat. Forgetting the position lets that
        // seek rewind it to its discarded state.
        m_lastPosition = -1;
        navigate(*m_coursewarePlayer, true, [&] { m_coursewarePlayer->gotoPage(story->pageIndexOf(first), true); });
        return;
    }

    // Worked out before the move, while the page surely exists. With ids 3 and 5 and page 5
    // showing, both are discarded; going to 3 saves the state of 5 on leaving, so 5 has to be
    // discarded a second time.
    const bool shownWasDiscarded = pageIds.contains(shown->id());
    gotoStory(story->id(), first->id(), true);
    // Leaving it has recorded its state again.
    if (shown && shownWasDiscarded && shown->isRecordLeavingStateEnabled())
        shown->discard();
}

void PageView::performEffect(int pageId, int elementId, int effectId)
{
    m_effects->performEffect(pageId, elementId, effectId);
}

void PageView::restoreEffect(int pageId, int elementId, int effectId)
{
    m_effects->restoreEffect(pageId, elementId, effectId);
}

void PageView::gotoEndEffect(int pageId, int elementId, int effectId)
{
    m_effects->gotoEndEffect(pageId, elementId, effectId);
}

void PageView::interruptElementTextEffect(int pageId, int elementId)
{
    m_effects->interruptElementTextEffect(pageId, elementId);
}

ElementItem* PageView::elementItemById(int elementId) const
{
    return m_page ? m_scene->elementItem(m_page->id(), elementId, true) : nullptr;
}

double PageView::maxElementItemZValue(Layer* layer) const
{
    return m_scene->maxElementItemZValue(layer);
}

void PageView::playElement(int pageId, int elementId)
{
    if (ElementItem* item = m_scene->elementItem(pageId, elementId, true))
        item->play();
}

void PageView::pauseElement(int pageId, int elementId)
{
    if (ElementItem* item = m_scene->elementItem(pageId, elementId, true))
        item->pause();
}

// Also false for an element that has no item in the scene.
bool PageView::isElementPlaying(int pageId, int elementId) const
{
    const ElementItem* item = m_scene->elementItem(pageId, elementId, true);
    return item && item->isPlaying();
}

void PageView::changeElementState(int elementId, const QString& stateName)
{
    // Changes the element in the model and needs no item, unlike playElement().
    if (Element* element = m_page ? m_page->elementById(elementId, true) : nullptr)
        element->setCurrentState(stateName, this);
}

void PageView::setLayerVisible(int layerId, bool visible, bool exclusive)
{
    m_scene->setLayerVisible(layerId, visible, exclusive);
}

void PageView::setAllLayersVisible(bool visible)
{
    m_scene->setAllLayersVisible(visible);
}

void PageView::playMediaResource(const QString& resourceId)
{
    if (m_page)
        playMedia(m_page->resourceAbsoluteAddress(resourceId));
}

// An empty address returns before the stop, so a sound that is playing goes on. The player is made
// for the first sound and then reused; leavePage() silences it through stopMedia().
void PageView::playMedia(const QString& url)
{
    if (url.isEmpty())
        return;
    if (!m_mediaPlayer)
        m_mediaPlayer = makeSoundPlayer(this);
    m_mediaPlayer->stop();
    m_mediaPlayer->open(url, {}, {}, 0, ztcm::kToMediaEnd, kSoundSeekToleranceMs);
}

void PageView::stopMedia()
{
    if (m_mediaPlayer)
        m_mediaPlayer->stop();
}

void PageView::playPrimaryMedia()
{
    m_coursewarePlayer->play();
}

void PageView::pausePrimaryMedia()
{
    m_coursewarePlayer->pause(PauseReasonNone);
}

bool PageView::isPlayingPrimaryMedia() const
{
    return m_player->isPlaying();
}

QScriptValue PageView::setElementProperty(int elementId, const QString& name, const ztc::Operand& value)
{
    const ElementItem* item = elementItemById(elementId);
    if (!item || name != QLatin1String("text"))
        return {};

    // Called only in the branches that assign, so for other kinds of element the operand is never
    // evaluated. An undefined result becomes nullopt, and each branch puts in its own default.
    const auto evaluate = [&]() -> std::optional<QString> {
        const QScriptValue result = m_interpreter->evaluateOperand(value);
        return result.isUndefined() ? std::nullopt : std::optional(result.toString());
    };

    QScriptValue previous;
    // The old text is read before the operand is evaluated, so the answer is the value before the
    // assignment. An operand of "7 apples" stores "7", and an undefined one stores "0".
    if (auto* input = item->element()->as<InputTextElement>()) {
        previous = m_interpreter->constructValue(input->currentText());
        input->setCurrentText(firstNumberIn(evaluate().value_or("0")), nullptr);
    } else if (auto* text = item->element()->as<TextElement>()) {
        // A text effect still running is ended first, so that the old text is read and the new one
        // set without it.
        interruptElementTextEffect(m_page->id(), elementId);
        previous = m_interpreter->constructValue(text->currentText());
        text->setTextAssignment(evaluate().value_or(tr("Undefined")), nullptr);
    }
    // Still invalid if the element is neither an input box nor a text.
    return previous;
}

// No page is asked for here, unlike in setElementProperty(); the interpreter does the assignment
// and supplies the answer.
QScriptValue PageView::setVariableValue(int variableId, const ztc::Operand& value)
{
    return m_interpreter->assignVariable(variableId, value);
}

// The cases run within this call and may change the page, so a caller should not rely on the same
// page afterwards.
void PageView::executeMatchedCases(const ztc::Trigger& trigger)
{
    if (m_page)
        m_triggers->executeMatchedCases(trigger, nullptr);
}

} // namespace ztcp
