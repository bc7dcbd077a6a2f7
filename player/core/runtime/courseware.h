#pragma once

#include "player/core/runtime/widget_score.h"
#include "player/export.h"

#include <QObject>

#include <memory>

namespace ztc {
class Courseware;
class KnowledgePointList;
class LaserManager;
class PageManager;
struct Resource;
class Story;
class VariableManager;
} // namespace ztc

namespace ztcb {
struct CoursewareInfo;
}

namespace ztcp {

class Element;
class LearningRecords;
class Page;
class PageManager;
class ResourceManager;
class Story;

/// The document that is being played: it owns the model, and the stories, pages, layers and elements that keep what
/// changes while a learner plays. Whoever holds one of those lets go of it on `modelAboutToBeReset`.
///
/// Look-ups answer null or -1 when they fail. Times are milliseconds.
class RAVINTA_EXPORT Courseware : public QObject
{
    Q_OBJECT

public:
    enum class AspectRatioMode {
        Classic = 0, ///< 985 x 625
        Wide = 1,    ///< 1280 x 720
    };

    /// The records keep the widget scores, and must outlive the courseware.
    explicit Courseware(LearningRecords* records, QObject* parent = nullptr);
    ~Courseware() override;

    // Loading

    /// Replaces the document by one in the player's XML. False, with no document, when the text does not parse.
    /// The laser track stays, because it is read before the document.
    bool loadFromXml(const QString& xml);
    /// Makes the run-time objects for a model that has none yet.
    void initFromValue();
    /// Drops the document; `reset` announces that, and does nothing without stories.
    void clear();
    void reset();
    /// Returns every story's pages to their designed state.
    void discard();

    // Description

    QString id() const;
    void setId(const QString& id);
    QString name() const;
    void setName(const QString& name);
    QString description() const;
    void setDescription(const QString& description);
    ztcb::CoursewareInfo info() const;
    /// Keeps the id.
    void setInfo(const ztcb::CoursewareInfo& info);
    void setType(int type);
    QString versionName() const;
    int versionCode() const;
    int width() const;
    int height() const;
    double aspectRatio() const;
    /// A change of mode also sets the design size.
    void setAspectRatioMode(AspectRatioMode mode);
    qint64 duration() const;

    // The model

    ztc::Courseware* value() const;
    ztc::VariableManager* variableManager() const;
    ztc::PageManager* pageManager() const;
    ztc::LaserManager* laserManager() const;
    ztc::KnowledgePointList* knowledgePointList() const;
    /// Answers the previous value, or a null string when there is no such variable.
    QString setVariableValue(int id, const QString& value);

    // Stories and pages

    int storyCount() const;
    Story* storyAt(int index) const;
    Story* storyById(int id) const;
    Story* storyByPage(const Page* page) const;
    int storyIndexById(int id) const;
    int storyIndexOf(const Story* story) const;
    /// Appends a story of one empty page, for playing a bare medium.
    Story* newStory(qint64 duration, bool fullScreen);
    Story* addStoryFromValue(ztc::Story* story);
    /// Every page, those of dynamic panels included.
    const PageManager& pages() const;
    Page* pageById(int id) const;
    Element* elementById(int pageId, int elementId, bool withGroupChildren) const;

    // Resources; see ResourceManager. The primary ones are the stories' media.

    ResourceManager* resourceManager() const;
    ResourceManager* primaryResourceManager() const;
    QString resourceRootDir() const;
    void setResourceRootDir(const QString& dir);
    QString resourceTempDir() const;
    void setResourceTempDir(const QString& dir);
    void setResourceRootUrl(const QString& url);
    ztc::Resource* resource(const QString& id) const;
    ztc::Resource* primaryResource(const QString& id) const;
    QString resourceAbsoluteFilePath(const QString& id) const;
    QString resourceAbsoluteFilePath(const QString& id, const QString& extension) const;
    QString resourceAbsoluteUrl(const QString& id) const;
    QString resourceAbsoluteAddress(const QString& id) const;
    /// Lists the summary control's "unfinished" picture, and puts its file into the root folder.
    void appendUnfinishedPicRes();
    /// Gives the story media of that generated id an address or playlist, and its key. Without an id, they become one
    /// video over the whole first story.
    void setPrimaryResourceContent(const QString& resourceId, const QString& url, const QByteArray& content);
    void addPlaceholderPrimaryMedia();

    // The laser pointer

    /// Forgets the track and its resource id, as every load must before it reads another.
    void clearLaserData();
    void setLaserResId(const QString& id);
    /// Reads the track from the file of that resource.
    void initLaserDatas();
    /// Appends the file's nodes to the track. False when it cannot be read.
    bool parserLaserData(const QString& path);
    /// Maps the track of one page from recorded to page coordinates, once.
    void resetPonits(int pageId, double xScale, double yScale, double xOffset, double yOffset);

    // Web-widget exercises

    LearningRecords* learningRecords() const;
    bool hasArrivedSummaryPage() const;
    bool containsExerciseWidget() const;
    bool haveAllExerciseWidgetsDone() const;
    /// The key under which the learning records store a widget's score.
    static quint64 widgetScoreKey(int pageId, int elementId);
    /// All zero when none is stored.
    WidgetScore widgetScore(int pageId, int layerId, int elementId) const;
    void setWidgetScore(int pageId, int elementId, const WidgetScore& score);
    /// Marks the widgets done whose stored scores say so.
    void updateWidgetScores();
    WidgetScore widgetTotalScore() const;
    /// Fractions of the total count; 0 without answers.
    double widgetCorrectRate() const;
    double widgetFirstCorrectRate() const;

    void notifyPropertyChanged();

signals:
    void modelAboutToBeReset();
    void modelReset();
    void variableValueChanged(int id);
    void propertyChanged();
    /// A page no longer prohibits skipping, so more knowledge points may be within reach.
    void updateKnowledgePointsState();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace ztcp
