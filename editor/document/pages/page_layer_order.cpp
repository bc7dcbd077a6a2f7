// The members of Page that stack its layers by their z values. The base layer stays lowest.

#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "model/layer.h"

#include <algorithm>

namespace {

// Writes one value to the model and announces nothing; the members of Page below emit
// layersZValuesChanged once, after their last write.
void setZ(Layer* layer, int zValue)
{
    layer->model()->SetIndex(zValue);
}

bool byAscendingZ(const Layer* a, const Layer* b)
{
    return a->zValue() < b->zValue();
}

bool byDescendingZ(const Layer* a, const Layer* b)
{
    return a->zValue() > b->zValue();
}

int highestZ(const QList<Layer*>& layers)
{
    // The maximum starts from the first layer and not from 0, as z values can be negative: -3 and
    // -1 give -1. An empty list gives 0.
    int highest = 0;
    for (int i = 0; i < layers.size(); ++i)
        highest = i == 0 ? layers[i]->zValue() : qMax(highest, layers[i]->zValue());
    return highest;
}

int lowestZ(const QList<Layer*>& layers)
{
    int lowest = 0;
    for (int i = 0; i < layers.size(); ++i)
        lowest = i == 0 ? layers[i]->zValue() : qMin(lowest, layers[i]->zValue());
    return lowest;
}

/// The nearest layer above `layer`, or null.
Layer* layerAbove(const QList<Layer*>& all, const Layer* layer)
{
    QList<Layer*> sorted = all;
    std::sort(sorted.begin(), sorted.end(), byAscendingZ);
    for (Layer* candidate : qAsConst(sorted)) {
        if (candidate != layer && candidate->zValue() > layer->zValue())
            return candidate;
    }
    return nullptr;
}

/// The nearest layer below `layer` that is not the base layer, or null.
Layer* layerBelow(const QList<Layer*>& all, const Layer* layer)
{
    // The first layer of the list is taken to be the base layer and left out, so zMoveDown() finds
    // nothing to swap with once only that layer lies below.
    QList<Layer*> sorted = all.mid(1);
    std::sort(sorted.begin(), sorted.end(), byDescendingZ);
    for (Layer* candidate : qAsConst(sorted)) {
        if (candidate != layer && candidate->zValue() < layer->zValue())
            return candidate;
    }
    return nullptr;
}

void swapZ(Layer* a, Layer* b)
{
    // Kept before the first write, which overwrites it: 1 and 4 become 4 and 1.
    const int z = a->zValue();
    setZ(a, b->zValue());
    setZ(b, z);
}

} // namespace

// All given layers need a neighbour above, which may be another of them. With layers at 0, 1, 2
// and 3, those at 1 and 2 can move up, but those at 2 and 3 cannot, as 3 has none above.
bool Page::zCanMoveUp(const QList<Layer*>& layers) const
{
    return !layers.isEmpty() && std::all_of(layers.begin(), layers.end(), [this](const Layer* layer) {
        return layerAbove(m_layers, layer);
    });
}

bool Page::zCanMoveDown(const QList<Layer*>& layers) const
{
    return !layers.isEmpty() && std::all_of(layers.begin(), layers.end(), [this](const Layer* layer) {
        return layerBelow(m_layers, layer);
    });
}

bool Page::zCanMoveToTop(const QList<Layer*>& layers) const
{
    const int highest = highestZ(m_layers);
    return std::any_of(layers.begin(), layers.end(),
                       [highest](const Layer* layer) { return layer->zValue() < highest; });
}

bool Page::zCanMoveToBottom(const QList<Layer*>& layers) const
{
    const int lowest = lowestZ(m_layers);
    return std::any_of(layers.begin(), layers.end(), [lowest](const Layer* layer) { return layer->zValue() > lowest; });
}

void Page::zMoveUp(const QList<Layer*>& layers)
{
    if (layers.isEmpty())
        return;
    QList<Layer*> sorted = layers;
    // The highest first, so that a block of selected layers passes the one above it together.
    std::sort(sorted.begin(), sorted.end(), byDescendingZ);
    // With A at 1, B at 2 and C at 3, moving A and B swaps B with C, then A with C: C 1, A 2, B 3.
    // Starting with A would swap A and B, then swap them back.
    for (Layer* layer : qAsConst(sorted)) {
        if (Layer* above = layerAbove(m_layers, layer))
            swapZ(layer, above);
    }
    emit layersZValuesChanged(QPrivateSignal());
}

void Page::zMoveDown(const QList<Layer*>& layers)
{
    if (layers.isEmpty())
        return;
    QList<Layer*> sorted = layers;
    std::sort(sorted.begin(), sorted.end(), byAscendingZ);
    for (Layer* layer : qAsConst(sorted)) {
        if (Layer* below = layerBelow(m_layers, layer))
            swapZ(layer, below);
    }
    emit layersZValuesChanged(QPrivateSignal());
}

void Page::zMoveToTop(const QList<Layer*>& layers)
{
    if (layers.isEmpty())
        return;
    int next = highestZ(m_layers);
    QList<Layer*> sorted = layers;
    // Ascending, so the moved layers keep their order among themselves: layers at 1 and 2 under a
    // highest of 3 become 4 and 5.
    std::sort(sorted.begin(), sorted.end(), byAscendingZ);
    for (Layer* layer : qAsConst(sorted))
        setZ(layer, ++next);
    emit layersZValuesChanged(QPrivateSignal());
}

void Page::zMoveToBottom(const QList<Layer*>& layers)
{
    if (layers.isEmpty())
        return;
    int next = lowestZ(m_layers);
    QList<Layer*> sorted = layers;
    // Descending, as the values are handed out downwards: with a lowest of 0, layers at 2 and 3
    // become -2 and -1.
    std::sort(sorted.begin(), sorted.end(), byDescendingZ);
    for (Layer* layer : qAsConst(sorted))
        setZ(layer, --next);
    // The base layer follows below the last value given, in that example at -3, to stay lowest.
    if (Layer* base = baseLayer())
        setZ(base, next - 1);
    emit layersZValuesChanged(QPrivateSignal());
}

void Page::zMoveTo(Layer* layer, const Layer* target)
{
    if (!layer || !target || layer == baseLayer())
        return;
    const int targetZ = target->zValue();
    // Opens a gap right above the target. With layers at 0 to 3, moving the one at 3 onto the one
    // at 1 first gives 0, 1, 3 and 4; the moved layer then goes from 4 to 2.
    for (Layer* other : qAsConst(m_layers)) {
        if (other->zValue() > targetZ)
            setZ(other, other->zValue() + 1);
    }
    setZ(layer, targetZ + 1);
    emit layersZValuesChanged(QPrivateSignal());
}

QHash<Id, int> Page::layersZValues() const
{
    QHash<Id, int> values;
    for (const Layer* layer : m_layers)
        values.insert(layer->id(), layer->zValue());
    return values;
}

void Page::setLayersZValues(const QHash<Id, int>& values)
{
    if (values.isEmpty())
        return;
    // Ids without a layer on this page are skipped, and layers whose ids are missing keep their z
    // values.
    for (auto value = values.begin(); value != values.end(); ++value) {
        if (Layer* layer = layerById(value.key()))
            setZ(layer, value.value());
    }
    emit layersZValuesChanged(QPrivateSignal());
}
