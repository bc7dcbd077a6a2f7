#pragma once

#include "editor/services/settings/open_courseware_args.h"

class MainWindow;

/// Brings the courseware that a start URL, the recent list or a menu names into the main window. GUI thread.
namespace courseware_opener {

/// Once the courseware now open may be left (asked about and saved under its own tenant, sign and service), adopts
/// `args` as the current courseware and opens it. A cancelled question or a failed save changes nothing. False only
/// for an empty id. `window` may be null, and then only the settings change.
bool open(MainWindow* window, const OpenCoursewareArgs& args);

/// Applies the service addresses and credentials of the current courseware, and opens it 5 ms later.
void openLast(MainWindow* window);

} // namespace courseware_opener
