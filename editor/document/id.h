#pragma once

/// The id of a story, page, layer, element, effect, state or trigger. 0 names none.
using Id = int;
