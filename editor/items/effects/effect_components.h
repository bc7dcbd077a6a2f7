#pragma once

#include "editor/items/effects/variant_effect_component.h"

#include <memory>

class ElementTextItem;

/// Effects on the characters of a text element: the text's HTML, selection, scroll position and indent width are
/// saved when it starts and put back when it stops.
class TextEffectComponent : public VariantEffectComponent
{
    Q_OBJECT

public:
    TextEffectComponent(ElementTextItem* item, ztc::Effect* effect, QObject* parent = nullptr);

    /// Shows the effect at `progress`, 0 to 1.
    void setPercent(double progress);

protected:
    void updateCurrentTime(int currentTime) override;
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;

private:
    ElementTextItem* textItem() const;
    void begin();
    void end();

    double m_savedIndentWidth = 0;
    QString m_savedHtml;
    int m_savedAnchor = 0;
    int m_savedPosition = 0;
    int m_savedScrollValue = 0;
};

/// Reveals the element through a wipe look installed for the run.
class WipeEffectComponent : public VariantEffectComponent
{
    Q_OBJECT

public:
    WipeEffectComponent(ElementItem* item, ztc::Effect* effect, QObject* parent = nullptr);

protected:
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;
};

/// Fades the element in while it grows by a tenth and shrinks back.
class ZoomEffectComponent : public VariantEffectComponent
{
    Q_OBJECT

public:
    ZoomEffectComponent(ElementItem* item, ztc::Effect* effect, QObject* parent = nullptr);

protected:
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;

private:
    VariantEffectComponent* m_alphaAnimation;
    VariantEffectComponent* m_scaleAnimation;
};

/// Moves the element along its straight line or path, repeated and reversed as the effect says, within one run of
/// the base duration.
class MoveEffectComponent : public VariantEffectComponent
{
    Q_OBJECT

public:
    MoveEffectComponent(ElementItem* item, ztc::Effect* effect, QObject* parent = nullptr);
    ~MoveEffectComponent() override;

    /// Null when the effect has no targets or no path kind.
    VariantEffectComponent* pathAnimation() const { return m_pathAnimation.get(); }

protected:
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;

private:
    std::unique_ptr<VariantEffectComponent> m_pathAnimation;
};
