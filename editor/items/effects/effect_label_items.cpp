/*
 * Draws a column of numbered labels for the effects of one element. The list item fills itself
 * from the element's model, matching each model effect to its document effect through the effect's
 * group, and leaves out trigger effects. addEffect and removeEffect keep the column current and
 * finish with layout, which sorts the labels by group index and stacks them. Numbers and colours
 * are not stored: each label reads them from its effect when painted.
 */
#include "editor/items/effects/effect_label_items.h"

#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "model/effects/effect.h"
#include "model/element.h"

#include <QCursor>
#include <QPainter>

#include <algorithm>

namespace {

constexpr QColor kUntimedFill(249, 86, 86);
constexpr QColor kTimedFill(175, 201, 254);
constexpr QColor kTimedText(102, 102, 102);
constexpr QColor kSelectedOutline(102, 152, 255);
constexpr double kLabelOpacity = 0.6;
constexpr int kLabelWidth = 19;
constexpr int kLabelHeight = 16;
constexpr int kLabelGap = 5;
constexpr int kNumberPixelSize = 12;

bool isTriggerEffect(const Effect& effect)
{
    return effect.purpose() == ztc::EffectPurpose::Trigger;
}

} // namespace

// One label

EffectLabelItem::EffectLabelItem(Effect* effect, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_effect(effect)
{
    setFlag(ItemIsSelectable);
    setCursor(Qt::PointingHandCursor);
}

Effect* EffectLabelItem::effectToSelect(QGraphicsItem* item)
{
    // The type value is what makes the static_cast valid, so no other item class may return
    // kEffectLabel. Null and other items give null.
    return item && item->type() == item_type::kEffectLabel ? static_cast<EffectLabelItem*>(item)->m_effect : nullptr;
}

void EffectLabelItem::setRect(const QRectF& rect)
{
    prepareGeometryChange();
    m_rect = rect;
}

void EffectLabelItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // A start time of -1 selects the untimed colours; other values, 0 included, count as timed.
    const bool untimed = m_effect->model()->startTime == -1;
    const QColor fill = untimed ? kUntimedFill : kTimedFill;
    const QColor text = untimed ? QColor(Qt::white) : kTimedText;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(m_effect->isSelected() ? kSelectedOutline : fill, 2, Qt::SolidLine));
    // Applies to all drawing that follows, so the number is translucent as well as the box.
    painter->setOpacity(kLabelOpacity);
    painter->fillRect(m_rect, fill);
    painter->drawRoundedRect(m_rect, 2, 2);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kNumberPixelSize);
    painter->setFont(font);
    painter->setPen(text);
    // Group indexes start at 0 and the shown numbers at 1.
    painter->drawText(m_rect, Qt::AlignCenter | Qt::TextSingleLine, QString::number(m_effect->groupIndex() + 1));
}

// The column

EffectLabelListItem::EffectLabelListItem(Element* element, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_element(element)
{
    // The column paints nothing itself; its child labels do.
    setFlag(ItemHasNoContents);
    // An element without a page or effect manager starts with an empty column.
    Page* page = element->page();
    EffectManager* effects = page ? page->effectManager() : nullptr;
    if (effects) {
        const ztc::EffectList& list = element->model()->GetEffects();
        for (int i = 0; i < list.GetCount(); ++i) {
            const ztc::Effect* model = list.GetAt(i);
            if (model->purpose == ztc::EffectPurpose::Trigger)
                continue;
            EffectGroup* group = effects->groupById(model->groupId);
            // An effect whose group is not found, or that its group does not hold, gets no label.
            const int index = group ? group->indexOf(model) : -1;
            if (index >= 0)
                append(group->effectAt(index));
        }
    }
    layout();
}

EffectLabelListItem::~EffectLabelListItem()
{
    // Each label detaches from its parent as it is deleted, so the base destructor does not delete
    // it a second time.
    qDeleteAll(m_labels);
}

void EffectLabelListItem::append(Effect* effect)
{
    auto* label = new EffectLabelItem(effect, this);
    m_labels.append(label);
}

void EffectLabelListItem::addEffect(Effect* effect)
{
    // Ignores null, effects of other elements, trigger effects and those that already have a
    // label, so an effect has at most one.
    if (!effect || effect->element() != m_element || isTriggerEffect(*effect) || labelItem(effect))
        return;
    append(effect);
    layout();
}

void EffectLabelListItem::removeEffect(const Effect* effect)
{
    if (!effect || effect->element() != m_element)
        return;
    for (int i = m_labels.size() - 1; i >= 0; --i) {
        if (m_labels.at(i)->effect() == effect) {
            // Taken out of the list before it is deleted, because the layout call below reads the
            // effect of each label still listed.
            EffectLabelItem* label = m_labels.takeAt(i);
            label->setParentItem(nullptr);
            delete label;
            break;
        }
    }
    layout();
}

EffectLabelItem* EffectLabelListItem::labelItem(const Effect* effect) const
{
    const auto found = std::find_if(m_labels.begin(), m_labels.end(),
                                    [effect](const EffectLabelItem* label) { return label->effect() == effect; });
    return found == m_labels.end() ? nullptr : *found;
}

// Compares the current group indexes instead of relying on the order of the last layout. Indexes
// 4, 2 and 7 give 3; an empty column gives 0, which is below the number of a group at index 0.
int EffectLabelListItem::firstNumber() const
{
    const auto first = std::min_element(m_labels.begin(), m_labels.end(), [](const auto* a, const auto* b) {
        return a->effect()->groupIndex() < b->effect()->groupIndex();
    });
    return first == m_labels.end() ? 0 : (*first)->effect()->groupIndex() + 1;
}

void EffectLabelListItem::layout()
{
    // Effects of the same group compare equal, and the stable sort keeps them in their existing
    // order.
    std::stable_sort(m_labels.begin(), m_labels.end(), [](const EffectLabelItem* a, const EffectLabelItem* b) {
        return a->effect()->groupIndex() < b->effect()->groupIndex();
    });
    // Each label starts 21 below the one before, its height of 16 plus the gap of 5, so the tops
    // are at 0, 21 and 42.
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels.at(i)->setRect(QRectF(0, (kLabelHeight + kLabelGap) * i, kLabelWidth, kLabelHeight));
}
