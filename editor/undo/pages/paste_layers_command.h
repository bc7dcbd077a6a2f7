#pragma once

#include "editor/document/pages/page.h"
#include "editor/undo/clipboard/layer_mime_data.h"
#include "editor/undo/kept_resources.h"
#include "editor/undo/pages/page_undo_command.h"
#include "editor/undo/pasted_panel_pages.h"

#include <QHash>

#include <memory>
#include <unordered_map>
#include <vector>

namespace ztc {
class Layer;
}

namespace undo_cmds {

/// Pastes the layers of a record above the current layer, with their resources, variables and the pages of their
/// dynamic panels. Every pasted layer, element, state, effect and trigger gets a new id, and references between the
/// pasted layers follow. Later redos add the same layers, pages and variables with the ids and z values of the
/// first, the page's other layers included; undo leaves the resources and the panel pages.
class PasteLayersCommand : public PageUndoCommand
{
public:
    PasteLayersCommand(Page& page, const LayerMimeData& record, ResolveConflictMethod method,
                       QUndoCommand* parent = nullptr);
    ~PasteLayersCommand() override;

    void redo() override;
    void undo() override;

private:
    struct PastedLayer
    {
        Id addedId = 0;
        std::unique_ptr<ztc::Layer> copy; ///< As it was added at the first redo.
    };

    std::vector<std::unique_ptr<ztc::Layer>> buildLayers(Page& page) const;
    /// Gives the built layers new ids everywhere, and adds them one above the other.
    Layer* addFirstTime(Page& page, std::vector<std::unique_ptr<ztc::Layer>> layers);
    Layer* addAgain(Page& page);

    Id m_previousLayerId;
    LayerMimeData m_record;
    KeptResources m_resources; ///< The pasted resources' records: this courseware's when made, then the last undo's.
    bool m_firstRedo = true;
    PastedPanelPages m_relatedPages;
    std::unordered_map<int, PastedLayer> m_pasted; ///< By the layer's id in the record.
    QHash<Id, int> m_zBefore;
    QHash<Id, int> m_zAfter; ///< Of all the page's layers after the first redo.
};

} // namespace undo_cmds
