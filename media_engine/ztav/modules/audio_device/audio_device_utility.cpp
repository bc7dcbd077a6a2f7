/*
 * Supplies the Linux side of the device utility, which only traces, and two small helpers for
 * terminal input and text comparison.
 */
#include "media_engine/ztav/modules/audio_device/audio_device_utility.h"

#include <cstdio>

#include <strings.h>
#include <termios.h>
#include <unistd.h>

namespace ztav {

SystemAudioDeviceUtility::SystemAudioDeviceUtility(int32_t id)
    : m_trace(id)
{
    m_trace(ZtTraceLevel::Memory, "%s created", __func__);
}

SystemAudioDeviceUtility::~SystemAudioDeviceUtility()
{
    m_trace(ZtTraceLevel::Memory, "%s destroyed", __func__);
}

int32_t SystemAudioDeviceUtility::Init()
{
    m_trace(ZtTraceLevel::StateInfo, "  OS info: Linux");
    return 0;
}

void WaitForKey()
{
    termios saved{};
    const bool isTerminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    // When input comes from a pipe or a file there are no terminal settings to change, and the
    // character is simply read.
    if (isTerminal) {
        termios raw = saved;
        // Without ICANON a key arrives at once instead of after Enter.
        raw.c_lflag &= ~(ICANON | ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    if (std::getchar() == '\n')
        std::getchar();
    // The settings belong to the terminal, so they would stay changed after the return.
    if (isTerminal)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

bool PrefixesEqualIgnoringCase(const char* a, const char* b, size_t length)
{
    return strncasecmp(a, b, length) == 0;
}

} // namespace ztav
