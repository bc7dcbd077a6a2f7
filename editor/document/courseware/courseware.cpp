/*
 * Keeps the document's model and its wrappers in step, and tells views of changes by signals. Each
 * story of the model has one wrapper at the same index in m_stories, so inserting and removing
 * touch both lists in a fixed order. Changes below the courseware are reported through
 * changeModified(), which only leaves hints; isModified() looks up the real answer when asked.
 * Saving starts with beginToSave(), while setSaving() and markSaved() keep the count that undo
 * commands compare.
 */
#include "editor/document/courseware/courseware.h"

#include "editor/document/courseware/knowledge_point_manager.h"
#include "editor/document/courseware/story.h"
#include "editor/document/courseware/style_library.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "model/courseware.h"

#include <QScopedValueRollback>

namespace {

/// What the platform calls coursewares of each kind of primary media.
constexpr int kNoMediaType = 0;
constexpr int kAudioMediaType = 3;
constexpr int kVideoMediaType = 7;
/// A type that the platform gave and that the document never overrides.
constexpr int kFixedType = 101;

constexpr int kSnapshotExtent = 390;

struct AspectRatioFormat
{
    double ratio;
    QSize size;
};

// The ratio is width over height of the size beside it: 985 / 625 = 1.576 and 720 / 1280 = 0.5625.
// Change both together, for snapshots use the ratio and the model gets the size.
AspectRatioFormat formatOf(AspectRatioMode mode)
{
    switch (mode) {
    case AspectRatioMode::Classic:
        return {1.576, {985, 625}};
    case AspectRatioMode::Portrait:
        return {0.5625, {720, 1280}};
    case AspectRatioMode::Wide:
        break;
    }
    return {16.0 / 9, {1280, 720}};
}

} // namespace

Courseware::Courseware(QObject* parent)
    : QObject(parent)
    , m_model(std::make_unique<ztc::Courseware>(PageManager::elementFactoryManager()))
{
    // The managers are built on parts of the model, which therefore has to exist before them and
    // outlive them.
    m_pageManager = std::make_unique<PageManager>(this);
    m_mediaResourceManager = new MediaResourceManager(m_model->GetMediaResources(), this);
    m_resourceManager = std::make_unique<ResourceManager>(m_model->GetResources());
    m_styleLibrary = new StyleLibrary(m_model->GetStyleLibrary(), this);
    m_knowledgePointManager = new KnowledgePointManager(m_model->GetKnowledgePoints(), this);
    m_selectionModel = new CoursewareSelectionModel(this, this);
    m_aspectRatioMode = AspectRatioMode::Classic; // So that the next line writes the page size.
    setAspectRatioMode(AspectRatioMode::Wide);
}

Courseware::~Courseware()
{
    // Deleted by hand, the model last, because ~QObject() deletes children only after the members,
    // m_model among them, are gone. A child deleted here leaves its parent's list and is not
    // deleted twice.
    qDeleteAll(m_stories);
    m_stories.clear();
    delete m_knowledgePointManager;
    delete m_styleLibrary;
    m_resourceManager.reset();
    delete m_mediaResourceManager;
    m_pageManager.reset();
    m_model.reset();
}

// What the platform knows

QString Courseware::id() const
{
    return fromLatin1(m_model->GetId());
}

void Courseware::setId(const QString& id)
{
    m_model->SetId(toLatin1(id));
    m_info.coursewareId = id;
}

void Courseware::setName(const QString& name)
{
    m_info.coursewareName = name;
    m_model->SetName(name.toStdString());
}

void Courseware::setEditor(const QString& user, const QString& userName)
{
    m_info.editorUser = user;
    m_info.editorUserName = userName;
}

int Courseware::type() const
{
    return m_aspectRatioMode == AspectRatioMode::Portrait ? kPortraitType : m_info.coursewareType;
}

// The media values come from the first story alone. If it has primary audio, a wide courseware
// reports media type 3 and courseware type 3, a portrait one 3 and 13. A stored type of 101 is
// passed on unchanged.
ztcb::CoursewareInfo Courseware::info() const
{
    ztcb::CoursewareInfo info = m_info;
    info.coursewareId = id();
    const Story* first = storyAt(0);
    info.mediaTotalTime = first ? first->duration() : 0;
    info.mediaType = kNoMediaType;
    if (first && first->hasPrimaryMedia())
        info.mediaType = first->hasPrimaryVideo() ? kVideoMediaType : kAudioMediaType;
    if (info.coursewareType != kFixedType)
        info.coursewareType = m_aspectRatioMode == AspectRatioMode::Portrait ? kPortraitType : info.mediaType;
    return info;
}

void Courseware::setInfo(const ztcb::CoursewareInfo& info)
{
    const QString id = m_info.coursewareId;
    m_info = info;
    m_info.coursewareId = id;
    m_model->SetName(info.coursewareName.toStdString());
    // Any other type leaves the mode alone, so a courseware that is already portrait stays
    // portrait.
    if (info.coursewareType == kPortraitType)
        setAspectRatioMode(AspectRatioMode::Portrait);
}

