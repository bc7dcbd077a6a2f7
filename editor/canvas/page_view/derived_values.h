#pragma once

#include <functional>

class Courseware;
class Page;

/// What a save stores derived from what a page shows: the pictures of drawings, tables and pictures rendered with a
/// shadow or a flip, the letters of each line of texts, the lengths and covers of media, the pictures of the states of
/// dynamic panels that have none. The canvas's items write them for the pages that they show as the save begins; a
/// page is shown and left without them, so that an undo after it gives back what was stored.
namespace derived_values {

/// Whether the page's thumbnail pictures it as it is (ThumbnailKeeper::picturesNow()).
using PicturedCheck = std::function<bool(Page&)>;

/// What no item writes: the pictures of the page's panel states that have none, when the page changed since it was
/// stored. The shown page's items have written the rest.
void storePanelPictures(Page& page);

/// Has every page but `shown` that changed since it was stored, or that lacks a value that the player reads
/// (`derived_kinds`), written as its items write it: off the screen, with the items built for it alone and taken down
/// again. With `pictured`, a page so built whose thumbnail does not picture it then gets one taken of it there, which
/// the save stores with it; a page whose items still ready what they show (a web widget its page, a video its first
/// picture) is left to the thumbnail pass.
void storeForPagesNotShown(Courseware& courseware, const Page* shown, const PicturedCheck& pictured = {});

} // namespace derived_values
