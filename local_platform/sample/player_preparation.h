#pragma once

namespace ztc {
class Courseware;
}

namespace platform {

/// Does to a copy of a courseware what the editor does before it publishes one, as far as the sample needs it: page
/// timers and knowledge points count on the story's time line, a page's triggers at the beginning and end of its time
/// line get those times, drag-and-drop exercises mark their inputs and targets, and every text has its player content.
/// The sample has no composite effects and no symbolic page ids, so nothing is done about those.
void prepareForPlayer(ztc::Courseware& courseware);

/// Does what packaging does to each story's narration, which the editor's document then holds as the player's does:
/// the pages' slices become the story's primary media, each plays its own file, and that file is listed among the
/// primary resources with the narration's address, and the story keeps the sign of those slices.
void packageNarration(ztc::Courseware& courseware);

/// The form of a text's rich HTML that the player shows: the body as one outer block with a margin of 8 px, and no
/// margins, block indents or effect marks inside.
std::string playerHtml(const std::string& editorHtml);

} // namespace platform
