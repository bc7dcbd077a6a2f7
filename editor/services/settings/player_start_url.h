#pragma once

#include <QString>

/// The address with which the editor starts the player program on a courseware.
namespace player_start_url {

/// Built from the user settings and the environment in use. Every value is percent-encoded, so that no value can add
/// or cut a parameter; the player decodes them.
QString forCourseware(const QString& coursewareId);

} // namespace player_start_url