QList<QString> Courseware::themeColors() const
{
    QList<QString> colors;
    for (const std::string& color : m_model->GetStyleLibrary().GetThemeColors())
        colors.append(fromLatin1(color));
    return colors;
}

void Courseware::setThemeColors(const QList<QString>& colors)
{
    std::vector<std::string> stored;
    stored.reserve(colors.size());
    for (const QString& color : colors)
        stored.push_back(toLatin1(color));
    m_model->GetStyleLibrary().SetThemeColors(std::move(stored));
    m_modified = true;
}

void Courseware::setResRootDir(const QString& dir)
{
    m_model->GetResources().SetRootDir(dir.toStdString());
    m_model->GetPrimaryResources().SetRootDir(dir.toStdString());
}

QString Courseware::resourceLocalFileName(const QString& id) const
{
    return m_resourceManager->resourceLocalFileName(id);
}

QString Courseware::resourceLocalFileName(const QString& id, const QString& suffix) const
{
    return m_resourceManager->resourceLocalFileName(id, suffix);
}

// Geometry

QSize Courseware::snapshotSize() const
{
    // The longer side is 390 and the other is cut to a whole number: 390 x 219 for wide, 390 x 247
    // for classic, 219 x 390 for portrait.
    if (m_aspectRatioMode == AspectRatioMode::Portrait)
        return {static_cast<int>(m_aspectRatio * kSnapshotExtent), kSnapshotExtent};
    return {kSnapshotExtent, static_cast<int>(kSnapshotExtent / m_aspectRatio)};
}

void Courseware::setAspectRatioMode(AspectRatioMode mode)
{
    // Setting the current mode again does not rewrite the model's page size.
    if (mode == m_aspectRatioMode)
        return;
    m_aspectRatioMode = mode;
    const AspectRatioFormat format = formatOf(mode);
    m_aspectRatio = format.ratio;
    m_model->SetWidth(format.size.width());
    m_model->SetHeight(format.size.height());
}

// Stories

int Courseware::storyIndexById(Id id) const
{
    for (int i = 0; i < m_stories.size(); ++i) {
        if (m_stories[i]->id() == id)
            return i;
    }
    return -1;
}

Story* Courseware::newStory(Id id)
{
    // The model answers a known id with its story, which must not get a second wrapper.
    if (Story* existing = id != 0 ? storyById(id) : nullptr)
        return existing;
    return insertStory(-1, m_model->AddStory(id));
}

Story* Courseware::insertStory(int index)
{
    ztc::Story* story = m_model->InsertStory(index);
    // The model decides where the story lands, so its own index is asked for rather than the
    // argument used again.
    return insertStory(m_model->GetStoryIndex(story), story);
}

Story* Courseware::insertStory(int index, const ztc::Story& story)
{
    ztc::Story* copy = m_model->InsertStory(index, story);
    return insertStory(m_model->GetStoryIndex(copy), copy);
}

Story* Courseware::insertStory(int index, ztc::Story* story)
{
    if (!story)
        return nullptr;
    auto* wrapper = new Story(this, m_pageManager.get(), story, this);
    // With three stories, -1 and 4 both become 3, the end of the list.
    if (index < 0 || index > m_stories.size())
        index = m_stories.size();
    m_stories.insert(index, wrapper);
    emit storyInserted(wrapper, index, QPrivateSignal());
    // Connected only after storyInserted, so duration changes made by its slots are not passed on
    // singly; the signal below covers them.
    connect(wrapper, &Story::durationChanged, this, [this] { emit durationChanged(QPrivateSignal()); });
    emit durationChanged(QPrivateSignal());
    return wrapper;
}

void Courseware::removeStoryAt(int index)
{
    if (index < 0 || index >= m_stories.size())
        return;
    Story* story = m_stories[index];
    emit storyAboutToBeRemoved(story, QPrivateSignal());
    const bool wasCurrent = m_selectionModel->currentStory() == story;
    // Taken out first, so that selectStoryNear() chooses among the stories that remain. The model
    // keeps the story until RemoveStory(), which is why the same index still fits there.
    m_stories.removeAt(index);
    if (wasCurrent)
        selectStoryNear(index);
    emit storyRemoved(story, QPrivateSignal());
    // The wrapper lets go of its pages before the model story goes, so that none is left pointing at it.
    story->disconnectPages();
    story->m_pages.clear();
    m_model->RemoveStory(index);
    story->deleteLater();
    emit durationChanged(QPrivateSignal());
}

void Courseware::selectStoryNear(int index)
{
    if (m_stories.isEmpty()) {
        m_selectionModel->setCurrentStory(static_cast<Story*>(nullptr));
        return;
    }
    // The index now belongs to the story that followed the removed one. After the last of three
    // goes, min(2, 1) = 1 picks the new last.
    Story* next = m_stories.value(qMin(index, m_stories.size() - 1));
    next->selectionModel()->setCurrentIndex(0, true);
    m_selectionModel->setCurrentStory(next);
}

