// The letter range of a part-text effect, and the colour of the colour-change and highlight effects.

#include "base/text_util.h"
#include "base/widgets/widget_util.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/effects/setting/effect_setting_widget.h"
#include "editor/widgets/color/color_fill_frame.h"
#include "editor/widgets/color/color_widget.h"
#include "editor/widgets/edits/number_box.h"
#include "model/elements/element_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using Type = ztc::EffectActionType;
using P = effect_util::EffectPropertyType;

// Only the range given at creation; updateTextRange narrows it to the real text before the boxes
// are shown.
constexpr int kMaxLetter = 9999;
constexpr QPoint kCaptionPosition(10, 7);
constexpr int kPickerOffset = 55;

// Builds one of the two letter boxes with its caption drawn inside it. The box is returned
// unconnected, so setting its range here reaches no handler.
QSpinBox* letterSpin(const QString& toolTip, const QString& caption, QWidget* parent)
{
    // Both spin boxes, and both captions, share one name that the style sheet knows.
    auto* spin = ztcb::makeNamed<NumberBox>("start_letter_spin", parent);
    spin->setSingleStep(1);
    spin->setRange(0, kMaxLetter);
    // Qt shows the special text in place of the minimum value. Once updateTextRange lowers the
    // minimum to -1, a value of -1 is what appears as blank.
    spin->setSpecialValueText(QStringLiteral(" "));
    spin->setToolTip(toolTip);
    // The caption is a child of the spin box, so it sits on top of the field and is shown, hidden
    // and deleted with it.
    auto* label = ztcb::makeNamed<QLabel>("end_letter", caption, spin);
    label->setStyleSheet(QStringLiteral("font-size:12px;color:#666666;"));
    label->move(kCaptionPosition);
    return spin;
}

// Gives 0 for a null element and for a model that is not an ElementText, so callers need no check
// of their own.
int characterCount(const Element* element)
{
    const auto* text = element ? dynamic_cast<const ztc::ElementText*>(element->model()) : nullptr;
    return text ? text->GetCharacterCount() : 0;
}

} // namespace

void EffectSettingWidget::createTextRangeUi()
{
    m_textRangeFrame = ztcb::makeNamed<QFrame>("text_range", this);
    auto* row = ztcb::makeLayout<QHBoxLayout>(m_textRangeFrame, 8);
    m_startLetterSpin = letterSpin(tr("Start letter"), tr("S"), m_textRangeFrame);
    m_endLetterSpin = letterSpin(tr("End letter"), tr("E"), m_textRangeFrame);
    row->addWidget(ztcb::makeNamed<QLabel>("text_range_label", tr("Text Range"), m_textRangeFrame));
    row->addWidget(m_startLetterSpin);
    row->addWidget(m_endLetterSpin);
    row->addStretch(1);
    m_mainLayout->addWidget(m_textRangeFrame);
    connect(m_startLetterSpin, qOverload<int>(&QSpinBox::valueChanged), this, &EffectSettingWidget::onStartLetter);
    connect(m_endLetterSpin, qOverload<int>(&QSpinBox::valueChanged), this, &EffectSettingWidget::onEndLetter);
}

// Shows the row only for a single text element's part-text effect. Letter positions belong to one
// text, so a selection of several effects hides the row instead of looking for a common range.
void EffectSettingWidget::updateTextRange()
{
    const Effect* effect = m_effects.size() == 1 ? m_effects.first() : nullptr;
    if (!effect || !isText(effect) || !ztcb::text_util::isPartTextEffect(static_cast<Type>(effect->effectValue()))) {
        m_textRangeFrame->hide();
        return;
    }
    const int count = characterCount(effect->element());
    // Positions count from 0, and -1 is the blank. With 5 characters the range is -1 to 4: letter
    // 4 is shown as it is, while 5 lies past the last position and shows the blank. With no
    // characters the range shrinks to -1 alone and both boxes are blank.
    const auto show = [count](QSpinBox* spin, int letter) {
        // Both setRange, which clamps the old value, and setValue can emit valueChanged.
        // Unblocked, a mere refresh would run setLetter and write to the effect.
        const QSignalBlocker blocker(spin);
        spin->setRange(-1, count - 1);
        spin->setValue(letter < count ? letter : -1);
    };
    show(m_startLetterSpin, effect->startLetter());
    show(m_endLetterSpin, effect->endLetter());
    m_textRangeFrame->show();
}

void EffectSettingWidget::onStartLetter(int letter)
{
    setLetter(m_startLetterSpin, letter, true);
}

void EffectSettingWidget::onEndLetter(int letter)
{
    setLetter(m_endLetterSpin, letter, false);
}

