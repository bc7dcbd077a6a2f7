#pragma once

namespace ztc {
class ElementFactoryManager;
class PageManager;
} // namespace ztc

namespace ztcparser {

enum class Dialect {
    Editor, ///< What the editor saves: everything needed to go on editing.
    Player, ///< What the editor publishes: only what is needed to play.
};

/// What the readers of pages, layers and elements hand down to each other.
struct ReadContext
{
    Dialect dialect;
    ztc::ElementFactoryManager& factories;
    ztc::PageManager& pages; ///< Where dynamic panels find their pages.
};

} // namespace ztcparser
