#pragma once

#include <QString>

/// The address with which the editor starts the player program on a courseware.
namespace player_start_url {

/// Every value is percent-encoded, so that no value can add or cut a parameter; the player decodes them.
/// `environment` is the index of the service environment.
QString build(const QString& coursewareId, const QString& tenantId, const QString& userSign, int environment,
              const QString& userName, const QString& userId);

/// Built from the user settings and the environment in use.
QString forCourseware(const QString& coursewareId);

} // namespace player_start_url
