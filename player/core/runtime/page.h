#pragma once

#include "model/page.h"
#include "player/core/runtime/element_change.h"
#include "player/core/runtime/media_resource_manager.h"
#include "player/core/runtime/timer_list.h"
#include "player/core/runtime/widget_score.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QSet>

namespace ztcp {

class Courseware;
class DragDropExercise;
class Element;
class Layer;

/// A page of the model with its play state. Times are milliseconds on its story's timeline, and look-ups answer null
/// when they fail. Handlers of its signals must not delete it.
class Page : public QObject
{
    Q_OBJECT

public:
    enum class LoadStatus { Pending = 0, Loaded = 1 };

    Page(ztc::PagePtr value, Courseware* courseware);
    ~Page() override;

    const ztc::PagePtr& value() const { return m_value; }
    Courseware* courseware() const { return m_courseware; }
    int id() const { return m_value->GetId(); }
    QString title() const { return QString::fromStdString(m_value->GetName()); }

    // Time

    qint64 duration() const { return m_value->GetDuration(); }
    qint64 startTime() const { return m_value->GetStartTime(); }
    void setStartTime(qint64 time) { m_value->SetStartTime(time); }
    qint64 endTime() const { return m_value->GetEndTime(); }
    void setEndTime(qint64 time) { m_value->SetEndTime(time); }
    TimerList timerList() const { return TimerList(m_value->GetTimers()); }
    MediaResourceManager mediaResources() const { return MediaResourceManager(m_value->GetMediaResources()); }
    void addPlaceholderPrimaryMedia(qint64 duration) { mediaResources().addPlaceholderResource(duration); }

    // Look

    /// White unless the page names a colour.
    QColor backgroundColor() const;
    /// A file path; null without a picture.
    QString backgroundImage() const;
    /// These three are the courseware's.
    double aspectRatio() const;
    int width() const;
    int height() const;
    int contentWidth() const { return m_value->GetWidth(); }
    void setContentWidth(int width) { m_value->SetWidth(width); }
    int contentHeight() const { return m_value->GetHeight(); }
    void setContentHeight(int height) { m_value->SetHeight(height); }

    // Content

    const ztc::OwningList<Layer>& layers() const { return m_layers; }
    int layerCount() const { return m_layers.GetCount(); }
    Layer* layerAt(int index) const { return m_layers.GetAt(index); }
    Layer* baseLayer() const { return layerAt(0); }
    Layer* layerById(int id) const;
    /// Of the layers' own elements.
    int elementCount() const;
    Element* elementById(int id, bool withGroupChildren) const;
    QList<Element*> elementsWithGroupChildren() const;
    /// The first drag-and-drop exercise that has questions.
    DragDropExercise* exercise() const;
    DragDropExercise* exercise(int id) const;
    Element* whiteBoardElement() const;
    Element* summaryControlElement() const;
    /// Whether this is that page, or one of its dynamic panels shows it.
    bool containsPage(int id) const;
    /// Maps the laser track and the whiteboards from recorded to page coordinates, once.
    void resetPonits(double xScale, double yScale, double xOffset, double yOffset);

    // Resources; see ResourceManager.

    bool isResourceUsed(const QString& id) const;
    QSet<QString> usedResourceList() const;
    QString resourceAbsoluteFilePath(const QString& id) const;
    QString resourceAbsoluteUrl(const QString& id) const;
    QString resourceAbsoluteAddress(const QString& id) const;

    // What the page asks of playback

    bool isPipEnabled() const { return m_value->IsPipEnabled(); }
    bool isPrimaryVideoAlwaysFullScreen() const { return m_value->IsPrimaryFullscreen(); }
    bool isRecordLeavingStateEnabled() const { return m_value->IsRecordLeavingStateEnabled(); }
    bool hidePlayControls() const { return m_value->IsHidePlayControls(); }
    /// Whether it has a page number, which the pages of panels do not.
    bool isStroyPage() const { return m_value->GetNumber() > 0; }
    /// Whether it holds a web widget.
    bool containExerciseWidget() const;
    bool containsObsoleteExercise() const;
    bool containsSummaryControl() const { return summaryControlElement() != nullptr; }
    bool pauseOnDisplay() const;
    bool hidePipViewOnDisplay() const;
    bool canSkip() const;
    bool hasUncompletedExercies() const { return false; }

    // Play state

    LoadStatus loadStatus() const { return m_loadStatus; }
    void setLoadStatus(LoadStatus status) { m_loadStatus = status; }
    /// Whether its resources and its web widgets have loaded.
    bool isReady() const;
    bool currentProhibitSkip() const { return m_currentProhibitSkip; }
    void setCurrentProhibitSkip(bool prohibit);
    bool answered() const { return m_answered; }
    void setAnswered(bool answered) { m_answered = answered; }
    /// Whether the recorded values of its layers and elements are to be restored when it shows.
    bool leavingStateRecorded() const { return m_leavingStateRecorded; }
    void setLeavingStateRecorded(bool recorded) { m_leavingStateRecorded = recorded; }
    /// Returns the page to its designed state, to be studied afresh.
    void discard();

    WidgetScore widgetTotalScore() const;
    void updateWidgetScores();
    /// False also when one of its layers has no widget.
    bool haveAllExerciseWidgetsDone() const;

    void notifyElementChanged(Element* element, ElementChange change, void* trigger);

signals:
    /// `trigger` names the cause, so that it can ignore its own change; null when the page or element caused it.
    void elementChanged(ztcp::Element* element, ztcp::ElementChange change, void* trigger);
    void discarded();

private:
    Courseware* m_courseware;
    ztc::PagePtr m_value;
    ztc::OwningList<Layer> m_layers;
    mutable QColor m_backgroundColor;
    LoadStatus m_loadStatus = LoadStatus::Pending;
    bool m_currentProhibitSkip = false;
    bool m_answered = false;
    bool m_leavingStateRecorded = false;
};

} // namespace ztcp
