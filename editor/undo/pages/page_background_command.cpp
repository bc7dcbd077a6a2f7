/*
 * Carries a background change as two settings, the new and the old, plus a snapshot of the other
 * pages. The constructor gathers the picture resources of all of them, and both directions renew
 * these before a background that uses them is written. redo() hands the whole new setting to
 * page_util in one call, while undo() goes page by page, because each page may have had a
 * different background.
 */
#include "editor/undo/pages/page_background_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/undo/step_names.h"

namespace undo_cmds {

namespace {

// A background of another type is not written. The command's own page still has its modified flag
// handled then; another page is skipped together with its flag.
bool isApplicable(const PageBackground& background)
{
    return background.type == PageBackground::Colour || background.type == PageBackground::Picture;
}

} // namespace

PageBackgroundCommand::PageBackgroundCommand(Page& page, const PageBackgroundSetting& newSetting,
                                             const PageBackgroundSetting& oldSetting,
                                             const QMap<Page*, PageBackground>& others, QUndoCommand* parent)
    : PageUndoCommand(page, parent)
    , m_new(newSetting)
    , m_old(oldSetting)
{
    setText(stepName("Page Background"));
    const ResourceManager& resources = *page.courseware()->resourceManager();
    ztc::ResourceIdSet pictures;
    const auto addPicture = [&resources, &pictures](const PageBackground& background) {
        if (background.type == PageBackground::Picture)
            ztc::AddResourceId(pictures, toLatin1(resources.resourceIdByUrl(background.url)));
    };
    addPicture(m_new.current);
    addPicture(m_old.current);
    for (auto other = others.cbegin(); other != others.cend(); ++other) {
        if (!other.key())
            continue;
        // Id, background and modified flag are copied here, since the Page pointers of the map are
        // not kept.
        m_others.append({other.key()->id(), other.value(), recordFlag(other.key()->isModified())});
        addPicture(other.value());
    }
    m_pictures.keep(*page.courseware(), pictures);
}

void PageBackgroundCommand::redo()
{
    Page* target = page();
    if (!target)
        return;
    m_pictures.renew(*target->courseware());
    if (isApplicable(m_new.current))
        page_util::setBackground(*target, m_new);
    target->setModified(true);
}

void PageBackgroundCommand::undo()
{
    Page* target = page();
    if (!target)
        return;
    Courseware& document = *target->courseware();
    m_pictures.renew(document);
    if (m_new.current.applyToAll) {
        for (const OtherPage& other : qAsConst(m_others)) {
            Page* otherPage = document.pageById(other.id);
            if (!otherPage || !isApplicable(other.background))
                continue;
            page_util::restoreBackground(*otherPage, other.background);
            // The flag goes back after the background, so that it holds whatever the restoring did
            // to it.
            restoreModified(*otherPage, other.modified);
        }
    }
    if (isApplicable(m_old.current))
        page_util::restoreBackground(*target, m_old.current);
    document.setAppliedBackground(m_old.applied);
    restorePageModified(*target);
}

} // namespace undo_cmds
