#pragma once

#include "player/scene/event.h"

#include <QFrame>
#include <QScriptValue>

#include <memory>

namespace ztc {
struct Operand;
class Trigger;
} // namespace ztc

namespace ztcm {
class MediaPlayer;
class MediaVideoSurface;
struct VideoFrame;
} // namespace ztcm

namespace ztcp {

class CoursewarePlayer;
class DragDropExerciseComponent;
class EffectComponentManager;
class ElementItem;
class ElementItemFactoryManager;
class Layer;
class Page;
class PageGraphicsScene;
class PageGraphicsView;
class PageLoader;
class PageOverlays;
class Player;
class PrimaryVideoLayout;
class ScriptInterpreter;
class Transport;
class TriggerComponentManager;

/// Shows one page at a time and drives what happens on it: its scene, effects, triggers and exercise, which in turn act
/// on the page through this class. Times are milliseconds from the start of the page. Whatever needs a page or an
/// element does nothing without it.
class PageView : public QFrame
{
    Q_OBJECT

public:
    PageView(PageLoader* loader, Player* player, CoursewarePlayer* coursewarePlayer, Transport* transport,
             ScriptInterpreter* interpreter, ElementItemFactoryManager* factories, QFrame* parent);
    ~PageView() override;

    Player* player() const { return m_player; }
    CoursewarePlayer* coursewarePlayer() const { return m_coursewarePlayer; }
    PageGraphicsScene* scene() const { return m_scene.get(); }
    PageGraphicsView* graphicsView() const { return m_graphicsView; }
    /// Where the story's primary video is to be sent.
    ztcm::MediaVideoSurface* videoSurface() const { return m_videoSurface; }

    Page* page() const { return m_page; }
    /// Leaves the page that shows and enters the other; null shows nothing.
    void setPage(Page* page);
    void refresh();
    /// Records the learner's state in the page, if it is a page that keeps it.
    void saveRecords();

    // The clock

    void tick(qint64 time);
    /// The first position that a page gets counts as a tick.
    void seek(qint64 time);
    /// These three concern the effects alone.
    void pause();
    void resume();
    void stop();

    // Navigation. `ignoreLimit` overrides the pages' rules against skipping.

    void gotoStory(int storyId, int pageId, bool ignoreLimit);
    void nextPage(bool ignoreLimit);
    void restudy();
    /// Returns the pages to their designed state, and goes to the start of the first.
    void restudyPages(const QList<int>& pageIds);

    // Effects; see EffectComponentManager.

    void performEffect(int pageId, int elementId, int effectId);
    void restoreEffect(int pageId, int elementId, int effectId);
    void gotoEndEffect(int pageId, int elementId, int effectId);
    void interruptElementTextEffect(int pageId, int elementId);

    // Elements, layers and media

    /// On the page that shows, the children of groups included.
    ElementItem* elementItemById(int elementId) const;
    double maxElementItemZValue(Layer* layer) const;
    void playElement(int pageId, int elementId);
    void pauseElement(int pageId, int elementId);
    bool isElementPlaying(int pageId, int elementId) const;
    void changeElementState(int elementId, const QString& stateName);
    void setLayerVisible(int layerId, bool visible, bool exclusive);
    void setAllLayersVisible(bool visible);

    /// The page has one sound player, so each of these two ends the sound before it.
    void playMediaResource(const QString& resourceId);
    void playMedia(const QString& url);
    void stopMedia();
    void playPrimaryMedia();
    void pausePrimaryMedia();
    bool isPlayingPrimaryMedia() const;

    // Script. The assignments answer the previous value, or an invalid one when nothing can be assigned.

    /// Only the "text" of texts and input boxes can be. An input box keeps just the first number in it.
    QScriptValue setElementProperty(int elementId, const QString& name, const ztc::Operand& value);
    QScriptValue setVariableValue(int variableId, const ztc::Operand& value);
    void executeMatchedCases(const ztc::Trigger& trigger);

    // The primary video and its floating frame; see PrimaryVideoLayout.

    void setControlInfo(int controllerIndex, bool videoVisible, bool videoFullScreen);
    bool isFloatingWidgetEnabled() const;
    bool isFloatingWidgetVisible() const;
    void setFloatingWidgetVisible(bool visible);
    void setScale(double scale);
    /// A view that is not adaptive scrolls.
    void setAdaptive(bool adaptive);

    // What lies over the page; see PageOverlays.

    void setWatermark(const QString& imagePath);
    void setCopyrightWatermark(const QString& url);
    void showSafeWatermark();
    void setSafeWatermarkVisible(bool visible);
    void setExtensionLayer(QWidget* layer);

signals:
    /// Comes from the event loop, after the triggers have seen the event.
    void eventTriggered(const ztcp::Event& e);
    /// The rectangles are on the screen.
    void selectionChanged(const QString& text, const QRect& start, const QRect& end, const QRect& line_rect);
    void downloadResourceRequested(ztcp::Page* page, int element_id, const QString& res_id);
    void viewImageRequested(const QString& url);
    void resized(const QSize& new_size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void connectScene();
    /// False when one of the page's last triggers has already gone to another.
    bool leavePage();
    void enterPage();
    void showNothing();
    void init();
    void rewindTo(qint64 time);
    void restoreRecords();
    void setPrimaryVideoFrame(const ztcm::VideoFrame& frame);
    void onSceneSelectionChanged(const QString& text, const QRectF& start, const QRectF& end, const QRectF& line);
    void onEventTriggered(const Event& event);
    void onElementResourceDownloaded(int pageId, int elementId);
    void onDiscarded();

    Player* const m_player;
    CoursewarePlayer* const m_coursewarePlayer;
    ScriptInterpreter* const m_interpreter;
    std::unique_ptr<PageGraphicsScene> m_scene;
    std::unique_ptr<DragDropExerciseComponent> m_dragDropExercise;
    std::unique_ptr<EffectComponentManager> m_effects;
    std::unique_ptr<TriggerComponentManager> m_triggers;
    PageGraphicsView* const m_graphicsView;
    ztcm::MediaVideoSurface* const m_videoSurface;
    std::unique_ptr<PageOverlays> m_overlays;
    std::unique_ptr<PrimaryVideoLayout> m_videoLayout;
    ztcm::MediaPlayer* m_mediaPlayer = nullptr;

    Page* m_page = nullptr;
    /// Counts the pages that were set, so that a step sees when one of its triggers has gone to another.
    quint64 m_visit = 0;
    bool m_leaving = false;
    qint64 m_lastPosition = -1;
    bool m_ticked = false;
};

} // namespace ztcp
