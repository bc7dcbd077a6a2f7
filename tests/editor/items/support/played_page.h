#pragma once

#include "tests/support/qt/learners_resolution.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace ztcp {
class PageView;
class Player;
} // namespace ztcp

namespace items_test {

class SceneFixture;

/// The fixture's page as the player shows it: the document saved as packaging saves it, opened with its resources in
/// a real player, in a window of the page's size, on the silent output, laid out as Ravinta lays it out on this
/// screen. The player library is initialised for the object's life.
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
    std::optional<test_support::LearnersResolution> m_resolution;
    QWidget m_window;
    std::unique_ptr<ztcp::Player> m_player;
};

} // namespace items_test
