/*
 * Plays text, wipe, zoom and move effects on editor items, driven by the state changes of Qt
 * animations. Setup belongs to the step from Stopped to Running and clean-up to the arrival at
 * Stopped, so pausing and resuming touches neither; the new state is then passed to the base
 * class. Text effects are drawn from the clock: updateCurrentTime turns the time into a fraction
 * and setPercent applies it to the document. Zoom and move instead run animations of their own,
 * which are stopped and put back along with the component.
 */
#include "editor/items/effects/effect_components.h"

#include "base/text_util.h"
#include "base/util.h"
#include "editor/document/elements/element.h"
#include "editor/items/content/element_text_item.h"
#include "editor/items/looks/wipe_graphics_effect.h"
#include "editor/widgets/text/text_edit.h"
#include "model/effects/effect.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

constexpr int kMinimumDurationMs = 100;
// While a text effect runs, lists are indented by this, as the player shows them.
constexpr double kPreviewIndentWidth = 40;
constexpr int kEditingMode = 2;
constexpr int kPathEnd = 1000;

// Length of the whole run. A fade of 40 ms is raised to 100, a Spark of 500 ms with a repeatCount
// of 2 lasts 1500, and a result of zero or less becomes 100.
int textDuration(const ztc::Effect& effect)
{
    int duration = effect.duration;
    switch (effect.effectValue) {
    case ztc::EffectActionType::FadeIn:
    case ztc::EffectActionType::FadeOut:
        duration = std::max(duration, kMinimumDurationMs);
        break;
    case ztc::EffectActionType::Spark:
        duration *= effect.repeatCount + 1;
        break;
    default:
        break;
    }
    return duration > 0 ? duration : kMinimumDurationMs;
}

} // namespace

// Text

TextEffectComponent::TextEffectComponent(ElementTextItem* item, ztc::Effect* effect, QObject* parent)
    : VariantEffectComponent(item, effect, parent)
{
    setDuration(textDuration(*effect));
    setEasingCurve(QEasingCurve::Linear);
}

ElementTextItem* TextEffectComponent::textItem() const
{
    // The cast holds because the constructor accepts only an ElementTextItem. It does not test for
    // null, so item() is checked before this is used.
    return static_cast<ElementTextItem*>(item());
}

void TextEffectComponent::begin()
{
    QTextEdit* edit = textItem()->edit();
    m_savedIndentWidth = edit->document()->indentWidth();
    edit->document()->setIndentWidth(kPreviewIndentWidth);
    // Must be taken before the formats change below, because end rebuilds the document from it.
    // The indent width is saved separately, ahead of its replacement.
    m_savedHtml = ztcb::text_util::toHtml(*edit->document());
    const QTextCursor cursor = edit->textCursor();
    m_savedAnchor = cursor.anchor();
    m_savedPosition = cursor.position();
    m_savedScrollValue = edit->verticalScrollBar()->value();
    // The editor takes no input and emits no signals during the run, so the effect's changes to
    // the text are not reported by it as edits.
    edit->setEnabled(false);
    edit->blockSignals(true);
    if (effect()->effectValue == ztc::EffectActionType::TextType)
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textItem()->setAutoAdjustSize(false);
    // Merging changes the background alone and leaves the other character formats as they are.
    QTextCursor all(edit->document());
    all.select(QTextCursor::Document);
    QTextCharFormat clearBackground;
    clearBackground.setBackground(QBrush(Qt::transparent, Qt::SolidPattern));
    all.mergeCharFormat(clearBackground);
    // Shows the first frame at once instead of the unchanged text.
    setPercent(0);
}

void TextEffectComponent::end()
{
    QTextEdit* edit = textItem()->edit();
    edit->document()->setIndentWidth(m_savedIndentWidth);
    if (auto* own = qobject_cast<TextEdit*>(edit))
        own->setHtml2(m_savedHtml);
    else
        edit->setHtml(m_savedHtml);
    edit->blockSignals(true);
    // Replacing the HTML loses the selection, so it is set again here, in forward direction: an
    // anchor of 8 and a position of 3 come back as 3 to 8 with the cursor at 8.
    QTextCursor cursor(edit->document());
    cursor.setPosition(std::min(m_savedAnchor, m_savedPosition));
    cursor.setPosition(std::max(m_savedAnchor, m_savedPosition), QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Has to follow the HTML, because a scroll bar limits its value to the range that the current
    // content gives it.
    edit->verticalScrollBar()->setValue(m_savedScrollValue);
    // Input and signals come back only for an element in kEditingMode; otherwise both stay off, as
    // during the run.
    const bool editing = textItem()->element()->currentMode() == kEditingMode;
    edit->setEnabled(editing);
    edit->blockSignals(!editing);
    textItem()->setAutoAdjustSize(true);
    m_savedHtml.clear();
}

void TextEffectComponent::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    if (item()) {
        // A resume comes from Paused and must not call begin again, which would save the
        // half-played text as the original.
        if (newState == Running && oldState == Stopped)
            begin();
        else if (newState == Stopped)
            end();
    }
    VariantEffectComponent::updateState(newState, oldState);
}

