#pragma once

#include <QString>

class Courseware;

/// The story that a video courseware is made of: a page that plays the video full screen for its whole length, then a
/// page of five seconds with a summary. Built through the document layer, so open views follow; not undoable.
namespace video_courseware_content {

/// The closing page's length, in milliseconds.
constexpr qint64 kSummaryPageMs = 5000;

/// Registers `videoFile`, which lies in the courseware's resource folder under its content id, and appends the story.
/// False, with nothing added, when the file cannot become a resource.
bool append(Courseware& courseware, const QString& videoFile, qint64 durationMs);

} // namespace video_courseware_content
