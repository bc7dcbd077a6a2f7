#pragma once

#include <QString>

namespace ztc {
class Story;
}

namespace ztcb {

/// The digest of a story's narration as its pages cut it: the source and the period of every clip. Packaging keeps it
/// in the story once the primary media is made from those clips, and makes the media again when the two differ.
QString primaryMediaSign(const ztc::Story& story);

} // namespace ztcb