void TextEffectComponent::updateCurrentTime(int currentTime)
{
    VariantEffectComponent::updateCurrentTime(currentTime);
    const int period = effect()->duration;
    // Keeps a zero period out of the modulo, and keeps time changes outside a run from altering
    // the restored text.
    if (period <= 0 || !item() || state() != Running)
        return;
    // A full period must show the finished effect, although the remainder is 0 there. With a
    // period of 500 and a run of 1500, time 750 gives 0.5, while 500, 1000 and 1500 give 1.
    if (currentTime > 0 && currentTime % period == 0)
        setPercent(1);
    else
        setPercent(double(currentTime % period) / period);
}

void TextEffectComponent::setPercent(double progress)
{
    using Value = ztc::EffectActionType;
    if (!item())
        return;
    QTextEdit* edit = textItem()->edit();
    const ztc::Effect& e = *effect();
    int start = e.startLetter;
    int end = e.endLetter;
    // A range of 0 to 0 stands for the whole text. Qt counts the paragraph separators too, so
    // "abc" gives an end of 4.
    if (start == 0 && end == 0)
        end = edit->document()->characterCount();
    namespace text = ztcb::text_util;
    switch (e.effectValue) {
    case Value::FadeIn:
    case Value::Appear:
    case Value::FadeOut:
    case Value::Disappear:
        text::setTextFadeEffect(edit, start, end, e.effectValue, progress);
        break;
    case Value::TextType:
        // Takes no letter range, so typing covers the whole text even when the effect names a part
        // of it.
        text::setTextTypewriteEffect(edit, e.typeMode != 0, progress);
        break;
    case Value::TextFill:
        // Fill, bold, strikeout and italic are passed no progress: they are applied in the same
        // way at each step.
        text::setTextFillEffect(edit, start, end, false);
        break;
    case Value::Spark:
        text::setTextSparkEffect(edit, start, end, progress);
        break;
    case Value::TextColorChanged:
        text::setTextColorEffect(edit, start, end, QString::fromStdString(e.textColorChanged), progress);
        break;
    case Value::TextUnderline:
        text::setTextUnderlineEffect(edit, start, end, progress);
        break;
    case Value::TextHighlight:
        text::setTextBackgroundColorEffect(edit, start, end, QString::fromStdString(e.textBgColor), progress);
        break;
    case Value::TextBold:
        text::setTextBoldEffect(edit, start, end);
        break;
    case Value::TextStrikeOut:
        text::setTextStrikeoutEffect(edit, start, end);
        break;
    case Value::TextItalic:
        text::setTextItalicEffect(edit, start, end);
        break;
    default:
        break;
    }
}

// Wipe

WipeEffectComponent::WipeEffectComponent(ElementItem* item, ztc::Effect* effect, QObject* parent)
    : VariantEffectComponent(item, effect, QStringLiteral("wipein"), parent)
{}

void WipeEffectComponent::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    if (item()) {
        if (newState == Running && oldState == Stopped) {
            // An item holds one graphics effect at a time, so the wipe takes the place of one
            // already set until resetGraphicsEffect is called on stopping.
            auto* wipe = new WipeGraphicsEffect(this);
            item()->setGraphicsEffect(wipe);
            wipe->start(QString::fromStdString(effect()->direction), effect()->duration);
        } else if (newState == Stopped) {
            item()->resetGraphicsEffect();
        }
    }
    VariantEffectComponent::updateState(newState, oldState);
}

// Zoom

