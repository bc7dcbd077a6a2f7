#pragma once

#include "model/page_manager.h"

#include <string>

/// One element, layer or page as a text of its own in the editor dialect, for the clipboard and for undo.
///
/// Reading keeps the ids of the fragment; whoever pastes next to the source gives new ones. A text that does not parse
/// changes nothing and answers false. `width` and `height` are the courseware's.
namespace ztcparser::util {

/// The fragment does not name the element's kind: keep the type name beside it.
std::string ConvertElementToXml(const std::string& coursewareId, int pageId, const ztc::Element& element, bool cut);
bool InitElementFromXml(ztc::Element& element, const std::string& text, ztc::ElementFactoryManager& factories,
                        ztc::PageManager& pages);

std::string ConvertLayerToXml(const std::string& coursewareId, int pageId, const ztc::Layer& layer, bool cut);
bool InitLayerFromXml(ztc::Layer& layer, const std::string& text, ztc::ElementFactoryManager& factories,
                      ztc::PageManager& pages, int width, int height);

std::string ConvertPageToXml(const ztc::Page& page);
/// The page itself gets a new id.
bool InitPageFromXml(const std::string& text, ztc::ElementFactoryManager& factories, ztc::PageManager& pages,
                     ztc::Page& page, int width, int height);

/// The courseware that an element or a layer came from; empty for any other text.
std::string GetCoursewareId(const std::string& text);

} // namespace ztcparser::util
