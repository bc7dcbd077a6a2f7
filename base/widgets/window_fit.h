#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <vector>

class QWidget;

namespace ztcb {

/// Keeps every top-level window of the application (and every pop-up that its owner places) whole inside the available
/// area of its screen, at any size it was given or saved with. As a window shows, its size and its minimum size are
/// bounded by the room there less its frame, and it is moved inside; once the window system has framed it, the same is
/// done again with the frame it really has. Where a window fits, its size and place stand as they are. Lives on the GUI
/// thread, as the application's filter.
class WindowFit : public QObject
{
public:
    /// Filters the application's events until it is deleted.
    explicit WindowFit(QObject* parent = nullptr);

    /// The geometry (without the frame) nearest to `geometry` whose frame, which adds `frame`, lies whole inside
    /// `available`: no larger than the room, moved no further than needed.
    static QRect fitted(const QRect& geometry, const QMargins& frame, const QRect& available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool fits(const QWidget& widget);
    static QMargins frameOf(const QWidget& window);
    static void fit(QWidget& window, const QMargins& frame, bool framed);
    void onFramed(QWindow& window);

    /// Shown windows that the window system has not yet framed.
    std::vector<QPointer<QWidget>> m_unframed;
};

} // namespace ztcb
