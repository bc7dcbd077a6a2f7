/*
 * Inserts the recorded pages into a story as one step and takes them out again on undo. redo()
 * first puts the resources and variables in place and makes the related pages, then calls paste()
 * for each listing, which maps the ids inside the XML and inserts the page. The ids made on the
 * first redo stay in m_pageIds, by which undo finds the pages and later redos paste them again.
 * The related pages have to come before paste(), which reads their ids.
 */
#include "editor/undo/stories/paste_pages_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/preprocess_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_util.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/undo/content_dependencies.h"
#include "editor/undo/step_names.h"
#include "model/courseware.h"
#include "model/page_manager.h"

namespace undo_cmds {

PastePagesCommand::PastePagesCommand(Story& story, const PageMimeData& record, ResolveConflictMethod method,
                                     PagePasteOption option, QUndoCommand* parent)
    : StoryUndoCommand(story, method, parent)
    , m_previousPageId(story.selectionModel()->currentPageId())
    , m_record(record)
    , m_option(option)
{
    setText(stepName("Paste Pages"));
    if (const Courseware* document = story.courseware())
        m_resources.keep(*document, m_record.relatedResources);
}

void PastePagesCommand::redo()
{
    Story* target = story();
    if (!target)
        return;
    Courseware& document = *courseware();
    const Page* previous = target->findPage(m_previousPageId);
    // With the previous page at index 2 the pasting starts at 3; when that page can't be found,
    // the copies go to the end.
    int index = previous ? target->pageIndexOf(previous) + 1 : target->pageCount();

    m_resources.restore(document);
    ContentDependencies::addMissingResources(document, m_record.relatedResources);
    addRelatedVariables(m_record.relatedVariables);
    // Held until the pages that show them are in.
    const QList<SharedPage> relatedPages =
        m_relatedPages.make(document, m_record.relatedPages, genVariableMap(), variableNameMap());

    // A record may list a page twice; each listing is a copy of its own.
    if (m_firstRedo)
        m_pageIds = QVector<Id>(m_record.pages.size(), 0);
    Page* last = nullptr;
    for (int item = 0; item < m_record.pages.size(); ++item) {
        // The index moves on only when a page went in, so a failed listing leaves no gap: starting
        // at 3 with the second of three failing, the others land at 3 and 4.
        if (Page* page = paste(*target, item, index)) {
            last = page;
            ++index;
        }
    }
    if (last) {
        target->selectionModel()->unselectAllPages();
        target->selectionModel()->setCurrentPage(last, true);
    }
    // Cleared only after the whole loop, since paste() reads the flag for each listing to choose
    // between a new id and a kept one.
    m_firstRedo = false;
    target->setModified(true);
}

Page* PastePagesCommand::paste(Story& story, int item, int index)
{
    Courseware& document = *courseware();
    QString xml = m_record.pages.at(item).xml;
    page_util::mapNewPageId(xml, m_relatedPages.ids());
    // A listing that failed on the first redo keeps id 0, and later redos skip it rather than give
    // it an id then.
    const Id id = m_firstRedo ? document.model()->GetPageManager().GenNewId() : m_pageIds.value(item);
    if (id == 0)
        return nullptr;
    // A page that is made from the record names the record's variables; one that lived on was mapped before.
    const bool fromXml = isMadeFromXml(document, id);
    // fromXml has to be settled before this call puts a page under the id.
    const SharedPage page = story.insertPage(index, xml, id, false);
    if (!page)
        return nullptr;
    if (m_firstRedo)
        m_pageIds[item] = id;
    for (Layer* layer : page->layers())
        layer->elementManager()->setModified(true);
    // Applied at each paste, because the record keeps its XML as it was whichever option was
    // chosen.
    if (m_option == PagePasteOption::WithoutPrimaryMedia)
        page->primaryMedia()->clear();
    if (EffectManager* effects = page->effectManager())
        effects->sortGroupsByTime();
    if (fromXml)
        page_util::mapNewVariableId(*page->model(), genVariableMap(), variableNameMap());
    preprocess_util::preprocessTriggerActions(*story.model(), *page->model(), true);
    return page.Get();
}

void PastePagesCommand::undo()
{
    Story* target = story();
    if (!target)
        return;
    m_resources.refresh(*courseware(), m_record.relatedResources);
    removeAddedVariables();
    // Each page is looked up by id just before its removal, as every removal shifts the indexes of
    // the pages behind it. A page that is already gone gives a negative index and is passed over.
    for (const Id id : qAsConst(m_pageIds)) {
        const int index = target->pageIndexById(id);
        if (index >= 0)
            target->removePageAt(index);
    }
    target->selectionModel()->unselectAllPages();
    target->selectionModel()->setCurrentPageId(m_previousPageId, true);
    restoreStoryModified(*target);
}

} // namespace undo_cmds
