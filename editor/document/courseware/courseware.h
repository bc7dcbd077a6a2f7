#pragma once

#include "base/courseware_info.h"
#include "editor/document/id.h"
#include "editor/document/pages/page_background.h"
#include "editor/document/read_only_list.h"
#include "model/courseware.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <memory>
#include <utility>

class CoursewareSelectionModel;
class KnowledgePointManager;
class MediaResourceManager;
class Page;
class PageManager;
class ResourceManager;
class Story;
class StyleLibrary;

enum class AspectRatioMode {
    Classic = 0,  ///< 985 x 625
    Wide = 1,     ///< 1280 x 720
    Portrait = 2, ///< 720 x 1280
};

/// The root of the document that the editor works on. It owns the model and everything that wraps it, and is reused:
/// courseware_util::openFromXml() fills it and clear() empties it, while its managers stay the same objects.
class Courseware : public QObject
{
    Q_OBJECT
    // Its signals are its own to emit, and those of the pages that it tells of.
    friend class Page;

public:
    /// The platform's type for portrait coursewares.
    static constexpr int kPortraitType = 13;

    explicit Courseware(QObject* parent = nullptr);
    ~Courseware() override;

    ztc::Courseware* model() { return m_model.get(); }
    const ztc::Courseware* model() const { return m_model.get(); }
    PageManager* pageManager() { return m_pageManager.get(); }
    const PageManager* pageManager() const { return m_pageManager.get(); }
    /// The store of files.
    ResourceManager* resourceManager() { return m_resourceManager.get(); }
    const ResourceManager* resourceManager() const { return m_resourceManager.get(); }
    /// The media library.
    MediaResourceManager* mediaResourceManager() { return m_mediaResourceManager; }
    const MediaResourceManager* mediaResourceManager() const { return m_mediaResourceManager; }
    StyleLibrary* styleLibrary() { return m_styleLibrary; }
    const StyleLibrary* styleLibrary() const { return m_styleLibrary; }
    KnowledgePointManager* knowledgePointManager() { return m_knowledgePointManager; }
    const KnowledgePointManager* knowledgePointManager() const { return m_knowledgePointManager; }
    CoursewareSelectionModel* selectionModel() const { return m_selectionModel; }
    ztc::VariableManager* variableManager() { return &m_model->GetVariables(); }
    const ztc::VariableManager* variableManager() const { return &m_model->GetVariables(); }

    // What the platform knows of the document

    QString id() const;
    void setId(const QString& id);
    QString name() const { return m_info.coursewareName; }
    void setName(const QString& name);
    int version() const { return m_info.version; }
    void setVersion(int version) { m_info.version = version; }
    void setEditor(const QString& user, const QString& userName);
    int type() const;
    /// The stored record, with its id, types and length taken from the document.
    ztcb::CoursewareInfo info() const;
    /// Takes all but the id. The portrait type turns the pages upright.
    void setInfo(const ztcb::CoursewareInfo& info);

    QList<QString> themeColors() const;
    /// Marks the courseware modified without announcing it.
    void setThemeColors(const QList<QString>& colors);

    void setResRootDir(const QString& dir);
    /// See ResourceManager.
    QString resourceLocalFileName(const QString& id) const;
    QString resourceLocalFileName(const QString& id, const QString& suffix) const;

    // Geometry

    QSize size() const { return {m_model->GetWidth(), m_model->GetHeight()}; }
    QSize snapshotSize() const;
    /// Width over height.
    double aspectRatio() const { return m_aspectRatio; }
    AspectRatioMode aspectRatioMode() const { return m_aspectRatioMode; }
    /// A change of mode also sets the mode's page size.
    void setAspectRatioMode(AspectRatioMode mode);

    // Stories and pages. Look-ups answer null or -1 when nothing matches, and an index out of range appends.

    const QList<Story*>& stories() { return m_stories; }
    ReadOnlyList<Story> stories() const { return ReadOnlyList<Story>(m_stories); }
    int storyCount() const { return m_stories.size(); }
    Story* storyAt(int index) { return m_stories.value(index); }
    const Story* storyAt(int index) const { return m_stories.value(index); }
    Story* storyById(Id id) { return storyAt(storyIndexById(id)); }
    const Story* storyById(Id id) const { return storyAt(storyIndexById(id)); }
    int storyIndexOf(const Story* story) const { return m_stories.indexOf(const_cast<Story*>(story)); }
    int storyIndexById(Id id) const;
    /// Stories share no timeline, so a time belongs to none of them.
    int storyIndexAt(qint64 /*time*/) const { return -1; }

    /// The story of that id, appended when there is none; 0 draws a fresh id.
    Story* newStory(Id id);
    Story* insertStory(int index);
    /// Inserts a copy with the same id.
    Story* insertStory(int index, const ztc::Story& story);
    /// Wraps a story that the model has at that index already.
    Story* insertStory(int index, ztc::Story* story);
    /// The event loop deletes the story later. It must not be used once this returns.
    void removeStoryAt(int index);

    /// These count through all stories.
    int storyPageCount() const;
    const Page* storyPageAt(int index) const;
    Page* storyPageAt(int index) { return const_cast<Page*>(std::as_const(*this).storyPageAt(index)); }
    /// Also finds the pages of dynamic panels.
    const Page* pageById(Id id) const;
    Page* pageById(Id id) { return const_cast<Page*>(std::as_const(*this).pageById(id)); }

    // Saving

