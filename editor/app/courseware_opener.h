#pragma once

#include "editor/services/settings/open_courseware_args.h"

#include <functional>

class MainWindow;

/// Brings the courseware that a start URL, the recent list or a menu names into the main window. GUI thread.
namespace courseware_opener {

/// Once the courseware now open may be left (asked about and saved under its own tenant, sign and service), adopts
/// `args` as the current courseware and opens it. A cancelled question or a failed save changes nothing. A lesson that
/// another editor window of this user has open is shown there instead, once that window has answered; one whose window
/// does not answer in time is taken over, and the teacher told. `shownThere` runs when that window shows the lesson.
/// False only for an empty id. `window` may be null, and then only the settings change.
bool open(MainWindow* window, const OpenCoursewareArgs& args, std::function<void()> shownThere = {});

/// Applies the service addresses and credentials of the current courseware, and opens it 5 ms later.
void openLast(MainWindow* window);

/// For an editor that starts to open `args`, before it shows a window: whether another editor window of this user
/// has that lesson open and now shows it, so that this one need not start. Waits for that window's answer for a
/// moment, and says so in the log when it is shown.
bool shownElsewhere(const OpenCoursewareArgs& args);

} // namespace courseware_opener