ZoomEffectComponent::ZoomEffectComponent(ElementItem* item, ztc::Effect* effect, QObject* parent)
    : VariantEffectComponent(item, effect, QStringLiteral("zoomin"), parent)
    , m_alphaAnimation(new VariantEffectComponent(item, effect, QStringLiteral("alpha"), this))
    , m_scaleAnimation(new VariantEffectComponent(item, effect, QStringLiteral("scale"), this))
{
    // The element stores percent, so 80 becomes 0.8. It is read once, at construction; a later
    // change of the element's alpha does not reach this animation.
    const double alpha = item->element()->alpha() / 100.0;
    m_alphaAnimation->setOriginValue(alpha);
    m_alphaAnimation->setStartValue(0.0);
    m_alphaAnimation->setEndValue(alpha);
    m_alphaAnimation->setEasingCurve(QEasingCurve::Linear);
    m_scaleAnimation->setOriginValue(1.0);
    m_scaleAnimation->setStartValue(1.0);
    // With linear easing the scale is 1.05 at a quarter of the time, 1.1 at half and 1.05 again at
    // three quarters.
    m_scaleAnimation->setKeyValueAt(0.5, 1.1);
    m_scaleAnimation->setEndValue(1.0);
    m_scaleAnimation->setEasingCurve(QEasingCurve::Linear);
}

void ZoomEffectComponent::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    if (newState == Running && oldState == Stopped) {
        m_alphaAnimation->start();
        m_scaleAnimation->start();
    } else if (newState == Stopped) {
        for (VariantEffectComponent* part : {m_alphaAnimation, m_scaleAnimation}) {
            // Stopped first, so that the part cannot write another value after the original one is
            // back.
            part->stop();
            part->restoreToOrigin();
        }
    }
    VariantEffectComponent::updateState(newState, oldState);
}

// Move

MoveEffectComponent::MoveEffectComponent(ElementItem* item, ztc::Effect* effect, QObject* parent)
    : VariantEffectComponent(item, effect, QStringLiteral("move"), parent)
{
    const Element* element = item->element();
    const Element* group = element->parent();
    // A grouped item is placed in its group's coordinates, so its item position is the base;
    // otherwise the element's position is.
    const QPointF base = group ? item->pos() : QPointF(element->pos());
    const bool path = effect->moveType != ztc::EffectMoveType::Line;
    // Points of a path are offsets from the base whatever endPosType says; only a straight line
    // can have absolute ones. In a group these are shifted: (300, 200) with the group at (100, 50)
    // becomes (200, 150).
    const bool relative = path || effect->endPosType == ztc::EndPosType::Relative;
    QList<QPointF> targets;
    for (const ztc::Point& point : effect->points) {
        const QPointF offset(point.x, point.y);
        if (relative)
            targets.append(base + offset);
        else
            targets.append(group ? offset - QPointF(group->pos()) : offset);
    }
    // Leaves m_pathAnimation null, which updateState tests for.
    if (targets.isEmpty())
        return;
    QString property;
    switch (effect->moveType) {
    case ztc::EffectMoveType::FreePath:
    case ztc::EffectMoveType::Curve:
        property = QStringLiteral("free_path");
        break;
    case ztc::EffectMoveType::Line:
        property = QStringLiteral("line");
        break;
    }
    if (property.isEmpty())
        return;
    m_pathAnimation = std::make_unique<VariantEffectComponent>(item, effect, property);
    m_pathAnimation->setOriginValue(base);
    m_pathAnimation->setEasingCurve(ztcb::util::generateEasingCurve(effect->easingCurve, effect->reverse));
    m_pathAnimation->setPathPoints(targets);
    m_pathAnimation->setStartValue(0);
    // The way back is part of the same loop, so the duration doubles to keep the speed. With 600
    // ms, reverse and a repeatCount of 1, a loop takes 1200 ms and the whole run 2400.
    if (effect->reverse) {
        m_pathAnimation->setKeyValueAt(0.5, kPathEnd);
        m_pathAnimation->setEndValue(0);
        m_pathAnimation->setDuration(2 * effect->duration);
    } else {
        m_pathAnimation->setEndValue(kPathEnd);
        m_pathAnimation->setDuration(effect->duration);
    }
    m_pathAnimation->setLoopCount(effect->repeatCount + 1);
    // The path is already running when the constructor returns, which is why updateState checks
    // its state before starting it.
    m_pathAnimation->start();
}

MoveEffectComponent::~MoveEffectComponent() = default;

void MoveEffectComponent::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    if (m_pathAnimation) {
        if (newState == Running && oldState == Stopped) {
            if (m_pathAnimation->state() != Running)
                m_pathAnimation->start();
        } else if (newState == Stopped) {
            m_pathAnimation->stop();
            m_pathAnimation->restoreToOrigin();
        }
    }
    VariantEffectComponent::updateState(newState, oldState);
}
