/*
 * Fills the page lists for going to, skipping to and restudying pages, and keeps the thumbnail in
 * step with the selected target. A target is a page id, 0 for none, or one of the relative
 * constants, all held in the same integer. The constructors add the relative entries, then the
 * story pages, then a stored page that the list lacks, and connect the combo last. updateAction()
 * selects silently and therefore refreshes the thumbnail itself; a choice in the combo is noted,
 * shown, written to the action and then announced with changed().
 */
#include "editor/triggers/actions/page_action_widgets.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_util.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/triggers/actions/action_combos.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/combo/combo_selection_item.h"
#include "model/constants.h"
#include "model/triggers/trigger_action.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

using namespace action_combos;
using ztc::Constants::kActionCurPageId;
using ztc::Constants::kActionNextPageId;
using ztc::Constants::kActionPrevPageId;

namespace {

// The courseware needs this many story pages before pages beyond the neighbours are offered by id.
constexpr int kLeastPagesForIds = 3;

// Relative targets share a field with real page ids, so they must be sorted out before an id is
// looked up or reported as missing.
bool isRelative(int target)
{
    return target == kActionCurPageId || target == kActionNextPageId || target == kActionPrevPageId;
}

} // namespace

// Without a courseware both containers stay empty. A page that occurs in two stories is appended
// to the page list twice, but has one title.
StoryPageTitles::StoryPageTitles(const Courseware* courseware)
{
    if (!courseware)
        return;
    for (int i = 0; i < courseware->storyCount(); ++i) {
        const Story* story = courseware->storyAt(i);
        for (int j = 0; j < story->pageCount(); ++j) {
            const Page* page = story->findPageAt(j);
            if (!page)
                continue;
            pages.append(page);
            // Numbers count from 1: the third page (j = 2) of the second story (i = 1), titled
            // Intro, becomes "2.3 Intro". The title is put in last, so that a "%1" typed in it is
            // not taken for a placeholder.
            titles.insert(page->id(), QStringLiteral("%1.%2 %3").arg(i + 1).arg(j + 1).arg(page->title()));
        }
    }
}

// The frame of the page editors

