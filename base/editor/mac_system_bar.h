#pragma once

#include <QObject>
#include <QPointer>

class QSizeGrip;
class QWidget;

namespace ztcb {

class SystemBarView;

/// Takes the system's frame off a window and gives it back what it then lacks: flat window buttons over the right end
/// of its own title bar, where this system's windows have theirs, and a size grip.
///
/// The buttons appear when the window is first shown. They belong to the window and keep working after the bar is
/// gone, so a click on one of them may delete the bar.
class MacSystemBar : public QObject
{
    Q_OBJECT

public:
    /// The close button is always there.
    enum Button { MinimizeButton = 1, ZoomButton = 2, CloseButton = 4 };
    Q_DECLARE_FLAGS(Buttons, Button)

    /// `window` becomes the parent and must not be shown yet. The buttons end `left` before the window's right edge and
    /// are centred in the height of `titleBar`, or in `height` when that is null.
    MacSystemBar(QWidget* window, QWidget* titleBar, Buttons buttons, int left, int height, bool resizable);
    ~MacSystemBar() override;

    void setupView();
    void layoutButtons();
    void raiseView();
    /// Redraws the buttons when the window has come to a screen of another pixel ratio.
    void checkWindowDeviceRatio();
    /// Stops looking after the buttons, which stay where they are.
    void removeView();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QPointer<QWidget> m_titleBar;
    const Buttons m_buttons;
    const int m_left;
    const int m_height;
    const bool m_resizable;
    double m_devicePixelRatio = 1.0;
    QPointer<SystemBarView> m_view;
    QPointer<QSizeGrip> m_sizeGrip;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MacSystemBar::Buttons)

} // namespace ztcb
