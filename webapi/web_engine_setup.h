#pragma once

#include <QString>
#include <QWebEngineSettings>

class QWebEngineProfile;

namespace ztcb::web_engine_setup {

/// What a program sets of the web engine as it starts. The engine itself, and the processes that it runs pages in,
/// start only when the first page is made (see defaultProfile).
struct Setup
{
    QString cachePath;
    QString storagePath;
    QWebEngineSettings::UnknownUrlSchemePolicy unknownSchemes =
        QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction;
};

/// Keeps the setup for the first page; call before it is made.
void configure(const Setup& setup);

/// The web engine's default profile, with what configure was given. Every web view, page and profile of the programs
/// is made after a call of this, so that the setup is in place before the first page loads. The profiles that web
/// widgets make of their own take none of it.
QWebEngineProfile* defaultProfile();

} // namespace ztcb::web_engine_setup