PageActionWidget::PageActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action,
                                   QWidget* parent)
    : TriggerActionEdit(layer, trigger, action, parent)
    , m_pageCombo(new ComboSelection(this))
    , m_thumbnail(new QLabel(this))
{
    auto* label = new QLabel(tr("Target Page"), this);
    label->setObjectName(QStringLiteral("target_page_label"));
    m_pageCombo->setObjectName(QStringLiteral("target_page_combo"));
    m_thumbnail->setObjectName(QStringLiteral("target_page_thumbnail"));
    m_thumbnail->setScaledContents(true);
    // Until a page is chosen the thumbnail's frame says what it will show.
    m_thumbnail->setAlignment(Qt::AlignCenter);
    m_thumbnail->setText(tr("No page chosen"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(label);
    column->addWidget(m_pageCombo);
    column->addStretch();
    row->addLayout(column);
    row->addStretch();
    row->addWidget(m_thumbnail);
}

// Adds real pages and no relative entries; the callers add those beforehand, which keeps them at
// the top.
void PageActionWidget::fillPages(const StoryPageTitles& titles, const QSet<Id>& leftOut)
{
    for (const Page* each : titles.pages) {
        if (!leftOut.contains(each->id()))
            m_pageCombo->addItem(titles.titles.value(each->id()), each->id());
    }
}

// Call this after the list is filled, since it checks what is already there. In the list for going
// to a page, a stored id of the next page is left out as a neighbour and so gets its own entry
// here. A page that belongs to no story has no title and is not added.
void PageActionWidget::keepStoredPage(const StoryPageTitles& titles, Id pageId)
{
    if (pageId == 0 || isRelative(pageId) || lastIndexOf(*m_pageCombo, pageId) >= 0)
        return;
    if (titles.titles.contains(pageId))
        m_pageCombo->addItem(titles.titles.value(pageId), pageId);
}

// Asks the courseware and not the titles, so a page that exists outside the stories is not
// reported as missing.
void PageActionWidget::showMissingPage(Id pageId)
{
    const Courseware* document = courseware();
    if (pageId != 0 && !isRelative(pageId) && document && !document->pageById(pageId))
        showMissing(*m_pageCombo, tr("missing page"), pageId);
}

void PageActionWidget::showSnapshot(const Page* target)
{
    if (target)
        m_thumbnail->setPixmap(target->snapshot());
}

// A real page id is tried first; what is left must be relative and is resolved from the edited
// page's place in the current story.
void PageActionWidget::onTargetChanged(int target)
{
    const Courseware* document = courseware();
    if (!document)
        return;
    if (const Page* named = document->pageById(target)) {
        showSnapshot(named);
        return;
    }
    const Story* story = document->selectionModel()->currentStory();
    const Page* edited = page();
    if (!story || !edited || !isRelative(target))
        return;
    const int index = story->pageIndexById(edited->id());
    // With the edited page at index 4, the next page gives 4 + 1 = 5, the previous one 4 - 1 = 3,
    // and the current one stays at 4. A negative index, for an edited page not found in the
    // current story, leaves the picture as it is.
    const int step = target == kActionNextPageId ? 1 : target == kActionPrevPageId ? -1 : 0;
    if (index >= 0)
        showSnapshot(story->findPageAt(index + step));
}

// Going to a page

GotoPageActionWidget::GotoPageActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action,
                                           QWidget* parent)
    : PageActionWidget(layer, trigger, action, parent)
{
    // The list has to be complete before the signal is connected, or filling it could be noted as
    // a choice and overwrite the stored target.
    buildList();
    connect(pageCombo(), &ComboSelection::currentIndexChanged, this, &GotoPageActionWidget::onTargetComboChanged);
}

void GotoPageActionWidget::buildList()
{
    ComboSelection* combo = pageCombo();
    const Page* edited = page();
    addEmptyItem(*combo);
    combo->addItem(tr("Cur Page"), kActionCurPageId);
    combo->addItem(tr("Prev Page"), kActionPrevPageId, edited && page_util::canGotoPrevPage(*edited));
    combo->addItem(tr("Next Page"), kActionNextPageId, edited && page_util::canGotoNextPage(*edited));
    const StoryPageTitles titles(courseware());
    // Looks the three relative entries up in the combo, so it must run after they are added.
    nameRelativeTargets(titles);
    if (edited && courseware()->storyPageCount() >= kLeastPagesForIds) {
        // The edited page and its neighbours are covered by the relative entries. On the first of
        // three pages in one story, the first two are left out and the third is listed; on the
        // middle one, no page is listed by id. A neighbour id of 0 means there is none.
        QSet<Id> neighbours{edited->id()};
        if (const Id previous = page_util::prevPageId(*edited))
            neighbours.insert(previous);
        if (const Id next = page_util::nextPageId(*edited))
            neighbours.insert(next);
        fillPages(titles, neighbours);
    }
    // Runs even when the courseware has too few pages to list by id, so that a stored page can
    // still be selected.
    keepStoredPage(titles, target());
}

void GotoPageActionWidget::nameRelativeTargets(const StoryPageTitles& titles)
{
    // The list leaves out the pages next to this one: the relative entries stand for them, and their tips name them.
    const Page* edited = page();
    if (!edited)
        return;
    const auto name = [&](int target, Id pageId, const QString& none) {
        if (ComboSelectionItem* item = pageCombo()->itemAt(lastIndexOf(*pageCombo(), target)))
            item->setToolTip(pageId ? titles.titles.value(pageId) : none);
    };
    name(kActionCurPageId, edited->id(), {});
    name(kActionPrevPageId, page_util::prevPageId(*edited), tr("This is the first page of its story."));
    name(kActionNextPageId, page_util::nextPageId(*edited), tr("This is the last page of its story."));
}

// Gives a reference into the action, so that the same call reads and writes the field for both
// action types this editor serves. For another action or none it refers to a shared dummy.
int& GotoPageActionWidget::target()
{
    static int none;
    if (auto* go = action() ? action()->As<ztc::GotoAction>() : nullptr)
        return go->pageId;
    if (auto* skip = action() ? action()->As<ztc::RescissionRestrictionsAction>() : nullptr)
        return skip->pageId;
    // The dummy is set to 0 on each such call, so a value written to it is not read back as a
    // target by the next one.
    return none = 0;
}

// Follows the same choice of action type as target(), so that the page and the story belong to the
// same action.
int& GotoPageActionWidget::storyId()
{
    static int none;
    if (auto* go = action() ? action()->As<ztc::GotoAction>() : nullptr)
        return go->storyId;
    if (auto* skip = action() ? action()->As<ztc::RescissionRestrictionsAction>() : nullptr)
        return skip->storyId;
    return none = 0;
}

void GotoPageActionWidget::updateAction()
{
    // The selection is silent, so onTargetComboChanged() does not run and the thumbnail has to be
    // updated here.
    if (selectLastSilently(*pageCombo(), target()))
        onTargetChanged(target());
    else
        showMissingPage(target());
}

void GotoPageActionWidget::setActionValue()
{
    // The story follows the chosen page; a target shown and left keeps the story it was stored with.
    if (!authorHasChosen())
        return;
    // The page is written first because the story is looked up from target() in the next step.
    target() = currentId(*pageCombo());
    if (const Courseware* document = courseware())
        storyId() = page_util::storyIdByPage(document, target());
}

void GotoPageActionWidget::onTargetComboChanged()
{
    noteAuthorChoice();
    const int chosen = currentId(*pageCombo());
    onTargetChanged(chosen);
    // Written before changed() is emitted, so that a listener reading the action finds the new
    // page.
    target() = chosen;
    emit changed();
}

// Allowing to skip a page

AllowedToSPActionWidget::AllowedToSPActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action,
                                                 QWidget* parent)
    : GotoPageActionWidget(layer, trigger, action, parent)
{}

