#pragma once

#include <vector>

namespace ztc {
class ElementFactoryManager;
class PageManager;
} // namespace ztc

namespace ztcparser {

enum class Dialect {
    Editor, ///< What the editor saves: everything needed to go on editing.
    Player, ///< What the editor publishes: only what is needed to play.
};

// The results of reading a whole document.
constexpr int kParseOk = 0;
constexpr int kParseFailed = -1;

/// What the readers of pages, layers and elements hand down to each other.
struct ReadContext
{
    Dialect dialect;
    ztc::ElementFactoryManager& factories;
    ztc::PageManager& pages; ///< Where dynamic panels find their pages.
    /// Set while the pages are read as the list is parsed: a panel's page that is not registered yet is then, and its
    /// id added here, so that the page is read into when the list comes to it.
    std::vector<int>* pagesAhead = nullptr;
};

} // namespace ztcparser