// Shared path of both boxes, where first picks the start letter. It drops values that change
// nothing, refuses a range that would be empty or reversed, and otherwise writes the letter and
// announces it.
void EffectSettingWidget::setLetter(QSpinBox* spin, int letter, bool first)
{
    // The blank, and several effects, change nothing.
    if (letter < 0 || m_effects.size() != 1)
        return;
    Effect* effect = m_effects.first();
    const int current = first ? effect->startLetter() : effect->endLetter();
    // Leaving here keeps an unchanged letter from creating an undo command or marking the element
    // as modified.
    if (letter == current)
        return;
    // The start must stay strictly below the end. With a range of 2 to 5, a start of 5 is refused
    // and the box goes back to 2; an end of 2 is refused likewise. The blocker keeps that
    // correction from calling this method again.
    if (first ? letter >= effect->endLetter() : letter <= effect->startLetter()) {
        const QSignalBlocker blocker(spin);
        spin->setValue(current);
        return;
    }
    // Has to come before the letter is written, since the command is completed with the changed
    // effects afterwards. It is null when undo is off or the element has no page.
    undo_cmds::ChangeEffectsPropertyCommand* command = beginUndoCommand();
    if (first)
        effect->setStartLetter(letter);
    else
        effect->setEndLetter(letter);
    effect->element()->setModified(true);
    if (command) {
        endUndoCommand(command, ztc::EffectPropertyType::LetterRange);
        return;
    }
    // With no command to hand over, the change is announced straight through the page's effect
    // manager.
    effect->element()->page()->effectManager()->announceEffectPropertyChanged(
        effect, ztc::EffectPropertyType::LetterRange, this);
}

// Shows the swatch for highlight and colour-change effects only. A selection without a common
// effect value has -1 here and hides it, as do the other effect types.
void EffectSettingWidget::updateTextColor()
{
    QString text;
    const int value = commonValue();
    if (value == valueOf(Type::TextHighlight)) {
        const QVariant color = common(P::TextBgColor);
        text = color.isValid() ? color.toString() : effect_util::kDefaultTextBgColor;
    } else if (value == valueOf(Type::TextColorChanged)) {
        const QVariant color = common(P::TextColorChanged);
        text = color.isValid() ? color.toString() : effect_util::kDefaultTextColorChanged;
    } else {
        m_textColor->hide();
        return;
    }
    m_textColor->show();
    QColor color;
    // Takes the "#AARRGGBB" form that onColorSelected writes. Text that is no colour gives an
    // invalid QColor, which setTextColorStyle draws as transparent.
    color.setNamedColor(text);
    setTextColorStyle(color);
}

void EffectSettingWidget::setTextColorStyle(const QColor& color)
{
    // The swatch's own transparent look is the no-colour picture.
    m_textColor->updateBackgroundColor(color.isValid() ? color : QColor(Qt::transparent), false);
}

// Acts as a toggle: a click on the swatch while the picker is open closes it.
void EffectSettingWidget::onColorClicked()
{
    if (m_colorWidget && m_colorWidget->isVisible()) {
        m_colorWidget->hide();
        return;
    }
    // Created at the first click and reused after that; closing it only hides it, so the
    // connections are made once.
    if (!m_colorWidget) {
        // Theme colours come from the effects' courseware; the template dialog opens over the window.
        Element* element = m_effects.isEmpty() ? nullptr : m_effects.first()->element();
        m_colorWidget = new ColorWidget(m_textColor, this, element ? element->courseware() : nullptr, window());
        connect(m_colorWidget, &ColorWidget::closeColor, m_colorWidget, &QWidget::hide);
        connect(m_colorWidget, &ColorWidget::selectColor, this, &EffectSettingWidget::onColorSelected);
    }
    // The picker starts from the first effect's colour, even when several effects are selected.
    if (!m_effects.isEmpty()) {
        const Effect* first = m_effects.first();
        if (first->effectValue() == valueOf(Type::TextColorChanged))
            m_colorWidget->setSelectColor(first->textColorChanged());
        else if (first->effectValue() == valueOf(Type::TextHighlight))
            m_colorWidget->setSelectColor(first->textBgColor());
    }
    m_colorWidget->centerTo(m_textColor, kPickerOffset);
}

void EffectSettingWidget::onColorSelected()
{
    if (!m_colorWidget)
        return;
    const QColor color = m_colorWidget->getSelectColor();
    // HexArgb keeps the alpha part, which the default name format would drop: half-transparent red
    // becomes "#80ff0000".
    const QString name = color.name(QColor::HexArgb);
    undo_cmds::ChangeEffectsPropertyCommand* command = beginUndoCommand();
    // Each effect receives the colour in the property that fits its own type; effects of other
    // types are left alone.
    for (Effect* effect : m_effects) {
        if (effect->effectValue() == valueOf(Type::TextColorChanged))
            effect->setTextColorChanged(name);
        else if (effect->effectValue() == valueOf(Type::TextHighlight))
            effect->setTextBgColor(name);
    }
    // Painted here because updateEffect ignores announcements while endUndoCommand hands the
    // command over.
    setTextColorStyle(color);
    endUndoCommand(command, ztc::EffectPropertyType::Other);
}
