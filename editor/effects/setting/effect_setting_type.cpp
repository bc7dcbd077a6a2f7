// The type row: the effect value, its direction and typing mode.

#include "base/text_util.h"
#include "base/widgets/widget_util.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/text_element.h"
#include "editor/effects/setting/effect_setting_widget.h"
#include "editor/widgets/color/color_fill_frame.h"
#include "editor/widgets/combo/combo_selection.h"
#include "model/effects/effect.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

using Type = ztc::EffectActionType;

constexpr QSize kColorSwatchSize(50, 28);

// The untranslated words are what the effects store and what the items carry as data; tr() is
// applied only to the visible text. The order matters, as kTurnDirections is an index into this
// array.
const char* const kDirections[] = {
    QT_TRANSLATE_NOOP("EffectSettingWidget", "up"),        QT_TRANSLATE_NOOP("EffectSettingWidget", "down"),
    QT_TRANSLATE_NOOP("EffectSettingWidget", "left"),      QT_TRANSLATE_NOOP("EffectSettingWidget", "right"),
    QT_TRANSLATE_NOOP("EffectSettingWidget", "clockwise"), QT_TRANSLATE_NOOP("EffectSettingWidget", "anticlockwise"),
};
constexpr int kTurnDirections = 4; ///< Where the rotation's two directions begin.

// The numbers are kept as item data and written to the effect as its typing mode.
enum class TypeMode { Letter = 0, Word = 1 };

bool isMedia(const Element* element)
{
    return element && (element->isType("audio") || element->isType("video"));
}

bool isPartText(int value)
{
    return ztcb::text_util::isPartTextEffect(static_cast<Type>(value));
}

} // namespace

// Puts the effect type and its dependent choices in one row. The widgets all exist from the start,
// and the update methods show those that suit the current type.
void EffectSettingWidget::createTypeUi()
{
    auto* row = ztcb::makeLayout<QHBoxLayout>(nullptr, 8);
    m_typeCombo = ztcb::makeNamed<ComboSelection>("type_combo", this);
    m_directionCombo = ztcb::makeNamed<ComboSelection>("direction_combo", this);
    m_moveTypeCombo = ztcb::makeNamed<ComboSelection>("move_type_combo", this);
    m_typeModeCombo = ztcb::makeNamed<ComboSelection>("type_mode_combo", this);
    m_textColor = ztcb::makeNamed<ColorFillFrame>("text_color", this);
    m_textColor->setFixedSize(kColorSwatchSize);
    row->addWidget(ztcb::makeNamed<QLabel>("content_label", tr("content"), this));
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_typeCombo, m_directionCombo, m_moveTypeCombo, m_typeModeCombo, m_textColor})
        row->addWidget(widget);
    row->addStretch();
    m_mainLayout->addLayout(row);

    connect(m_typeCombo, &ComboSelection::currentIndexChanged, this, &EffectSettingWidget::onType);
    connect(m_directionCombo, &ComboSelection::currentIndexChanged, this, &EffectSettingWidget::onDirection);
    connect(m_moveTypeCombo, &ComboSelection::currentIndexChanged, this, &EffectSettingWidget::onMoveType);
    connect(m_typeModeCombo, &ComboSelection::currentIndexChanged, this, &EffectSettingWidget::onTypeMode);
    connect(m_textColor, &ColorFillFrame::clicked, this, &EffectSettingWidget::onColorClicked);
}

// Appends the types that the selection may use; the caller clears the combo box first and blocks
// its signals. A true states outranks text, so a text element with a default state gets the
// general list and not a text list.
void EffectSettingWidget::setType(bool text, bool partText, bool move, bool media, bool states)
{
    QList<Type> types;
    if (!text || states) {
        types = {Type::FadeIn, Type::Appear, Type::WipeIn, Type::ZoomIn, Type::Spark};
        // Audio and video elements are not offered Rotation and Pop.
        if (!media)
            types << Type::Rotation << Type::Pop;
        if (move)
            types << Type::Move;
        types << Type::FadeOut << Type::Disappear << Type::ZoomOut;
    } else if (partText) {
        // Effects on a range of letters get a fixed list, without movement, rotation or zoom.
        types = {Type::FadeIn,        Type::Appear,        Type::Spark,    Type::TextColorChanged,
                 Type::TextUnderline, Type::TextHighlight, Type::TextBold, Type::TextStrikeOut,
                 Type::TextItalic,    Type::TextFill,      Type::FadeOut,  Type::Disappear};
    } else {
        // Walks the enum's numbers from FadeIn to ZoomOut, so the list depends on the order of
        // EffectActionType: a type added between those two appears here by itself.
        for (int value = valueOf(Type::FadeIn); value <= valueOf(Type::ZoomOut); ++value) {
            if (value != valueOf(Type::Move) || move)
                types << static_cast<Type>(value);
        }
    }
    // The lists differ in length and order, so a position says nothing about the type. The value
    // travels as item data, which onType and select use.
    for (Type type : types)
        m_typeCombo->addItem(effect_util::getEffectActionName(valueOf(type), true), valueOf(type));
}

