#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

class Layer;
class Page;

namespace ztc {
class Element;
class ElementFactoryManager;
class Layer;
class PageManager;
class TriggerList;
} // namespace ztc

/// Layers as the clipboard and the layer list need them.
namespace layer_util {

/// A "slideLayer" element that tells where the layer came from and whether it was cut.
QString toXml(const Layer& layer, bool cut);
bool initFormXml(ztc::Layer& layer, const QString& xml, ztc::ElementFactoryManager& factories, ztc::PageManager& pages,
                 int width, int height);

/// The first colour of the palette that no layer of the page has, or the first of all.
QString getNewColor(const Page* page);

// Pasted layers get fresh ids through maps from old to new ids; an entry whose new id is 0 changes nothing. Each
// walks the elements, the layer's triggers, the exercise's questions and the exercise's triggers.

/// Also the exercise's buttons, targets and correct inputs.
void mapNewElementId(ztc::Layer& layer, const QHash<int, int>& ids);
void mapNewElementId(ztc::TriggerList& triggers, const QHash<int, int>& ids);
void mapNewEffectId(ztc::Layer& layer, const QHash<int, int>& ids);
void mapNewEffectId(ztc::TriggerList& triggers, const QHash<int, int>& ids);
void mapNewStateId(ztc::Layer& layer, const QHash<int, int>& ids);
void mapNewVariableId(ztc::Layer& layer, const QHash<int, int>& ids, const QHash<QString, QString>& names);
/// The layer's own id, and the layers that actions of its elements and triggers name.
void mapNewLayerId(ztc::Layer& layer, const QHash<int, int>& ids);
/// Every trigger gets a new id, and the exercise's handlers follow.
void renewTriggerIds(ztc::Layer& layer);
/// Adds the variables that the layer's elements and triggers use.
void relatedVariables(const Layer& layer, QSet<int>& ids);

/// Adds each element of the layer and each direct child of one that `filter` accepts; an empty filter accepts all.
void enumElements(const ztc::Layer& layer, QSet<ztc::Element*>& out,
                  const std::function<bool(const ztc::Element&)>& filter);

} // namespace layer_util
