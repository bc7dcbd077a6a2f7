#pragma once

#include <QCursor>
#include <QPixmap>

// The cursors and pictures that the canvas, the panels and the effects paint with. Each is loaded once, on first use,
// and shared; a missing picture stays null for the whole run. Any thread may ask; pixmaps are for the GUI thread.
namespace style_resources {

namespace cursors {
/// 24 x 24, with the hot spot in the middle.
QCursor moveCursor();
} // namespace cursors

namespace dynamic_panel {
QPixmap closeIcon();
QPixmap closeHoverIcon();
QPixmap moveIcon();
QPixmap moveHoverIcon();
} // namespace dynamic_panel

namespace guideline {
QPixmap leftArrow();
QPixmap rightArrow();
QPixmap topArrow();
QPixmap bottomArrow();
} // namespace guideline

namespace border_effect {
QPixmap border();
} // namespace border_effect

namespace effect_list {
QPixmap triggerIcon();
} // namespace effect_list

/// The edges and corners of the shadows drawn around elements, one family to each kind of shadow.
#define VELBOR_SHADOW_FAMILY(family)                                                                                   \
    namespace family {                                                                                                 \
    QPixmap left();                                                                                                    \
    QPixmap topLeft();                                                                                                 \
    QPixmap top();                                                                                                     \
    QPixmap topRight();                                                                                                \
    QPixmap right();                                                                                                   \
    QPixmap rightBottom();                                                                                             \
    QPixmap bottom();                                                                                                  \
    QPixmap leftBottom();                                                                                              \
    }

VELBOR_SHADOW_FAMILY(flip_effect)
VELBOR_SHADOW_FAMILY(black_shadow_effect)
VELBOR_SHADOW_FAMILY(white_shadow_effect)

#undef VELBOR_SHADOW_FAMILY

} // namespace style_resources