void EffectSettingWidget::updateType()
{
    // Clearing, filling and selecting could each move the current index. Without the blocker,
    // onType would then reset the effects to default values during a refresh.
    const QSignalBlocker blocker(m_typeCombo);
    m_typeCombo->clear();
    if (m_effects.isEmpty())
        return;
    if (m_effects.size() == 1) {
        const Effect* effect = m_effects.first();
        const Element* element = effect->element();
        const bool text = isText(effect);
        // A part-text type counts as such only with a range that is not empty. With letters 0 to 0
        // the element gets the list for whole text, with 2 to 5 the part-text list.
        const bool partText = text && isPartText(effect->effectValue()) && effect->startLetter() < effect->endLetter();
        setType(text, partText, true, isMedia(element), element && element->defaultState());
        select(m_typeCombo, effect->effectValue());
        return;
    }
    const auto all = [this](auto test) { return std::all_of(m_effects.begin(), m_effects.end(), test); };
    // The text and media lists need every selected element to be of that kind, while a single
    // element with a default state is enough for the general list.
    const bool text = all([](const Effect* effect) { return isText(effect); });
    const bool media = all([](const Effect* effect) { return isMedia(effect->element()); });
    const bool states = std::any_of(m_effects.begin(), m_effects.end(), [](const Effect* effect) {
        return effect->element() && effect->element()->defaultState();
    });
    // Several effects never get the part-text list, as their ranges belong to separate texts.
    setType(text, false, true, media, states);
    select(m_typeCombo, common(effect_util::EffectPropertyType::EffectValue));
}

// Gives a single effect the defaults of its new type and brings the dependent combo boxes in line.
// If the helper returns false, the boxes stay untouched.
void EffectSettingWidget::setDefaultValue(Effect* effect, int type)
{
    if (!effect_util::setDefaultValue(effect, type))
        return;
    // Choosing index 0 below would otherwise run onDirection or onTypeMode, each of which edits
    // the effects again inside the type change.
    const QSignalBlocker directionBlocker(m_directionCombo);
    const QSignalBlocker modeBlocker(m_typeModeCombo);
    m_directionCombo->setVisible(type == valueOf(Type::WipeIn));
    if (type == valueOf(Type::WipeIn))
        m_directionCombo->setCurrentIndex(0);
    m_typeModeCombo->setVisible(type == valueOf(Type::TextType));
    if (type == valueOf(Type::TextType))
        m_typeModeCombo->setCurrentIndex(0);
}

// Applies the chosen type to the selected effects, settles their letter ranges, rebuilds the panel
// and then hands over a single command for all of it.
void EffectSettingWidget::onType(int index)
{
    undo_cmds::ChangeEffectsPropertyCommand* command = beginUndoCommand();
    // Read before updateUi below refills the combo box, after which index may point to another
    // type.
    const int value = m_typeCombo->itemData(index).toInt();
    for (Effect* effect : m_effects) {
        // Must be read before the defaults are applied, since those can replace the effect value.
        const int previous = effect->effectValue();
        if (m_effects.size() == 1)
            setDefaultValue(effect, value);
        else
            effect_util::setDefaultValue(effect, value);
        const bool wasPartText = isPartText(previous);
        const bool isPartTextNow = isPartText(value);
        // A letter range has meaning only for a part-text effect on a text element; for the rest
        // it is cleared to 0 and 0.
        if (!isText(effect) || !isPartTextNow) {
            effect->setStartLetter(0);
            effect->setEndLetter(0);
            continue;
        }
        // The selection is taken only on entering the part-text types. Going from highlight to
        // bold keeps the range already set instead of replacing it with the current selection.
        if (!wasPartText) {
            // The range the author last selected in the text.
            if (const auto* text = dynamic_cast<const TextElement*>(effect->element())) {
                effect->setStartLetter(text->selectionStart());
                effect->setEndLetter(text->selectionEnd());
            }
        }
        effect_util::resetFillEffectRange(effect->element(), effect->model());
    }
    // The refresh is called here because updateEffect skips announcements made during the handover
    // that follows.
    updateUi(m_enabled, m_undo);
    endUndoCommand(command, ztc::EffectPropertyType::EffectType);
}

// Offers directions only when the common type is Rotation or WipeIn; for the rest, and without a
// common type, the box is emptied and hidden.
void EffectSettingWidget::updateDirection()
{
    const QSignalBlocker blocker(m_directionCombo);
    m_directionCombo->clear();
    const int value = commonValue();
    const bool rotation = value == valueOf(Type::Rotation);
    if (!rotation && value != valueOf(Type::WipeIn)) {
        m_directionCombo->hide();
        return;
    }
    // Starts at index 4 for a rotation, which leaves "clockwise" and "anticlockwise".
    for (int i = rotation ? kTurnDirections : 0; i < int(std::size(kDirections)); ++i)
        m_directionCombo->addItem(tr(kDirections[i]), QString::fromLatin1(kDirections[i]));
    m_directionCombo->show();
    select(m_directionCombo, common(effect_util::EffectPropertyType::Direction));
}

void EffectSettingWidget::onDirection(int index)
{
    const QString direction = m_directionCombo->itemData(index).toString();
    editEach([&direction](Effect& effect) { effect.setDirection(direction); });
}

void EffectSettingWidget::updateTypeMode()
{
    const QSignalBlocker blocker(m_typeModeCombo);
    m_typeModeCombo->clear();
    // Filled even while the box is hidden, so that setDefaultValue can show it and choose index 0
    // before the next refresh.
    m_typeModeCombo->addItem(tr("letter"), int(TypeMode::Letter));
    m_typeModeCombo->addItem(tr("word"), int(TypeMode::Word));
    const bool typing = commonValue() == valueOf(Type::TextType);
    m_typeModeCombo->setVisible(typing);
    if (typing)
        select(m_typeModeCombo, common(effect_util::EffectPropertyType::TypeMode));
}

void EffectSettingWidget::onTypeMode(int index)
{
    const int mode = m_typeModeCombo->itemData(index).toInt();
    editEach([mode](Effect& effect) { effect.setTypeMode(mode); });
}
