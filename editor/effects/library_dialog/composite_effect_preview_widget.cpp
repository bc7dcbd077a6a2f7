#include "editor/effects/library_dialog/composite_effect_preview_widget.h"

#include "editor/canvas/page_edit.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/items/scene/item_types.h"
#include "editor/services/util/system.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 10;

} // namespace

CompositeEffectPreviewWidget::CompositeEffectPreviewWidget(QWidget* parent)
    : QFrame(parent)
    , m_edit(new PageEdit(false, Qt::AlignCenter, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(m_edit);
    m_edit->setAdaptiveScale(true);
    m_edit->setContextMenuPolicy(Qt::NoContextMenu);
}

void CompositeEffectPreviewWidget::setPage(Page* page)
{
    m_page = page;
    m_edit->setPage(page);
}

void CompositeEffectPreviewWidget::keyPressEvent(QKeyEvent* event)
{
    const Layer* layer = m_page ? m_page->layerAt(0) : nullptr;
    const Element* sample = layer ? layer->elementManager()->elements().value(0) : nullptr;
    const bool guarded = sample && sample->currentMode() != item_mode::kEditing;
    if (guarded
        && (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) || util::isDeleteKey(*event))) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