// Studying pages again

RestudyPagesActionWidget::RestudyPagesActionWidget(const Layer* layer, ztc::Trigger* trigger,
                                                   ztc::TriggerAction* action, QWidget* parent)
    : PageActionWidget(layer, trigger, action, parent)
{
    // This list has no empty item: the current page leads it, and the edited page is left out
    // below because this entry stands for it.
    ComboSelection* combo = pageCombo();
    combo->addItem(tr("Current Page"), kActionCurPageId);
    const StoryPageTitles titles(courseware());
    const Page* edited = page();
    fillPages(titles, edited ? QSet<Id>{edited->id()} : QSet<Id>());
    if (const auto* restudy = action ? action->As<ztc::RestudyPagesTriggerAction>() : nullptr) {
        if (!restudy->ids.empty())
            keepStoredPage(titles, restudy->ids.front());
    }
    connect(combo, &ComboSelection::currentIndexChanged, this, &RestudyPagesActionWidget::onTargetComboChanged);
}

// Needs no story, unlike the base version: the current page comes straight from page(), and other
// targets are looked up by id.
void RestudyPagesActionWidget::onTargetChanged(int target)
{
    const Courseware* document = courseware();
    if (target == kActionCurPageId)
        showSnapshot(page());
    else if (document)
        showSnapshot(document->pageById(target));
}

// The combo can show one page, so the first stored id represents the list. An empty list leaves
// the selection and thumbnail alone.
void RestudyPagesActionWidget::updateAction()
{
    const auto* restudy = action() ? action()->As<ztc::RestudyPagesTriggerAction>() : nullptr;
    if (!restudy || restudy->ids.empty())
        return;
    if (selectLastSilently(*pageCombo(), restudy->ids.front()))
        onTargetChanged(restudy->ids.front());
    else
        showMissingPage(restudy->ids.front());
}

// With {7, 9} stored, the combo shows 7. If the author leaves it, the list stays {7, 9}; choosing
// 9 makes it {9}.
void RestudyPagesActionWidget::setActionValue()
{
    auto* restudy = action() ? action()->As<ztc::RestudyPagesTriggerAction>() : nullptr;
    // The stored list holds more than the one page shown; only a choice of the author replaces it.
    if (restudy && authorHasChosen())
        restudy->ids = {currentId(*pageCombo())};
}

void RestudyPagesActionWidget::onTargetComboChanged()
{
    // The choice is noted first, because setActionValue() writes nothing without it.
    noteAuthorChoice();
    onTargetChanged(currentId(*pageCombo()));
    setActionValue();
    emit changed();
}
