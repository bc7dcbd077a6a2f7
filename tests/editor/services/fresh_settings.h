#pragma once

#include "editor/services/settings/global_settings.h"
#include "editor/services/settings/user_settings.h"

/// Puts the process-wide settings back to those of a first start, with every service at `platformUrl`.
inline void resetSettings(const QString& platformUrl = ztcb::Deployment::kDefaultPlatformUrl)
{
    *GlobalSettings::instance() = GlobalSettings(ztcb::Deployment::forPlatform(platformUrl));
    *UserSettings::instance() = UserSettings();
}
