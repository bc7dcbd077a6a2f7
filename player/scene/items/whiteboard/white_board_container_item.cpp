/*
 * Turns a recorded drawing into child items and shows or hides them as the page's clock moves.
 * Once the board is loaded, its nodes become items, and each item enters one or two turns into a
 * list sorted by time. A new time then visits just the turns between the old time and itself, in
 * either direction, instead of going through all items.
 */
#include "player/scene/items/whiteboard/white_board_container_item.h"

#include "base/log_stream.h"
#include "model/elements/element_white_board.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/element.h"
#include "player/core/runtime/page.h"
#include "player/core/util.h"
#include "player/scene/items/whiteboard/white_board_items.h"

#include <algorithm>

namespace ztcp {

namespace {

constexpr QSize kDefaultBoardSize(960, 720);

} // namespace

// A node drawn at 100 and erased at 200 has turns at 100 and 201. Going from 50 to 150 crosses the
// first and shows it; jumping back from 300 to 150 crosses the second and shows it again.
void WhiteBoardContainerItem::setCurrentTime(qint64 ms)
{
    const auto firstTurnAfter = [this](qint64 time) {
        return std::partition_point(m_turns.begin(), m_turns.end(),
                                    [time](const Turn& turn) { return turn.time <= time; });
    };
    // Only the nodes with a turn between the last time and this one can have changed.
    const auto from = m_time ? firstTurnAfter(*m_time) : m_turns.begin();
    const auto to = firstTurnAfter(ms);
    // The bounds change places for a jump backwards. Visibility is worked out for the new time and
    // not read from the turn, so the order of the visits does not matter. On the first call, turns
    // still to come need no visit, as their items were made hidden.
    for (auto turn = std::min(from, to); turn != std::max(from, to); ++turn)
        turn->item->setVisible(turn->item->isShownAt(ms));
    m_time = ms;
}

void WhiteBoardContainerItem::updateItems(double ratio, double fontRatio, double canvasWidth)
{
    for (WhiteBoardBaseItem* child : m_children) {
        child->setRatio(ratio);
        child->setFontRatio(fontRatio);
        child->setCanvasWidth(canvasWidth);
        // This comes last, because the painted area depends on the ratios set above.
        child->updateRect();
    }
}

void WhiteBoardContainerItem::onResourceReady()
{
    // Both calls return at once if an earlier update has already done their work.
    initWhiteBoard();
    initChildItems();
}

void WhiteBoardContainerItem::onUpdateFromElement()
{
    const Page& page = *element()->page();
    // Qt must be told before boundingRect() starts to return another rectangle.
    prepareGeometryChange();
    m_boardRect = util::calcFirstImageRect(page);
    // Without a picture the board is centred on the page: on a page of 1280 by 800 its corner lies
    // at 160, 40.
    if (m_boardRect.isEmpty()) {
        const QPoint corner((page.width() - kDefaultBoardSize.width()) / 2,
                            (page.height() - kDefaultBoardSize.height()) / 2);
        m_boardRect = QRect(corner, kDefaultBoardSize);
    }
    initWhiteBoard();
    initChildItems();
}

ztc::ElementWhiteBoard& WhiteBoardContainerItem::board() const
{
    return *element()->value()->As<ztc::ElementWhiteBoard>();
}

void WhiteBoardContainerItem::initWhiteBoard()
{
    if (board().IsLoaded())
        return;
    const QString path = element()->courseware()->resourceAbsoluteFilePath(QString::fromStdString(board().GetResId()),
                                                                           QStringLiteral("json"));
    util::initWhiteBoardFromFile(board(), path, element()->page()->startTime());
}

void WhiteBoardContainerItem::initChildItems()
{
    // Items are made once. While there are none, each call tries again.
    if (!m_children.empty())
        return;

    for (auto& [drawTime, nodes] : board().GetNodes()) {
        for (ztc::WhiteData& node : nodes)
            addNode(node);
    }
    // The binary search in setCurrentTime() needs the turns in order of time.
    std::sort(m_turns.begin(), m_turns.end(), [](const Turn& a, const Turn& b) { return a.time < b.time; });
}

void WhiteBoardContainerItem::addNode(ztc::WhiteData& node)
{
    WhiteBoardBaseItem* item = m_factories.createItem(node, this);
    if (!item) {
        ztcb::logStream(ztcb::LogLevel::Warning).debug() << "can not find white board type: " << node.type;
        return;
    }
    // A drawing that arrives late catches up at once, since the clock may be standing still.
    item->setVisible(m_time && item->isShownAt(*m_time));
    m_children.push_back(item);
    m_turns.push_back({node.drawTime, item});
    // The node still shows at its erase time, so the turn is one later. An erase time of 0 means
    // that it stays, and it gets no second turn.
    if (node.eraseTime != 0)
        m_turns.push_back({qint64(node.eraseTime) + 1, item});
}

} // namespace ztcp
