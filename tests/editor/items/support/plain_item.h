#pragma once

#include "editor/items/element/element_item.h"

#include <QColor>
#include <QList>
#include <QStringList>

namespace items_test {

/// An element item that fills its rectangle with one colour and counts the calls of the hooks that the layer item
/// makes, standing for any kind in the tests of the base.
class PlainItem : public ElementItem
{
public:
    using ElementItem::ElementItem;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setChildrenReady(bool ready) override { childrenReady = ready; }
    void updateRect() override { ++refits; }
    void pasteText(TextPasteOption option) override { pasted.append(option); }
    void setChecked(bool on) override { checked = on; }
    void flip(bool horizontal) override { flips.append(horizontal); }
    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    void emitRadioChecked() { emit radioChecked(); }

    QColor color = Qt::red;
    bool childrenReady = true;
    int refits = 0;
    QList<TextPasteOption> pasted;
    bool checked = false;
    QList<bool> flips;
    QList<int> changes;
    QList<std::pair<int, int>> modeChanges;

protected:
    void onCurrentModeChanged(int previous, int current) override { modeChanges.append({previous, current}); }
};

/// Makes every scene built afterwards, until the running test ends, show elements of these types as plain items.
void usePlainItems(const QStringList& types);

} // namespace items_test
