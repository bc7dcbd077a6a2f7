#pragma once

#include "editor/items/scene/page_graphics_scene.h"

#include <QAbstractAnimation>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QVariantAnimation>

class Effect;
class ElementItem;
class Page;
class VariantEffectComponent;

namespace ztc {
class Effect;
}

/// Plays effect previews on the elements of a page scene's current layer, all together or one after the other, and
/// puts each element's item back as it was when its preview stops. It follows the page that the scene shows: the
/// page's preview requests start previews, and any change or removal of one of its effects stops them all first, so
/// that no preview outlives what it shows. Whoever shows grips connects previewStarted() and previewStopped().
///
/// The components are its children; effects and items are borrowed. GUI thread only.
class EffectPerformer : public QObject
{
    Q_OBJECT

public:
    explicit EffectPerformer(PageGraphicsScene* scene, QObject* parent = nullptr);
    ~EffectPerformer() override;

    /// With `stopFirst`, what runs stops first; `together` plays them at once, otherwise they are queued.
    void performEffects(const QList<Effect*>& effects, bool stopFirst, bool together);
    /// Builds and starts one preview; false when the effect has nothing to preview here.
    bool performEffect(Effect* effect);
    /// Stops every preview, restoring its element, and drops the queue.
    void stopAll();

    bool isIdle() const { return m_runningComponents.isEmpty() && m_pendingEffects.isEmpty(); }
    const QList<VariantEffectComponent*>& runningComponents() const { return m_runningComponents; }

    // Builders of the simple previews; each component is a child of the performer.
    VariantEffectComponent* fadeIn(ElementItem* item, ztc::Effect* effect);
    VariantEffectComponent* performTextEffect(ElementItem* item, ztc::Effect* effect);
    VariantEffectComponent* zoomIn(ElementItem* item, ztc::Effect* effect);
    VariantEffectComponent* wipeIn(ElementItem* item, ztc::Effect* effect);
    VariantEffectComponent* spark(ElementItem* item, ztc::Effect* effect);
    VariantEffectComponent* rotate(ElementItem* item, ztc::Effect* effect);
    VariantEffectComponent* move(ElementItem* item, ztc::Effect* effect);
    VariantEffectComponent* pop(ElementItem* item, ztc::Effect* effect);
    VariantEffectComponent* fadeOut(ElementItem* item, ztc::Effect* effect);
    VariantEffectComponent* zoomOut(ElementItem* item, ztc::Effect* effect);

signals:
    /// The item's preview has started: its grip should hide.
    void previewStarted(ElementItem* item);
    /// The item is back as it was.
    void previewStopped(ElementItem* item);

private:
    void bindPage();
    void unbindPage();
    VariantEffectComponent* makeComponent(ElementItem* item, Effect* effect);
    VariantEffectComponent* simpleComponent(ElementItem* item, ztc::Effect* effect, const QString& property,
                                            const QVariant& origin, const QVariantAnimation::KeyValues& keys,
                                            int loops);
    void onEffectStateChanged(VariantEffectComponent* component, QAbstractAnimation::State newState,
                              QAbstractAnimation::State oldState);
    void startNextPending();

    QPointer<PageGraphicsScene> m_scene;
    QPointer<const Page> m_page;
    QList<VariantEffectComponent*> m_runningComponents;
    QQueue<Effect*> m_pendingEffects;
};
