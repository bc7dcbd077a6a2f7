#pragma once

/// The resource ids of the summary control's pictures, which are the same in every courseware.
namespace ztcp::builtin_pictures {

inline constexpr char kLearned[] = "e241e43b51881a3e32df686d1605e1e4";
inline constexpr char kRestudyButton[] = "753dde0422a98925cdb65549a81e0793";
/// The only one that the player brings along; a courseware lists the others among its resources.
inline constexpr char kUnfinished[] = "bcc487902bb8c7c67f4361af1bde34e9";

} // namespace ztcp::builtin_pictures
