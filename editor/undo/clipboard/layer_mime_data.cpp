/*
 * Turns layers into clipboard items of page id, layer id and XML, gathering the variables related
 * to each on the way, and reads one block of them back.
 */
#include "editor/undo/clipboard/layer_mime_data.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/layer_util.h"
#include "editor/document/pages/page.h"

const QString LayerMimeData::kType = QStringLiteral("application/x.zt.velbor.layer");

LayerMimeData::LayerMimeData(const QList<const Layer*>& layers, bool cut)
{
    collectDocument(layers, [this, cut](const Layer& layer, QSet<int>& variableIds) {
        layer_util::relatedVariables(layer, variableIds);
        const Page* page = layer.page();
        // A layer without a page is recorded with page id 0.
        this->layers.append({page ? page->id() : 0, layer.id(), layer_util::toXml(layer, cut)});
    });
}

LayerMimeData::LayerMimeData(const QByteArray& bytes)
{
    readBlock(Block::Document, bytes, layers);
}
