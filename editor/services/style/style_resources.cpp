/*
 * Hands out the pictures and the cursor as copies of objects that live until the program ends.
 * Nearly all functions here just name a resource path and pass it to cached(), some through
 * effectPicture(), which adds the effects' folder. cached() loads a path at its first request and
 * answers later ones from its table. The resources must therefore be registered before the first
 * request for them. The shadow functions are generated by a macro, once for each family.
 */
#include "editor/services/style/style_resources.h"

#include <QHash>
#include <QMutex>

namespace style_resources {

namespace {

// Width and height of the move cursor; half of it is the hot spot.
constexpr int kCursorSize = 24;

// The lock is held during loading too, so two threads that ask for the same new path load it once.
// A failed load is stored like any other, and entries are not dropped. The result is copied before
// the lock is released; QPixmap shares its data until one copy is painted on, so a caller that
// changes its copy leaves the stored one as it was.
QPixmap cached(const QString& path)
{
    static QMutex mutex;
    static QHash<QString, QPixmap> pixmaps;
    const QMutexLocker lock(&mutex);
    auto found = pixmaps.find(path);
    if (found == pixmaps.end())
        found = pixmaps.insert(path, QPixmap(path));
    return *found;
}

// `name` is the bare file name with its suffix; the joined path is also the key in the table of
// cached().
QPixmap effectPicture(const char* name)
{
    return cached(QStringLiteral(":/images/graphicseffect/") + name);
}

} // namespace

QCursor cursors::moveCursor()
{
    // Built at the first call rather than at program start, because a QPixmap needs the
    // application object to exist. It bypasses cached(), as what is worth keeping is the finished
    // cursor. Ignoring the aspect ratio makes the picture exactly 24 x 24 whatever its source, so
    // that 12, 12 is its middle.
    static const QCursor cursor(
        QPixmap(":/cursor/move.png").scaled(kCursorSize, kCursorSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
        kCursorSize / 2, kCursorSize / 2);
    return cursor;
}

QPixmap dynamic_panel::closeIcon()
{
    return cached(":/ztcp/style/images/player/dp/close.png");
}
// This picture lies in another resource folder than the other three of the panel, so moving that
// folder does not move this one.
QPixmap dynamic_panel::closeHoverIcon()
{
    return cached(":/images/ppt/dp/close_editing.png");
}
QPixmap dynamic_panel::moveIcon()
{
    return cached(":/ztcp/style/images/player/dp/move.png");
}
QPixmap dynamic_panel::moveHoverIcon()
{
    return cached(":/ztcp/style/images/player/dp/move_hover.png");
}

QPixmap guideline::leftArrow()
{
    return cached(":/images/ppt/guideline_left_arrow.png");
}
QPixmap guideline::rightArrow()
{
    return cached(":/images/ppt/guideline_right_arrow.png");
}
QPixmap guideline::topArrow()
{
    return cached(":/images/ppt/guideline_top_arrow.png");
}
QPixmap guideline::bottomArrow()
{
    return cached(":/images/ppt/guideline_bottom_arrow.png");
}

// A single picture for the whole border, from the same folder as the shadow families, which have
// eight each.
QPixmap border_effect::border()
{
    return effectPicture("border_shadow.png");
}
QPixmap effect_list::triggerIcon()
{
    return cached(":/images/property/trigger_img.png");
}

// Defines the eight functions that the header declares with its own one-parameter macro of this
// name, which it undefines at its end. The file names run clockwise from the left edge: left, top
// left, top, top right, right, bottom right, bottom, bottom left. All are plain strings, so two in
// the wrong order still compile and merely show the wrong picture. A new family needs a line in
// the header too, or its namespace is unknown here.
#define VELBOR_SHADOW_FAMILY(family, l, tl, t, tr, r, rb, b, lb)                                                       \
    QPixmap family::left()                                                                                             \
    {                                                                                                                  \
        return effectPicture(l);                                                                                       \
    }                                                                                                                  \
    QPixmap family::topLeft()                                                                                          \
    {                                                                                                                  \
        return effectPicture(tl);                                                                                      \
    }                                                                                                                  \
    QPixmap family::top()                                                                                              \
    {                                                                                                                  \
        return effectPicture(t);                                                                                       \
    }                                                                                                                  \
    QPixmap family::topRight()                                                                                         \
    {                                                                                                                  \
        return effectPicture(tr);                                                                                      \
    }                                                                                                                  \
    QPixmap family::right()                                                                                            \
    {                                                                                                                  \
        return effectPicture(r);                                                                                       \
    }                                                                                                                  \
    QPixmap family::rightBottom()                                                                                      \
    {                                                                                                                  \
        return effectPicture(rb);                                                                                      \
    }                                                                                                                  \
    QPixmap family::bottom()                                                                                           \
    {                                                                                                                  \
        return effectPicture(b);                                                                                       \
    }                                                                                                                  \
    QPixmap family::leftBottom()                                                                                       \
    {                                                                                                                  \
        return effectPicture(lb);                                                                                      \
    }

// The files name their corners differently from one family to the next: rightBottom() is
// "bg_shadow_rightdown.png" here but "bg_shadow_vert_bottom_right.png" for the black shadow. The
// first traces to ":/images/graphicseffect/bg_shadow_rightdown.png".
VELBOR_SHADOW_FAMILY(flip_effect, "bg_shadow_left.png", "bg_shadow_leftup.png", "bg_shadow_up.png",
                     "bg_shadow_rightup.png", "bg_shadow_right.png", "bg_shadow_rightdown.png", "bg_shadow_down.png",
                     "bg_shadow_leftdown.png")
VELBOR_SHADOW_FAMILY(black_shadow_effect, "bg_shadow_vert_left.png", "bg_shadow_vert_top_left.png",
                     "bg_shadow_vert_top.png", "bg_shadow_vert_top_right.png", "bg_shadow_vert_right.png",
                     "bg_shadow_vert_bottom_right.png", "bg_shadow_vert_bottom.png", "bg_shadow_vert_bottom_left.png")
VELBOR_SHADOW_FAMILY(white_shadow_effect, "bg_shadow_borders_left.png", "bg_shadow_borders_leftup.png",
                     "bg_shadow_borders_up.png", "bg_shadow_borders_rightup.png", "bg_shadow_borders_right.png",
                     "bg_shadow_borders_rightdown.png", "bg_shadow_borders_down.png", "bg_shadow_borders_leftdown.png")

#undef VELBOR_SHADOW_FAMILY

} // namespace style_resources
