#pragma once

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
} // namespace ztc

/// Layers as the clipboard and the layer list need them.
namespace layer_util {

/// A "slideLayer" element that tells where the layer came from and whether it was cut.
QString toXml(const Layer& layer, bool cut);
bool initFormXml(ztc::Layer& layer, const QString& xml, ztc::ElementFactoryManager& factories, ztc::PageManager& pages,
                 int width, int height);

/// The first colour of the palette that no layer of the page has, or the first of all.
QString getNewColor(const Page* page);

/// Adds each element of the layer and each direct child of one that `filter` accepts; an empty filter accepts all.
void enumElements(const ztc::Layer& layer, QSet<ztc::Element*>& out,
                  const std::function<bool(const ztc::Element&)>& filter);

} // namespace layer_util
