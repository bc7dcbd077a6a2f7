#pragma once

#include "model/story.h"
#include "player/core/runtime/resource.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace ztcp {

class Courseware;
class Page;
class PageManager;

/// Pages that play in order on one timeline, under the story's primary media. Times are milliseconds on that
/// timeline. Look-ups answer null, -1 or an empty resource when they fail; those of pages do not walk the story.
class Story
{
public:
    Story(PageManager* pageManager, Courseware* courseware, ztc::Story* value);

    ztc::Story* value() const { return m_value; }
    Courseware* courseware() const { return m_courseware; }
    int id() const { return m_value->GetId(); }
    QString title() const { return QString::fromStdString(m_value->GetTitle()); }
    bool isStart() const { return m_value->IsStart(); }
    int index() const;
    /// Adds up all pages at every call.
    qint64 duration() const;

    int pageCount() const { return m_pages.size(); }
    Page* pageAt(int index) const { return m_pages.value(index); }
    Page* pageById(int id) const { return pageAt(pageIndexById(id)); }
    int pageIndexById(int id) const { return m_indexById.value(id, -1); }
    int pageIndexOf(const Page* page) const;
    /// The last page also has the times after its end.
    int pageIndexAt(qint64 time) const;
    qint64 pageStartTime(int index) const;

    /// Empties the model story too.
    void clear();
    /// Returns the pages to their designed state.
    void discard();
    void resetProhibitSkipPage(int pageId);

    bool containExerciseWidget() const;
    /// False without widgets. Only the pages that prohibit skipping are asked.
    bool haveAllExerciseWidgetsDone() const;

    bool hasPrimaryMedia() const { return primaryMediaCount() > 0; }
    int primaryMediaCount() const { return m_value->GetPrimaryMedias().GetCount(); }
    ztc::MediaResource* primaryMediaAt(int index) const { return m_value->GetPrimaryMedias().GetAt(index); }
    /// The resource that a slice was cut from, and the generated one that is played.
    Resource primaryMediaRefResource(int index) const;
    Resource primaryMediaResource(int index) const;
    QString primaryMediaAbsoluteFilePath(int index) const;
    /// Fills every slice of that generated id; false when there is none.
    bool setPrimaryMediaContent(const QString& genResId, const QString& mediaText, const QString& coursewareId,
                                const QByteArray& content);
    void addPrimaryMedia(const QString& genResId, const QString& resId, const QString& url, const QString& mediaText,
                         const QString& extension, qint64 start, qint64 end);
    /// A story without media gets silence, which retimes each page to one millisecond.
    void addPlaceholderPrimaryMedia();

    /// How the primary video shows at `time`; `index` receives the position of the node that decided, or -1.
    ztc::ControllerNode controllerNode(qint64 time, int& index) const;
    void addControllerNode(qint64 start, qint64 end, bool visible, bool fullScreen);

    QString resourceAbsoluteFilePath(const QString& id) const;

private:
    Resource primaryResource(int index, std::string ztc::MediaResource::*id) const;
    void checkPageOrder();

    Courseware* m_courseware;
    ztc::Story* m_value;
    QVector<Page*> m_pages;
    QHash<int, int> m_indexById;
    bool m_pagesInOrder = false;
};

} // namespace ztcp
