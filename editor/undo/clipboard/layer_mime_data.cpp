#include "editor/undo/clipboard/layer_mime_data.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/layer_util.h"
#include "editor/document/pages/page.h"

const QString LayerMimeData::kType = QStringLiteral("application/x.zt.velbor.layer");

LayerMimeData::LayerMimeData(const QList<Layer*>& layers, bool cut)
{
    if (layers.isEmpty())
        return;
    const Courseware* courseware = layers.first()->courseware();
    if (courseware)
        coursewareId = courseware->id();
    std::set<std::string> resourceIds;
    QSet<int> variableIds;
    for (const Layer* layer : layers) {
        layer->model()->GetResourceList(resourceIds);
        layer_util::relatedVariables(*layer, variableIds);
        addPagesOfPanels(layer->relatedPages(), resourceIds);
        const Page* page = layer->page();
        this->layers.append({page ? page->id() : 0, layer->id(), layer_util::toXml(*layer, cut)});
    }
    addRelatedDependencies(courseware, resourceIds, variableIds);
}

LayerMimeData::LayerMimeData(const QByteArray& bytes)
{
    readBlock(Block::Document, bytes, layers);
}
