#pragma once

#include "base/widgets/popup_widget.h"
#include "model/effects/effect_types.h"

#include <QList>

class QLabel;

/// The pop-up from which the author picks the action of a new effect: the enter, emphasis and exit actions in three
/// sections. Types that do not suit the target can be greyed out; a click on one of them does nothing. The pop-up does
/// not hide itself: its users connect clicked() to hide() as well. The enabling lasts until a setter changes it.
class EffectTypeWidget : public ztcb::PopupWidget
{
    Q_OBJECT

public:
    explicit EffectTypeWidget(QWidget* parent = nullptr);

    void setAllEnabled(bool enabled);
    /// `textEffects` allows the text actions; `characterRange` says that the target is a range of one text's
    /// characters, which rules out the actions that move or type the whole element.
    void setTextEnabled(bool textEffects, bool characterRange);
    void setRotationEnabled(bool enabled);
    void setMoveEnabled(bool enabled);

    /// Null for a value without an item.
    QLabel* item(ztc::EffectActionType value) const;

signals:
    void clicked(ztc::EffectActionType value);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Item
    {
        ztc::EffectActionType value;
        QLabel* label;
    };

    void setupUi();
    void setEnabled(std::initializer_list<ztc::EffectActionType> values, bool enabled);

    QList<Item> m_items; ///< By value, so that hits are tested in that order.
};
