#pragma once

#include "player/scene/element_item.h"
#include "player/scene/items/whiteboard/white_board_factory_manager.h"

#include <optional>
#include <vector>

namespace ztc {
class ElementWhiteBoard;
}

namespace ztcp {

class WhiteBoardBaseItem;

/// Replays a recorded drawing over the page's first picture, with one child item for each of its nodes.
class WhiteBoardContainerItem : public ElementItem
{
public:
    static inline const QString kType = QStringLiteral("whiteboard");

    using ElementItem::ElementItem;

    /// Shows the nodes that are drawn and not yet erased at that time of the page.
    void setCurrentTime(qint64 ms);
    /// Fits the nodes to the board after their points have been mapped to it.
    void updateItems(double ratio, double fontRatio, double canvasWidth);

    void onResourceReady() override;
    QRectF boundingRect() const override { return m_boardRect; }

protected:
    void onUpdateFromElement() override;

private:
    /// A time from which a node shows, or no longer shows.
    struct Turn
    {
        qint64 time;
        WhiteBoardBaseItem* item;
    };

    ztc::ElementWhiteBoard& board() const;
    void initWhiteBoard();
    void initChildItems();
    void addNode(ztc::WhiteData& node);

    WhiteBoardFactoryManager m_factories;
    std::vector<WhiteBoardBaseItem*> m_children;
    std::vector<Turn> m_turns; ///< In the order of their times.
    std::optional<qint64> m_time;
    QRectF m_boardRect;
};

} // namespace ztcp