int Courseware::storyPageCount() const
{
    int count = 0;
    for (const Story* story : m_stories)
        count += story->pageCount();
    return count;
}

const Page* Courseware::storyPageAt(int index) const
{
    if (index < 0)
        return nullptr;
    // With stories of 3 and 2 pages, index 4 passes the first story as 4 - 3 = 1 and gives the
    // second page of the second story; index 5 gives null.
    for (const Story* story : m_stories) {
        if (index < story->pageCount())
            return story->findPageAt(index);
        index -= story->pageCount();
    }
    return nullptr;
}

const Page* Courseware::pageById(Id id) const
{
    return m_pageManager->findPage(id);
}

// Saving

bool Courseware::isModified() const
{
    // The courseware's own flag answers at once. Flags further down are searched only while
    // m_maybeModified is set, which changeModified(true) does.
    if (m_modified)
        return true;
    if (!m_maybeModified)
        return false;
    // A drag marks the same page again and again, so that page answers most questions.
    if (m_lastModifiedPage && m_lastModifiedPage->isModified())
        return true;
    for (const Story* story : m_stories) {
        if (story->isModified())
            return true;
    }
    // Pages of panels count through the elements that show them, but a page may be in no story at all.
    for (const Page* page : m_pageManager->pages()) {
        if (page->isModified()) {
            m_lastModifiedPage = const_cast<Page*>(page);
            return true;
        }
    }
    // Undoing puts flags back without telling the courseware; now nothing is modified until the next change.
    m_maybeModified = false;
    return false;
}

bool Courseware::isTextModified() const
{
    for (const Story* story : m_stories) {
        if (story->isTextModified())
            return true;
    }
    return false;
}

void Courseware::setModified(bool modified)
{
    m_modified = modified;
    if (modified) {
        m_modifiedTime = QDateTime::currentDateTimeUtc();
    } else {
        // Pages are cleared through the page manager too, since the stories do not reach every
        // page. The time of the last change stays.
        for (int i = m_stories.size() - 1; i >= 0; --i)
            m_stories[i]->setModified(false);
        const QList<Page*>& pages = m_pageManager->pages();
        for (int i = pages.size() - 1; i >= 0; --i)
            pages[i]->setModified(false);
        m_lastModifiedPage.clear();
        m_maybeModified = false;
    }
    emit modifiedChanged(QPrivateSignal());
}

void Courseware::markSaved()
{
    // setSaving(true), markSaved() and setSaving(false) count one save, and so does markSaved()
    // alone. The count rises before setModified(), so that slots of modifiedChanged() already read
    // the new one.
    if (!m_saving)
        ++m_saveCount;
    setModified(false);
}

void Courseware::setSaving(bool saving)
{
    if (saving && !m_saving)
        ++m_saveCount;
    m_saving = saving;
}

void Courseware::markChangedOutsideUndo()
{
    // Raised before the signal, so that slots already see the new flagEpoch().
    ++m_changesOutsideUndo;
    setModified(true);
}

void Courseware::changeModified(bool modified)
{
    // A cleared flag changes nothing here, as others may still be set; isModified() finds that
    // out.
    if (modified) {
        // In UTC, which needs no look at the time zone: every element that a drag moves reports each step.
        m_modifiedTime = QDateTime::currentDateTimeUtc();
        m_maybeModified = true;
    }
    emit modifiedChanged(QPrivateSignal());
}

void Courseware::changeModified(bool modified, Page* page)
{
    // Noted before the signal goes out, so that a slot asking isModified() gets its answer from
    // this page.
    if (modified)
        m_lastModifiedPage = page;
    changeModified(modified);
}

void Courseware::beginToSave()
{
    // Views commit their open edits first; the stories then derive from the final content.
    emit aboutToSave(QPrivateSignal());
    for (Story* story : qAsConst(m_stories))
        story->beginToSave();
}

void Courseware::beginToPackage()
{
    // Set before aboutToSave() is emitted, so that its slots see isPackaging() as true, and put
    // back on leaving the function, even by an exception.
    const QScopedValueRollback<bool> packaging(m_packaging, true);
    beginToSave();
}

void Courseware::clear()
{
    emit modelAboutToBeReset(QPrivateSignal());
    // With no current story, removeStoryAt() does not select a neighbour after each removal. Going
    // from the last to the first keeps the remaining indexes valid.
    m_selectionModel->setCurrentStory(static_cast<Story*>(nullptr));
    for (int i = m_stories.size() - 1; i >= 0; --i)
        removeStoryAt(i);
    // The managers let go of their wrappers before the model drops what they wrap.
    m_mediaResourceManager->clear();
    m_knowledgePointManager->clear();
    m_pageManager->clear();
    m_model->Clear();
    m_appliedBackground = {};
    m_lastModifiedPage.clear();
    m_maybeModified = false;
    emit modelReset(QPrivateSignal());
}
