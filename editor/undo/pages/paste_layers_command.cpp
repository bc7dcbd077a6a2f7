/*
 * Pastes recorded layers in one of two ways, chosen by m_firstRedo. The first redo parses the
 * record's XML, maps the ids to new ones, stacks the layers above the current one and keeps a
 * clone of each in m_pasted. Later redos add clones of those clones and write back the z values in
 * m_zAfter. Both ways run after the resources, variables and panel pages are in place. undo()
 * removes the layers by the ids in m_pasted and puts back the z values, the current layer and the
 * modified flag.
 */
#include "editor/undo/pages/paste_layers_command.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/preprocess_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/layer_util.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/pages/page_util.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/courseware_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/undo/content_dependencies.h"
#include "editor/undo/step_names.h"
#include "model/courseware.h"
#include "model/layer.h"
#include "model/page_manager.h"
#include "parser/effect_xml.h"

namespace undo_cmds {

namespace {

// Each hash maps an id in the record to its new id; one set serves all the layers of a paste.
struct NewIds
{
    QHash<int, int> layers;
    QHash<int, int> elements;
    QHash<int, int> states;
    QHash<int, int> effects;
};

/// Gathers new ids for all that the layer holds; effects from another courseware also leave the time line.
void collectNewIds(ztc::Layer& layer, bool foreign, NewIds& ids)
{
    for (ztc::Element* element : layer.GetElements()) {
        if (foreign)
            ztcparser::util::ResetEffects(*element, true, true);
        element_util::getNewElementIds(ids.elements, element);
        element_util::getNewStateIds(ids.states, element);
        for (ztc::Element* child : element->GetChildren())
            element_util::getNewStateIds(ids.states, child);
        element_util::getNewEffectIds(ids.effects, element);
    }
}

void preprocess(Courseware& courseware, Page& page)
{
    if (const Story* story = courseware.selectionModel()->currentStory())
        preprocess_util::preprocessTriggerActions(*story->model(), *page.model(), true);
}

} // namespace

PasteLayersCommand::PasteLayersCommand(Page& page, const LayerMimeData& record, ResolveConflictMethod method,
                                       QUndoCommand* parent)
    : PageUndoCommand(page, method, parent)
    , m_record(record)
{
    setText(stepName("Paste"));
    const Layer* current = page.selectionModel()->currentLayer();
    m_previousLayerId = current ? current->id() : 0;
    if (const Courseware* document = page.courseware())
        m_resources.keep(*document, m_record.relatedResources);
}

PasteLayersCommand::~PasteLayersCommand() = default;

void PasteLayersCommand::redo()
{
    Page* target = page();
    if (!target)
        return;
    Courseware& document = *courseware();
    m_resources.restore(document);
    ContentDependencies::addMissingResources(document, m_record.relatedResources);
    addRelatedVariables(m_record.relatedVariables);
    // Held until the layers that show them are added.
    const QList<SharedPage> relatedPages =
        m_relatedPages.make(document, m_record.relatedPages, genVariableMap(), variableNameMap());

    // Read before a layer is added, because placing the new layers may move the others, and undo()
    // needs the places from before.
    m_zBefore = target->layersZValues();
    Layer* last = m_firstRedo ? addFirstTime(*target, buildLayers(*target)) : addAgain(*target);
    if (m_firstRedo)
        m_zAfter = target->layersZValues();
    else
        target->setLayersZValues(m_zAfter);
    // Null when no layer could be built or added; the current layer is then left alone, but the
    // page is still marked modified.
    if (last) {
        target->selectionModel()->setCurrentLayer(last);
        preprocess(document, *target);
    }
    m_firstRedo = false;
    target->setModified(true);
}

void PasteLayersCommand::undo()
{
    Page* target = page();
    if (!target)
        return;
    m_resources.refresh(*courseware(), m_record.relatedResources);
    removeAddedVariables();
    QList<Id> added;
    for (const auto& pasted : m_pasted)
        added.append(pasted.second.addedId);
    target->remveLayersByIds(added);
    // Only once the pasted layers are gone do the former z values describe the whole page again.
    target->setLayersZValues(m_zBefore);
    target->selectionModel()->setCurrentLayer(target->layerById(m_previousLayerId));
    restorePageModified(*target);
}

std::vector<std::unique_ptr<ztc::Layer>> PasteLayersCommand::buildLayers(Page& page) const
{
    const QSize size = courseware()->size();
    ztc::PageManager& models = courseware()->model()->GetPageManager();
    std::vector<std::unique_ptr<ztc::Layer>> layers;
    for (const LayerMimeItem& item : m_record.layers) {
        QString xml = item.xml;
        // The page ids are replaced in the text, before parsing, so that the layer is built with
        // references to the copies of its panel pages. m_relatedPages.make() must have run by
        // then, or ids() is still empty.
        page_util::mapNewPageId(xml, m_relatedPages.ids());
        auto layer = std::make_unique<ztc::Layer>(0);
        // A layer whose XML cannot be read is left out. It gets no entry in m_pasted, so
        // addAgain() passes over it too.
        if (layer_util::initFormXml(*layer, xml, page.elementFactoryManager(), models, size.width(), size.height()))
            layers.push_back(std::move(layer));
    }
    return layers;
}

Layer* PasteLayersCommand::addFirstTime(Page& page, std::vector<std::unique_ptr<ztc::Layer>> layers)
{
    // All ids first, so that references from one pasted layer into another follow too.
    NewIds ids;
    const bool foreign = courseware()->id() != m_record.coursewareId;
    for (const auto& layer : layers) {
        ids.layers.insert(layer->GetId(), page.model()->GenNewLayerId());
        collectNewIds(*layer, foreign, ids);
    }

    const QHash<int, int> variables = genVariableMap();
    // The anchor climbs with each layer added: with L to edit and A and B in the record, A goes
    // above L and B above A, and B is returned to become the current layer.
    Layer* anchor = page.selectionModel()->currentLayerToEdit();
    Layer* last = nullptr;
    for (auto& layer : layers) {
        layer_util::mapNewElementId(*layer, ids.elements);
        layer_util::mapNewEffectId(*layer, ids.effects);
        layer_util::mapNewVariableId(*layer, variables, variableNameMap());
        layer_util::mapNewStateId(*layer, ids.states);
        // Read before mapNewLayerId() replaces it, since m_pasted is keyed by the record's id,
        // which addAgain() looks up as item.layerId.
        const int recordId = layer->GetId();
        layer_util::mapNewLayerId(*layer, ids.layers);
        layer_util::renewTriggerIds(*layer);
        Layer* added = page.addLayer(std::move(layer), true);
        if (!added)
            continue;
        added->elementManager()->setModified(true);
        page.zMoveTo(added, anchor);
        // Cloned after the ids are mapped and the layer is placed, so that a later redo needs no
        // mapping.
        m_pasted[recordId] = {added->id(), added->model()->Clone()};
        anchor = added;
        last = added;
    }
    return last;
}

Layer* PasteLayersCommand::addAgain(Page& page)
{
    Layer* last = nullptr;
    for (const LayerMimeItem& item : qAsConst(m_record.layers)) {
        const auto pasted = m_pasted.find(item.layerId);
        if (pasted == m_pasted.end())
            continue;
        // A clone of the clone, since addLayer() takes ownership and the copy must last for
        // further redos. redo() sets the z values afterwards from m_zAfter.
        if (Layer* added = page.addLayer(pasted->second.copy->Clone(), false)) {
            added->elementManager()->setModified(true);
            last = added;
        }
    }
    return last;
}

} // namespace undo_cmds
