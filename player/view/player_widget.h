#pragma once

#include "player/export.h"

#include <QFrame>
#include <QPixmap>

#include <memory>

namespace ztcp {

class Player;

/// What a host embeds to show a courseware: the page, the control bar and the panels. See Player::view().
class RAVINTA_EXPORT PlayerWidget : public QFrame
{
    Q_OBJECT

public:
    enum Mode {
        CoursewareMode = 0,
        MediaMode = 1,     ///< A bare medium, or a courseware that is little more than its video.
        BareMediaMode = 2, ///< A medium without controls.
    };

    PlayerWidget(Player* player, QWidget* parent);
    ~PlayerWidget() override;

    /// The part of the widget that the control bar leaves free.
    QRect clientRect() const;

    void setMode(Mode mode);
    /// Called by the player, once its settings hold the language.
    void setCoursewareLang(const QString& lang);
    void setControlBarVisible(bool visible);
    void setEvaluateVisible(bool visible);
    /// Tells the widget that the host has put its window in or out of full screen.
    void setFullScreen(bool full);

    /// Whether the page is fitted to the widget, or shown at a fixed zoom.
    void setViewAdaptive(bool adaptive);
    /// A fixed zoom of at least 25 percent. A negative value fits the page.
    void setViewScale(int percent);
    /// A small picture in the page's top right corner; an empty path hides it.
    void setWatermark(const QString& imagePath);
    /// Lays a widget over the page.
    void setExtensionLayer(QWidget* layer);

    /// The page with its video and overlays, as it shows now.
    QPixmap grabVideo();
    void refresh();

signals:
    /// The page's zoom in percent, after every adjustment.
    void scaleChanged(int scale);
    /// The learner wants full screen on or off. Changing the window is up to the host.
    void fullScreenChanged(bool full_screen);
    void evaluateRequested();
    /// The player passes these on as Player::reportRequested.
    void reportRequested(const QString& event_id, const QString& event_json);
    void addNoteRequested(const QString& text);
    void downloadRequested();

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace ztcp
