#pragma once

class ContentItem;

/// Whether a shape or line content item paints now: always while it renders a snapshot; for a member of an element's
/// state only while that state, or none, is the element's current one; otherwise while it is visible.
bool contentNeedsPaint(const ContentItem& item, bool grabbing);