    /// True when the courseware or anything in its stories is modified. Cheap enough for every step of a drag.
    bool isModified() const;
    bool isTextModified() const;
    /// Clearing reaches every story, page and element. Undo clears flags too, so a false here is no sign of a save.
    void setModified(bool modified);
    /// Called once a save that the user asked for has succeeded: clears every flag and counts the save, unless the
    /// save was counted when it began.
    void markSaved();
    /// How many saves have taken the content since the courseware was made: each one that began (setSaving), an
    /// auto-save too, which leaves the flags set, and each other that succeeded. Commands compare it, for a flag that
    /// they recorded before a save no longer tells whether the document matches what is stored.
    int saveCount() const { return m_saveCount; }
    /// Called by an edit that no undo step records (the few that their panels keep out of undo), so that no undo
    /// of an earlier step marks the document as saved while it holds that edit.
    void markChangedOutsideUndo();
    /// Counts the saves and the changes outside undo. Commands compare it, for a flag that they recorded before
    /// either no longer tells whether the document matches what is stored.
    int flagEpoch() const { return m_saveCount + m_changesOutsideUndo; }
    /// Announces that the flag of something in the courseware has changed.
    void changeModified(bool modified);
    /// The same, for something on that page, where isModified() then looks first.
    void changeModified(bool modified, Page* page);
    const QDateTime& modifiedTime() const { return m_modifiedTime; }
    /// Brings what the model derives from the edits up to date, before it is written.
    void beginToSave();
    /// The same before a package is made of it, for the player: the views derive anew too what the lesson stores of
    /// what they show and may have made of another look (isPackaging() meanwhile).
    void beginToPackage();
    bool isPackaging() const { return m_packaging; }
    /// Removes the content and forgets the applied background. The information record, the size and the flags stay.
    void clear();
    /// Tell the views that the whole model is about to be replaced, and that it has been (modelAboutToBeReset(),
    /// modelReset()), around a reading that swaps it.
    void beginModelReset() { emit modelAboutToBeReset(QPrivateSignal()); }
    void endModelReset() { emit modelReset(QPrivateSignal()); }

    // Kept here for the views and the save and package tasks

    /// The background last applied to all story pages; its apply-to-all flag keeps it in force for new pages.
    const PageBackground& appliedBackground() const { return m_appliedBackground; }
    void setAppliedBackground(const PageBackground& background) { m_appliedBackground = background; }

    /// A document of its own, which pages are copied from; no undo stack serves it.
    Courseware* templateCourseware() const { return m_templateCourseware; }
    void setTemplateCourseware(Courseware* courseware) { m_templateCourseware = courseware; }
    /// Not 0 while saved changes wait to be packaged.
    unsigned packageFlags() const { return m_packageFlags; }
    void setPackageFlags(unsigned flags) { m_packageFlags = flags; }
    bool isSaving() const { return m_saving; }
    /// A save that begins counts (saveCount()).
    void setSaving(bool saving);

    /// For the writer of a page's thumbnail whose picture stayed as it was: those who follow thumbnails hear of it as
    /// of a new one.
    void announcePageSnapshotChanged(Page* page) { emit pageSnapshotChanged(page, QPrivateSignal()); }

signals:
    void storyInserted(Story* story, int index, QPrivateSignal);
    void storyMoved(int from, int to, QPrivateSignal);
    void storyAboutToBeRemoved(Story* story, QPrivateSignal);
    /// The story and its model can still be read.
    void storyRemoved(Story* story, QPrivateSignal);
    void pageBackgroundChanged(Page* page, QPrivateSignal);
    /// Something that the page's picture may show has changed (an element, a layer, a state, an effect or the
    /// background), whichever page the views show. Told within the change, before any view's item hears of it.
    void pageContentChanged(Page* page, QPrivateSignal);
    /// The page's thumbnail is another file, or none, or the same file taken again of what the page shows now.
    void pageSnapshotChanged(Page* page, QPrivateSignal);
    /// The moment for views to commit what they are still editing.
    void aboutToSave(QPrivateSignal);
    void modifiedChanged(QPrivateSignal);
    void durationChanged(QPrivateSignal);
    void modelAboutToBeReset(QPrivateSignal);
    void modelReset(QPrivateSignal);

private:
    void selectStoryNear(int index);

    std::unique_ptr<ztc::Courseware> m_model;
    std::unique_ptr<PageManager> m_pageManager;
    std::unique_ptr<ResourceManager> m_resourceManager;
    MediaResourceManager* m_mediaResourceManager = nullptr;
    StyleLibrary* m_styleLibrary = nullptr;
    KnowledgePointManager* m_knowledgePointManager = nullptr;
    CoursewareSelectionModel* m_selectionModel = nullptr;
    QList<Story*> m_stories; // One for each of the model's, in the same order.

    ztcb::CoursewareInfo m_info;
    AspectRatioMode m_aspectRatioMode = AspectRatioMode::Wide;
    double m_aspectRatio = 16.0 / 9;

    bool m_modified = false;
    // False while nothing can be modified, for every change below the courseware announces itself.
    mutable bool m_maybeModified = false;
    QDateTime m_modifiedTime;
    int m_saveCount = 0;
    int m_changesOutsideUndo = 0;
    mutable QPointer<Page> m_lastModifiedPage; // Where isModified() looks first.

    PageBackground m_appliedBackground;
    QPointer<Courseware> m_templateCourseware;
    unsigned m_packageFlags = 0;
    bool m_saving = false;
    bool m_packaging = false;
};
