#pragma once

class Element;

/// Keeps a group's rectangle around its members, on the model's geometry alone. The player draws a member at its local
/// place inside the group's rectangle, both turned about their centres, so the local values must follow every change
/// of the members.
namespace group_geometry {

/// Fits the group around the page rectangles and rotations of its members, keeping its own rotation, and gives each
/// member the local place and rotation that leave it where it is on the page, and a group that keeps its ratio the
/// ratio of its new shape. Writes the models only and announces nothing; a group without members is left alone.
void fitGroup(Element& group);

} // namespace group_geometry
