#include "media/wake_signal.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

namespace ztcm {
namespace {

/// Owns its wake and is its receiver, as the video surface, the media player and the line player's controller are.
class Owner : public QObject
{
public:
    explicit Owner(int& woken)
        : m_woken(woken)
    {}

    WakeSignal wake{this, [this] { ++m_woken; }};

private:
    int& m_woken;
};

// A wake on its way when its owner goes is dropped with the receiver's events, so its handler never reads the owner.
TEST(WakeSignal, AWakeOnItsWayGoesWithTheReceiverThatOwnsIt)
{
    int woken = 0;
    auto owner = std::make_unique<Owner>(woken);
    owner->wake.ring();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(woken, 1);

    owner->wake.ring();
    owner.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(woken, 1);
}

// Whereas one whose receiver stays is delivered after the signal went: its handler must hold nothing of the sender.
TEST(WakeSignal, AWakeOnItsWayOutlivesItsSender)
{
    QObject receiver;
    int woken = 0;
    auto wake = std::make_unique<WakeSignal>(&receiver, [&] { ++woken; });
    wake->ring();
    wake.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(woken, 1);
}

} // namespace
} // namespace ztcm
