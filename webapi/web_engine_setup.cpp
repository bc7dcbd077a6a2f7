#include "webapi/web_engine_setup.h"

#include "base/widgets/gl_on_demand.h"

#include <QWebEngineProfile>

#include <optional>

namespace ztcb::web_engine_setup {

namespace {

std::optional<Setup>& configured()
{
    static std::optional<Setup> setup;
    return setup;
}

} // namespace

void configure(const Setup& setup)
{
    configured() = setup;
}

QWebEngineProfile* defaultProfile()
{
    static QWebEngineProfile* const profile = [] {
        // The engine composes its pages with the shared context that it finds as it starts.
        gl_on_demand::prepare();
        QWebEngineProfile* made = QWebEngineProfile::defaultProfile();
        if (const std::optional<Setup>& setup = configured()) {
            made->setCachePath(setup->cachePath);
            made->setPersistentStoragePath(setup->storagePath);
            made->settings()->setUnknownUrlSchemePolicy(setup->unknownSchemes);
        }
        return made;
    }();
    return profile;
}

} // namespace ztcb::web_engine_setup
