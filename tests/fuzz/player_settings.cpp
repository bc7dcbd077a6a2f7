// The player's settings, as a host hands them over in JSON: the speed, the knowledge guide and the service line. What
// reads stays in range, and what the settings write reads back as the same settings: written again, the text is the
// same.

#include "player/core/player_settings.h"
#include "tests/fuzz/support/check.h"
#include "tests/fuzz/support/target.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ztcp::PlayerSettings settings(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    FUZZ_CHECK(settings.speed() > 0.1 && settings.speed() < 2.00001, "a speed out of range was taken");
    FUZZ_CHECK(settings.serviceLineIndex() >= 0
                   && settings.serviceLineIndex() < ztcp::PlayerSettings::kServiceLineCount,
               "a service line out of range was taken");

    const QString written = settings.serialize();
    const ztcp::PlayerSettings reread(written);
    FUZZ_CHECK(reread.serialize() == written, "settings change when they are written again");
    FUZZ_CHECK(reread.speed() == settings.speed()
                   && reread.isKnowledgeGuideVisible() == settings.isKnowledgeGuideVisible()
                   && reread.serviceLineIndex() == settings.serviceLineIndex(),
               "written settings read back otherwise");
    return 0;
}
