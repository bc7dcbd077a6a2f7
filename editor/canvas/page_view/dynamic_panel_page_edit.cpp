/*
 * Edits one state page of a dynamic panel with the panel's outline laid over it, and makes the
 * picture that the panel keeps for each state. On a save, the shown state is drawn from this
 * frame's own scene; storeMissingSnapshots() fills in states without a picture through
 * drawState(), which loads each into a short-lived editor. Both ways draw with drawStatePage() and
 * store with storeStateSnapshot(), whose resource id the panel then keeps by state index.
 */
#include "editor/canvas/page_view/dynamic_panel_page_edit.h"

#include "editor/canvas/page_view/dynamic_panel_dummy_item.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/dynamic_panel_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/items/scene/page_graphics_scene.h"
#include "editor/services/util/files.h"

#include <QFile>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <optional>

namespace {

// PNG is lossless, so this governs how hard the file is compressed and not how the picture looks.
constexpr int kSnapshotQuality = 50;

} // namespace

DynamicPanelPageEdit::DynamicPanelPageEdit(DynamicPanelElement* panel, QWidget* parent)
    : PageEdit(false, Qt::AlignLeft | Qt::AlignTop, parent)
    , m_panel(panel)
{
    connect(panel->layer()->elementManager(), &ElementManager::elementChanged, this,
            &DynamicPanelPageEdit::onElementChanged);
    PageGraphicsView* canvas = view();
    canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    canvas->verticalScrollBar()->setStyleSheet("width:7px; padding-right:1px;");
    canvas->horizontalScrollBar()->setStyleSheet("height:8px; padding-bottom:1px;");
}

void DynamicPanelPageEdit::fitDummy()
{
    if (m_dummy)
        m_dummy->setRect(0, 0, m_panel->width(), m_panel->height());
}

void DynamicPanelPageEdit::onPageChanged(Page* page, const Page* previous)
{
    // The scene's reset has deleted the dummy of the previous page.
    if (previous)
        m_dummy = nullptr;
    if (!page)
        return;
    // Each page gets a new outline, since it lives in the scene; addItem() hands its ownership
    // over.
    m_dummy = new DynamicPanelDummyItem(m_panel, nullptr);
    m_dummy->setPos(0, 0);
    fitDummy();
    scene()->addItem(m_dummy);
}

void DynamicPanelPageEdit::onElementChanged(Element* element, int change, int, const QVariant&, void*)
{
    if (element != m_panel)
        return;
    if (change == element_change::Refresh || change == element_change::Width || change == element_change::Height
        || change == element_change::Rect || change == element_change::DynamicPanelMovable)
        fitDummy();
}

void DynamicPanelPageEdit::beginToSave()
{
    PageEdit::beginToSave();
    updateStateSnapshot();
}

Page* DynamicPanelPageEdit::statePage()
{
    const Page* shown = page();
    // page() gives a const page; the writable one comes from the panel, by index.
    return shown ? m_panel->panelPage(m_panel->panelIndexOf(shown)) : nullptr;
}

void DynamicPanelPageEdit::updateStateSnapshot()
{
    Page* shown = statePage();
    if (!shown || !shown->selectionModel()->currentLayer())
        return;
    // The size that a lesson stores stays until a step changes the page; the picture shows what its elements fill.
    if (shown->isModified() || shown->contentSize().isEmpty())
        shown->updateContentSize();
    const int index = m_panel->panelIndexOf(shown);
    // An unchanged state that has a picture keeps it, so a save does not draw and store it again.
    if (!shown->isModified() && !m_panel->panelSnapshot(index).isEmpty())
        return;
    const QSize size = shown->measuredContentSize();
    if (size.width() <= 0 || size.height() <= 0)
        return;
    // When storing fails, the panel keeps the picture it had.
    if (const std::optional<QString> id = storeStateSnapshot(*shown, drawStatePage(size)))
        m_panel->setPanelSnapshot(index, *id);
    scene()->beginToSave();
}

QPixmap DynamicPanelPageEdit::drawState(DynamicPanelElement& panel, int index)
{
    Page* state = panel.panelPage(index);
    if (!state)
        return {};
    const auto layers = state->layers();
    // A state with no element on any layer gets no picture.
    if (std::none_of(layers.begin(), layers.end(), [](const Layer* layer) { return !layer->elements().isEmpty(); }))
        return {};
    DynamicPanelPageEdit edit(&panel);
    edit.setAttribute(Qt::WA_DontShowOnScreen);
    edit.setPage(state);
    const QPixmap picture = edit.drawStatePage(state->measuredContentSize());
    // The page is taken out of the scene while the editor is still whole, before it goes out of
    // scope.
    edit.setPage(nullptr);
    return picture;
}

void DynamicPanelPageEdit::storeMissingSnapshots(Page& page)
{
    QList<Element*> panels;
    page.enumElementsByType(panels, QStringLiteral("dynamicPanel"));
    for (Element* element : qAsConst(panels)) {
        auto* panel = dynamic_cast<DynamicPanelElement*>(element);
        for (int index = 0; panel && index < panel->panelCount(); ++index) {
            Page* state = panel->panelPage(index);
            if (!state || !panel->panelSnapshot(index).isEmpty())
                continue;
            const QPixmap picture = drawState(*panel, index);
            // The state stays without a picture and is tried again at the next call.
            if (picture.isNull())
                continue;
            if (const std::optional<QString> id = storeStateSnapshot(*state, picture); id && !id->isEmpty())
                panel->fillPanelSnapshot(index, *id);
        }
    }
}

QPixmap DynamicPanelPageEdit::drawStatePage(const QSize& size)
{
    if (!page() || size.width() <= 0 || size.height() <= 0)
        return {};
    beginToGrapSnapshot();
    // Hidden for the drawing, or the outline and the close mark would be in the picture.
    if (m_dummy)
        m_dummy->hide();
    // One pixel more each way: content of 300 by 200 gives a picture of 301 by 201, so column 300
    // and row 200 still fit. Source and target areas are the same, so the page is drawn at full
    // size whatever the view's zoom.
    QPixmap picture(size.width() + 1, size.height() + 1);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        const QRectF area(0, 0, size.width() + 1, size.height() + 1);
        scene()->render(&painter, area, area, Qt::KeepAspectRatio);
    }
    if (m_dummy)
        m_dummy->show();
    endGrabSnapshot();
    return picture;
}

// The picture goes through a temporary file, removed once add() has returned. The caller gets only
// the id, or nothing when the picture is null or cannot be written.
std::optional<QString> DynamicPanelPageEdit::storeStateSnapshot(Page& state, const QPixmap& picture)
{
    const QString file = util::snapshotTempFileName("png");
    if (picture.isNull() || !picture.save(file, "PNG", kSnapshotQuality))
        return std::nullopt;
    const QString id = state.courseware()->resourceManager()->add(file, ztc::ResourceLocation::Local).id();
    QFile::remove(file);
    return id;
}
