/*
 * Checks that KeyHold reports one release for each real press of the key and tells a tap from a
 * hold, even where the keyboard's repeats arrive as unmarked pairs of release and press.
 * releasesOf() feeds a list of events to a fresh hold and collects its signals; the table of cases
 * gives the events and the expected reports.
 */
#include "editor/services/util/key_hold.h"
#include "tests/support/qt/event_loop.h"

#include <QKeyEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// One key event of a case. The time becomes the event's time stamp, and autoRepeat is the mark
// that Qt puts on repeats.
struct Key
{
    QEvent::Type type;
    ulong time;
    bool autoRepeat = false;
    int key = Qt::Key_Space;
};

constexpr auto kPress = QEvent::KeyPress;
constexpr auto kRelease = QEvent::KeyRelease;

// Feeds the keys to a hold of Space and waits for the releases it reports; -1 is a tap, 1 a hold, as they come.
QList<int> releasesOf(const QList<Key>& keys, QList<bool>* repeats = nullptr)
{
    KeyHold hold(Qt::Key_Space);
    QSignalSpy released(&hold, &KeyHold::released);
    // The events follow each other without the event loop running in between, so only their stamps
    // tell how far apart they are.
    for (const Key& key : keys) {
        QKeyEvent event(key.type, key.key, Qt::NoModifier, QString(), key.autoRepeat);
        event.setTimestamp(key.time);
        if (key.type == kPress) {
            const bool repeat = hold.press(event);
            if (repeats)
                repeats->append(repeat);
        } else {
            hold.release(event);
        }
    }
    // A release may turn out to be half of a repeat, so the last one is reported with a delay; the
    // spy is complete only once the hold has let go.
    EXPECT_TRUE(test_support::spinUntil([&] { return !hold.isHeld(); }));
    QList<int> result;
    for (const QList<QVariant>& arguments : released)
        result.append(arguments.first().toBool() ? 1 : -1);
    return result;
}

} // namespace

TEST(KeyHold, TellsATapFromAHoldHoweverQtMarksTheRepeats)
{
    // In the unmarked case the release and the press at 600 share a stamp, as do those at 640, so
    // only the release at 700 counts. Two taps lie 220 apart, from 180 to 400, and stay two.
    // Stamps of 0 are equal too, but must not be taken for a repeat.
    const struct
    {
        const char* what;
        QList<Key> keys;
        QList<int> releases;
    } cases[] = {
        {"a tap", {{kPress, 100}, {kRelease, 180}}, {-1}},
        {"two taps", {{kPress, 100}, {kRelease, 180}, {kPress, 400}, {kRelease, 480}}, {-1, -1}},
        {"held, the repeats marked",
         {{kPress, 100},
          {kRelease, 600, true},
          {kPress, 600, true},
          {kRelease, 640, true},
          {kPress, 640, true},
          {kRelease, 700}},
         {1}},
        {"held, the repeats unmarked",
         {{kPress, 100}, {kRelease, 600}, {kPress, 600}, {kRelease, 640}, {kPress, 640}, {kRelease, 700}},
         {1}},
        {"held, mixed",
         {{kPress, 100}, {kRelease, 600}, {kPress, 600}, {kRelease, 640, true}, {kPress, 640, true}, {kRelease, 700}},
         {1}},
        {"another key between", {{kPress, 100}, {kPress, 120, false, Qt::Key_A}, {kRelease, 180}}, {-1}},
        {"no time stamps", {{kPress, 0}, {kRelease, 0}, {kPress, 0}, {kRelease, 0}}, {-1, -1}},
        {"a release with no press", {{kRelease, 180}}, {}},
        {"first seen repeating", {{kPress, 600, true}, {kRelease, 700}}, {1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(releasesOf(c.keys), c.releases) << c.what;

    QList<bool> repeats;
    releasesOf({{kPress, 100},
                {kRelease, 600},
                {kPress, 600},
                {kRelease, 640, true},
                {kPress, 640, true},
                {kRelease, 700},
                {kPress, 900},
                {kRelease, 980}},
               &repeats);
    // press() returns whether the press is a repeat: those at 600 and 640 are, while the one at
    // 900 comes 200 after the release and starts anew.
    EXPECT_EQ(repeats, QList<bool>({false, true, true, false}));
}
