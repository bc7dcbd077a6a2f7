#include "editor/undo/elements/replace_media_resource_command.h"

#include "base/util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/elements/element.h"
#include "editor/document/latin1.h"
#include "editor/document/pages/page.h"
#include "editor/undo/elements/resource_replacement.h"
#include "editor/undo/step_names.h"
#include "media/media_facts.h"
#include "model/elements/element_audio.h"
#include "model/elements/element_video.h"

namespace undo_cmds {

using namespace resource_replacement;

namespace {

constexpr char kAudioType[] = "audio";
constexpr char kVideoType[] = "video";

std::string resourceOf(const ztc::Element& model)
{
    if (const auto* audio = model.As<ztc::ElementAudio>())
        return audio->GetResId();
    if (const auto* video = model.As<ztc::ElementVideo>())
        return video->GetResId();
    return {};
}

void setResource(ztc::Element& model, const QString& id)
{
    if (auto* audio = model.As<ztc::ElementAudio>())
        audio->SetResId(toLatin1(id));
    else if (auto* video = model.As<ztc::ElementVideo>())
        video->SetResId(toLatin1(id));
}

} // namespace

ReplaceElementMediaCommand::ReplaceElementMediaCommand(const char* type, Element& element, const QString& file,
                                                       QUndoCommand* parent)
    : ElementUndoCommand(ElementCommandKind::ReplaceResource, element, parent)
    , m_type(type)
    , m_newFile(file)
    , m_elementFlag(recordFlag(element.isModified()))
{
    if (!element.isType(type) || !element.page())
        return;
    const std::string id = resourceOf(*element.model());
    m_oldId = fromLatin1(id);
    m_oldFile = localFile(*element.page(), m_oldId);
    m_oldFacts = factsOf(*element.model());
    ztc::ResourceIdSet kept{id};
    if (!m_oldFacts.cover.empty())
        kept.insert(m_oldFacts.cover);
    m_resources.keep(*element.courseware(), kept);
    if (const std::optional<ztcm::MediaFacts> facts = ztcm::media_facts::read(file))
        m_newFacts.durationMs = facts->durationMs;
}

ReplaceElementMediaCommand::FileFacts ReplaceElementMediaCommand::factsOf(const ztc::Element& model)
{
    if (const auto* audio = model.As<ztc::ElementAudio>())
        return {audio->GetDuration(), {}};
    if (const auto* video = model.As<ztc::ElementVideo>())
        return {video->GetDuration(), video->GetSnapshot()};
    return {};
}

void ReplaceElementMediaCommand::setFacts(ztc::Element& model, const FileFacts& facts)
{
    if (auto* audio = model.As<ztc::ElementAudio>()) {
        audio->SetDuration(facts.durationMs);
    } else if (auto* video = model.As<ztc::ElementVideo>()) {
        video->SetDuration(facts.durationMs);
        video->SetSnapshot(facts.cover);
    }
}

Element* ReplaceElementMediaCommand::target() const
{
    const QList<Element*> found = elements();
    return !found.isEmpty() && found.first()->isType(m_type) ? found.first() : nullptr;
}

void ReplaceElementMediaCommand::announce(Element& element, const QString& /*file*/)
{
    element.notifyChanged(element_change::ResourceReplaced);
}

void ReplaceElementMediaCommand::redo()
{
    Element* element = target();
    if (!element)
        return;
    Courseware& document = *courseware();
    m_resources.refresh(document);
    if (m_newId.isEmpty()) {
        const QString id = importFile(document, m_newFile);
        if (id.isEmpty())
            return;
        m_newId = id;
        m_resources.keep(document, {toLatin1(id)});
    } else {
        m_resources.restore(document);
    }
    setResource(*element->model(), m_newId);
    setFacts(*element->model(), m_newFacts);
    announce(*element, m_newFile);
    element->setModified(true);
    m_newFile = localFile(*page(), m_newId);
    page()->setModified(true);
}

void ReplaceElementMediaCommand::undo()
{
    Element* element = target();
    if (!element)
        return;
    m_resources.refresh(*courseware());
    setResource(*element->model(), restoredId(*courseware(), m_resources, m_oldId, m_oldFile));
    setFacts(*element->model(), m_oldFacts);
    announce(*element, m_oldFile);
    element->setModified(flagToRestore(m_elementFlag));
    setRedoEnabled(true);
    restoreModifiedFlags();
}

ReplaceAudioResourceCommand::ReplaceAudioResourceCommand(Element& element, const QString& file, QUndoCommand* parent)
    : ReplaceElementMediaCommand(kAudioType, element, file, parent)
{
    setText(stepName("Replace Audio"));
}

ReplaceVideoResourceCommand::ReplaceVideoResourceCommand(Element& element, const QString& file, QUndoCommand* parent)
    : ReplaceElementMediaCommand(kVideoType, element, file, parent)
{
    setText(stepName("Replace Video"));
}

void ReplaceVideoResourceCommand::announce(Element& element, const QString& file)
{
    updateRect(element, file);
}

void ReplaceVideoResourceCommand::updateRect(Element& element, const QString& file)
{
    QSize resolution;
    if (!file.isEmpty()) {
        if (const std::optional<ztcm::MediaFacts> facts = ztcm::media_facts::read(file))
            resolution = facts->resolution;
    }
    if (resolution.width() > 0 && resolution.height() > 0) {
        const double ratio = static_cast<double>(resolution.width()) / resolution.height();
        element.setHeight(ztcb::util::rounding(element.width() / ratio));
        element.setAspectRatio(ratio);
    }
    element.notifyChanged(element_change::ResourceReplaced);
}

} // namespace undo_cmds
