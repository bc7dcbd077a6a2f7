#pragma once

namespace ztc::Constants {

/// Names no object. Operations that create one take it as "generate an id".
constexpr int kInvalidId = 0;

// Targets of a page-changing action that stand for a position instead of a page.
constexpr int kActionCurPageId = 8888;
constexpr int kActionNextPageId = 9999;
constexpr int kActionPrevPageId = -9999;

} // namespace ztc::Constants
