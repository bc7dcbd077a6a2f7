#pragma once

#include "editor/triggers/actions/trigger_action_edit.h"

#include <QHash>
#include <QList>

class ComboSelection;
class QLabel;

/// The story pages in story order with the titles that targets show ("story.page title", a page in several stories
/// named after the last), made in one walk over the stories.
struct StoryPageTitles
{
    explicit StoryPageTitles(const Courseware* courseware);

    QList<const Page*> pages;
    QHash<Id, QString> titles;
};

/// The editors whose target is a page: a page list beside the chosen page's thumbnail. A stored page that the list
/// leaves out but that still exists is listed last and shown, so that showing the action keeps it.
class PageActionWidget : public TriggerActionEdit
{
    Q_OBJECT

public:
    ComboSelection* pageCombo() const { return m_pageCombo; }
    QLabel* thumbnail() const { return m_thumbnail; }

protected:
    PageActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action, QWidget* parent);

    /// The relative targets that lead the list, then every story page but those in `leftOut`.
    void fillPages(const StoryPageTitles& titles, const QSet<Id>& leftOut);
    /// Lists an existing page that the list lacks, after the others.
    void keepStoredPage(const StoryPageTitles& titles, Id pageId);
    /// Shows a stored page that is gone as missing.
    void showMissingPage(Id pageId);
    /// Shows the snapshot of the target; a target that names no page keeps the picture.
    virtual void onTargetChanged(int target);
    void showSnapshot(const Page* target);

private:
    ComboSelection* m_pageCombo;
    QLabel* m_thumbnail;
};

/// Goes to a page, or to the current, previous or next one; once the author chooses, the story id follows the page on
/// setActionValue().
class GotoPageActionWidget : public PageActionWidget
{
    Q_OBJECT

public:
    GotoPageActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action, QWidget* parent);

    void updateAction() override;
    void setActionValue() override;

protected:
    /// The page target and story that the action stores.
    int& target();
    int& storyId();

private:
    void onTargetComboChanged();
    void buildList();
    void nameRelativeTargets(const StoryPageTitles& titles);
};

/// Lets the learner skip a page: the same list as going to a page.
class AllowedToSPActionWidget : public GotoPageActionWidget
{
    Q_OBJECT

public:
    AllowedToSPActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action, QWidget* parent);
};

/// Resets pages and studies them again: the current page or any other story page. The stored list is rewritten only
/// when the author chooses an item.
class RestudyPagesActionWidget : public PageActionWidget
{
    Q_OBJECT

public:
    RestudyPagesActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action, QWidget* parent);

    void updateAction() override;
    void setActionValue() override;

private:
    void onTargetComboChanged();
    void onTargetChanged(int target) override;
};
