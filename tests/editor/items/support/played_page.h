#pragma once

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace ztcp {
class PageView;
class Player;
} // namespace ztcp

namespace items_test {

class SceneFixture;

/// The fixture's page as the player shows it: the document saved as packaging saves it, opened with its resources in
/// a real player, in a window of the page's size, on the silent output. The player library is initialised for the
/// object's life.
class PlayedPage
{
public:
    PlayedPage();
    ~PlayedPage();

    /// Saves the fixture's document and opens it; true once its first page is ready.
    testing::AssertionResult open(SceneFixture& fixture);

    ztcp::Player& player() const { return *m_player; }
    QWidget& window() { return m_window; }
    ztcp::PageView* pageView() const;

private:
    bool m_initialized = false;
    QWidget m_window;
    std::unique_ptr<ztcp::Player> m_player;
};

} // namespace items_test
