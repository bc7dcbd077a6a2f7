#pragma once

#include "editor/document/id.h"

#include <QObject>
#include <QPointer>

class Courseware;
class Page;
class Story;

/// The current story of a courseware.
class CoursewareSelectionModel : public QObject
{
    Q_OBJECT

public:
    CoursewareSelectionModel(Courseware* courseware, QObject* parent);

    const Story* currentStory() const;
    /// Ends the state editing on the old story's current page first. Null is allowed.
    void setCurrentStory(Story* story);
    void setCurrentStory(Id storyId);
    void setCurrentIndex(int index);
    int currentIndex() const;
    Id currentStoryId() const;
    /// The current story's current page.
    const Page* currentPage() const;
    Id currentPageId() const;
    /// The same, writable, for the command or the step that edits them; views read the const ones.
    Story* currentStoryToEdit();
    Page* currentPageToEdit();

signals:
    void currentStoryChanged(Story* story);

private:
    Courseware* m_courseware;
    QPointer<Story> m_currentStory; // The courseware may delete it.
};
