#pragma once

#include <QFrame>

namespace ztcp {

/// The base of the panels that float over the player, by which the style sheet knows them.
class FloatWidget : public QFrame
{
    Q_OBJECT

public:
    using QFrame::QFrame;
};

} // namespace ztcp
