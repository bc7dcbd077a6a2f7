#pragma once

#include <QHash>

namespace ztc {
class Page;
}

namespace undo_cmds {

/// The z values of every element of some pages, members of groups and states too, by page and element id. A page
/// that is read back from XML has its z values renumbered, so elements that an earlier command then puts back would
/// land at another depth.
class ElementDepths
{
public:
    void record(const ztc::Page& page);
    /// Gives the elements of the page that were recorded their z values again.
    void restore(ztc::Page& page) const;

private:
    QHash<int, QHash<int, int>> m_depths; ///< Page id to element id to z value.
};

} // namespace undo_cmds
