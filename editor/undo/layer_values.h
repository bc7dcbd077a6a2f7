/*
 * Describes three values of a layer, its name, its visibility in the player and its visibility on
 * the canvas, in the form ChangeValueCommand takes as its template argument. Each type tells how
 * to find the layer in a page by id, how to read and write the value, and what the step is called.
 * The aliases at the end are the commands made from them.
 */
#pragma once

#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/undo/change_value_command.h"

#include <QString>

/// The values of a layer that commands swap, each a property of ChangeValueCommand.
namespace undo_cmds {

struct LayerName
{
    using Target = Layer;
    using Value = QString;
    static Layer* find(Page& page, Id id) { return page.layerById(id); }
    static QString get(const Layer& layer) { return layer.name(); }
    static void set(Layer& layer, const QString& name) { layer.setName(name); }
    // The step has the same name whatever the layer is renamed to, so the value is ignored.
    static const char* name(const QString&) { return "Rename Layer"; }
};

/// Whether the player shows the layer at first.
struct LayerVisible
{
    using Target = Layer;
    using Value = bool;
    static Layer* find(Page& page, Id id) { return page.layerById(id); }
    static bool get(const Layer& layer) { return layer.isVisible(); }
    static void set(Layer& layer, bool visible) { layer.setVisible(visible); }
    // The name follows the value passed in: true gives "Show Layer", false "Hide Layer".
    static const char* name(bool visible) { return visible ? "Show Layer" : "Hide Layer"; }
};

/// Whether the canvas shows the layer.
struct LayerSceneVisible
{
    using Target = Layer;
    using Value = bool;
    static Layer* find(Page& page, Id id) { return page.layerById(id); }
    static bool get(const Layer& layer) { return layer.isSceneVisible(); }
    static void set(Layer& layer, bool visible) { layer.setSceneVisible(visible); }
    static const char* name(bool visible) { return visible ? "Show Layer on the Canvas" : "Hide Layer on the Canvas"; }
};

using LayerChangeNameCommand = ChangeValueCommand<LayerName>;
using ChangeLayerVisibleCommand = ChangeValueCommand<LayerVisible>;
using ChangeLayerSceneVisibleCommand = ChangeValueCommand<LayerSceneVisible>;

} // namespace undo_cmds
