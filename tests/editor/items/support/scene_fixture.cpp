/*
 * Builds a small courseware in the model, writes it as the editor's XML and opens that, so tests
 * work on a document that came through the editor's own reader. The constructor then ties the
 * scene to the undo stack and shows the page. The accessors look objects up at each call and
 * record a test failure for a missing one, except item(), which answers null.
 */
#include "tests/editor/items/support/scene_fixture.h"

#include "editor/document/courseware/courseware_util.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/items/element/element_item.h"
#include "editor/items/scene/layer_item.h"
#include "editor/items/scene/page_graphics_item.h"
#include "editor/services/settings/courseware_folders.h"
#include "tests/model/document_builder.h"
#include "tests/support/qt/paths.h"

#include <QDir>
#include <QResource>

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace items_test {

namespace {

QString buildXml(const SceneFixture::Fill& fill)
{
    ztc::Courseware model(&builder::Factories());
    model.SetWidth(1280);
    model.SetHeight(720);
    ztc::Page& page = builder::AddPage(*model.AddStory(1), SceneFixture::kPage);
    // The new page already has a layer at index 0, which only gets its id here; the second is
    // inserted at index GetLayerCount(), that is, after it. The fill runs last and so finds both.
    page.GetLayerAt(0)->SetId(SceneFixture::kBaseLayer);
    page.NewLayer(page.GetLayerCount(), SceneFixture::kUpperLayer)->SetSceneVisible(true);
    if (fill)
        fill(model, page);
    return courseware_util::toEditorXml(model);
}

} // namespace

bool loadEditorPictures()
{
    // The static keeps the first answer for the process, a failure included. An empty folder is
    // ruled out on its own, since all_of() is true for an empty range.
    static const bool loaded = [] {
        const QDir styles(test_support::toQString(test_support::buildPath("resources/style")));
        const QStringList bundles = styles.entryList({"*.brc"}, QDir::Files);
        return !bundles.isEmpty() && std::all_of(bundles.begin(), bundles.end(), [&styles](const QString& bundle) {
            return QResource::registerResource(styles.absoluteFilePath(bundle));
        });
    }();
    return loaded;
}

void place(ztc::Element& element, int x, int y, int width, int height)
{
    ztc::PropertyLayout& layout = element.GetLayout();
    layout.x = x;
    layout.y = y;
    layout.width = width;
    layout.height = height;
}

SceneFixture::SceneFixture(const Fill& fill)
{
    EXPECT_TRUE(loadEditorPictures());
    EXPECT_TRUE(courseware_util::openFromXml(*m_courseware, buildXml(fill)));
    m_courseware->setResRootDir(courseware_folders::coursewareResDir());
    m_courseware->setModified(false);
    // Connected before setPage(), so a command yielded while the page is being shown reaches the
    // stack too.
    QObject::connect(m_scene.get(), &PageGraphicsScene::undoCommandYielded, &m_undo.stack(),
                     [](QUndoCommand* command) { undo_stack::pushYielded(command); });
    m_scene->setUndoStack(&m_undo.stack());
    m_scene->setPage(&page());
}

SceneFixture::~SceneFixture()
{
    // The canvas goes before the document that it shows, and both before the commands that name it.
    m_scene.reset();
    // The commands are deleted while m_courseware still stands, as that member goes only after
    // this body.
    m_undo.stack().clear();
}

Page& SceneFixture::page()
{
    Page* page = m_courseware->pageById(kPage);
    EXPECT_NE(page, nullptr);
    return *page;
}

Layer& SceneFixture::layer(Id id)
{
    Layer* layer = page().layerById(id);
    EXPECT_NE(layer, nullptr);
    return *layer;
}

Element& SceneFixture::element(Id id)
{
    Element* element = page().elementById(id);
    EXPECT_NE(element, nullptr) << "no element " << id;
    return *element;
}

PageGraphicsItem& SceneFixture::pageItem()
{
    EXPECT_NE(m_scene->pageItem(), nullptr);
    return *m_scene->pageItem();
}

LayerItem& SceneFixture::layerItem(Id layerId)
{
    LayerItem* item = m_scene->layerItem(&layer(layerId));
    EXPECT_NE(item, nullptr);
    return *item;
}

ElementItem* SceneFixture::item(Id elementId)
{
    for (LayerItem* layerItem : pageItem().layerItems()) {
        if (ElementItem* found = layerItem->elementItem(elementId))
            return found;
    }
    return nullptr;
}

void SceneFixture::runDeferredDeletes()
{
    // Processing events in the ordinary way can leave deferred deletions waiting for an outer
    // loop; naming the event type delivers them now, for every receiver.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QImage SceneFixture::render(double scale, double margin, QPainter::RenderHints hints)
{
    const QRectF source = m_scene->contentBoundingRect().adjusted(-margin, -margin, margin, margin);
    // With a scale of 2 and a margin of 10, content of 1280 x 720 gives a source of 1300 x 740 and
    // an image of 2600 x 1480. A new QImage holds undefined pixels, hence the fill before
    // painting.
    QImage image((source.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHints(hints);
    m_scene->render(&painter, QRectF(QPointF(0, 0), source.size() * scale), source);
    return image;
}

} // namespace items_test
