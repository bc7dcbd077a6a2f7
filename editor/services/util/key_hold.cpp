#include "editor/services/util/key_hold.h"

#include <QKeyEvent>

namespace {

// The press of a repeat comes right behind its release; this is ample for the window system's reader to pass it on.
constexpr int kRepeatPressWaitMs = 30;

} // namespace

KeyHold::KeyHold(int key, QObject* parent)
    : QObject(parent)
    , m_key(key)
{
    m_pendingRelease.setSingleShot(true);
    m_pendingRelease.setInterval(kRepeatPressWaitMs);
    connect(&m_pendingRelease, &QTimer::timeout, this, &KeyHold::end);
}

bool KeyHold::press(const QKeyEvent& event)
{
    if (event.key() != m_key)
        return false;
    // A time of 0 is no time: events made in the program carry it.
    const bool repeats =
        event.isAutoRepeat()
        || (m_pendingRelease.isActive() && event.timestamp() != 0 && event.timestamp() == m_releaseTime);
    if (m_pendingRelease.isActive() && !repeats)
        end();
    m_pendingRelease.stop();
    if (repeats && m_held) {
        m_repeated = true;
        return true;
    }
    m_held = true;
    m_repeated = repeats;
    return repeats;
}

void KeyHold::release(const QKeyEvent& event)
{
    if (event.key() != m_key || event.isAutoRepeat() || !m_held)
        return;
    m_releaseTime = event.timestamp();
    m_pendingRelease.start();
}

void KeyHold::end()
{
    m_pendingRelease.stop();
    if (!m_held)
        return;
    m_held = false;
    const bool repeated = m_repeated;
    m_repeated = false;
    emit released(repeated);
}
