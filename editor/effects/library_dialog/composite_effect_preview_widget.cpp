#include "editor/effects/library_dialog/composite_effect_preview_widget.h"

#include "editor/canvas/page_edit.h"
#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/items/scene/item_types.h"
#include "editor/services/util/system.h"
#include "editor/undo/undo_stack.h"

#include <QKeyEvent>
#include <QUndoCommand>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kMargin = 12;
/// The page shows at a fifth of its size, a scale at which the canvas draws it whole and sharp.
constexpr int kScalePercent = 20;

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
    // The sample shows the effect; it is no element of the lesson to be placed.
    m_edit->view()->setTransformGripsShown(false);
    // The canvas takes cut, paste and delete keys itself, so they are kept from it before it sees them.
    m_edit->view()->installEventFilter(this);
    connect(m_edit, &PageEdit::undoCommandYielded, this, [](QUndoCommand* yielded) {
        // The sample's edits are not undone: each is run once and forgotten.
        if (const std::unique_ptr<QUndoCommand> command = undo_stack::take(yielded))
            command->redo();
    });
}

void CompositeEffectPreviewWidget::setPage(Page* page)
{
    m_page = page;
    // As wide and high as the page at its scale, so that the page fills the view and the frame shows round it.
    if (page) {
        const QSize shown = page->courseware()->size() * kScalePercent / 100;
        setFixedSize(shown.grownBy({kMargin, kMargin, kMargin, kMargin}));
    }
    m_edit->setPage(page);
}

bool CompositeEffectPreviewWidget::isKeptFromSample(const QKeyEvent& event) const
{
    const Layer* layer = m_page ? m_page->layerAt(0) : nullptr;
    const Element* sample = layer ? layer->elementManager()->elements().value(0) : nullptr;
    if (!sample || sample->currentMode() == item_mode::kEditing)
        return false;
    // The canvas locks and unlocks through the editor's own undo stack, which knows nothing of this page.
    const bool lock = (event.modifiers() & Qt::ControlModifier) && event.key() == Qt::Key_L;
    return lock || event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Cut) || util::isDeleteKey(event);
}

bool CompositeEffectPreviewWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit->view() && event->type() == QEvent::KeyPress
        && isKeptFromSample(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void CompositeEffectPreviewWidget::keyPressEvent(QKeyEvent* event)
{
    if (isKeptFromSample(*event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
