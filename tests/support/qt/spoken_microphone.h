#pragma once

#include <QProcess>
#include <QString>

namespace test_support {

/// A real capture device that hears speech, for the tests that record a learner; the others run on a machine without
/// a microphone. It is a PulseAudio server of the test's own, in its scratch folder, whose default source is the
/// monitor of a null sink into which espeak-ng speaks. While it lives, PULSE_SERVER names it to this process and to
/// the programs it starts.
class SpokenMicrophone
{
public:
    SpokenMicrophone();
    ~SpokenMicrophone();
    SpokenMicrophone(const SpokenMicrophone&) = delete;
    SpokenMicrophone& operator=(const SpokenMicrophone&) = delete;

    /// Whether the server runs and offers the source.
    bool isReady() const { return m_ready; }
    /// Says the text into the device again and again, until another text or the end of the device.
    void speak(const QString& text);

private:
    void stopSpeaking();

    QProcess m_server;
    QProcess m_voice;
    QString m_address;
    bool m_ready = false;
};

} // namespace test_support
