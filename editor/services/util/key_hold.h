#pragma once

#include <QObject>
#include <QTimer>

class QKeyEvent;

/// Follows one key while it is held, and tells its auto-repeat from a real press and release. X11 repeats a held key
/// as a release and a press with one time stamp; Qt marks the pair as a repeat only when the press has already come in
/// as it reads the release, which it often has not. Here a press stamped with the time of the release just before it
/// repeats too, and a release ends the hold only when no such press follows it at once. On the GUI thread.
class KeyHold : public QObject
{
    Q_OBJECT

public:
    explicit KeyHold(int key, QObject* parent = nullptr);

    /// Takes a press of any key; true when it repeats this key.
    bool press(const QKeyEvent& event);
    /// Takes a release of any key; released() follows once this key is let go.
    void release(const QKeyEvent& event);

    bool isHeld() const { return m_held; }

signals:
    /// The key was let go; `repeated` when it was held until it repeated.
    void released(bool repeated);

private:
    void end();

    const int m_key;
    bool m_held = false;
    bool m_repeated = false;
    ulong m_releaseTime = 0;
    // Waits for the press that would make the last release a repeat's.
    QTimer m_pendingRelease;
};
