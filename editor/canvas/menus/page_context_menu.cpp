/*
 * Fills the canvas's right-click menu once, inside the constructor, from the state the view has at
 * that moment; entries are not refreshed while the menu is open. The current layer's selection
 * decides the branch: an empty one leads to the exercise or page entries, any other to the element
 * entries. The static predicates answer questions about a list of elements without touching the
 * menu, and the add methods use them to leave out or disable entries. Entries hand their work to
 * the view or the undo stack when triggered, so the view must outlive the menu, which is its
 * child.
 */
#include "editor/canvas/menus/page_context_menu.h"

#include "editor/canvas/view/page_graphics_view.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/text_util.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/services/settings/user_rights.h"
#include "editor/services/settings/user_settings.h"
#include "editor/undo/undo_stack.h"
#include "model/elements/element_radio_button.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QUndoStack>
#include <QWidgetAction>

#include <algorithm>
#include <iterator>

namespace {

// The places of the paste-options row's parts.
constexpr QPoint kPasteLabelPos(30, 0);
// The row's parts are placed by hand in the container's coordinates: the label at the top, the
// three buttons 30 pixels below it and 35 pixels apart (30, 65, 100).
constexpr int kPasteButtonsY = 30;
constexpr int kPasteTargetX = 30;
constexpr int kPasteSourceX = 65;
constexpr int kPasteNoneX = 100;

// False for an empty list, so a predicate built on this alone needs no check for an empty
// selection.
template <typename List, typename Predicate>
bool any(const List& elements, Predicate predicate)
{
    return std::any_of(elements.begin(), elements.end(), predicate);
}

// True for an empty list, which is why callers pair it with a size check.
template <typename List, typename Predicate>
bool all(const List& elements, Predicate predicate)
{
    return std::all_of(elements.begin(), elements.end(), predicate);
}

bool isRadioButton(const Element* element)
{
    return element->isType("radioButton");
}

// The group id of the radio button's model, or 0 when the model is of another type or null. The
// callers read 0 as "in no group".
int radioGroupOf(const Element* element)
{
    const auto* radio = dynamic_cast<const ztc::ElementRadioButton*>(element->model());
    return radio ? radio->GetRadioGroupId() : 0;
}

// Tells whether the clipboard's HTML passes the Qt test in text_util; only then does the menu show
// the row of paste formats in place of the plain entry.
bool clipboardHasToolkitHtml()
{
    const QMimeData* data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data && data->hasHtml() && text_util::isQtHtml(data->html());
}

} // namespace

// One locked element is enough to make the whole selection count as locked.
bool PageContextMenu::isLocked(const QList<const Element*>& elements)
{
    return any(elements, [](const Element* e) { return e->isLocked(); });
}

bool PageContextMenu::containsSummaryControl(const QList<const Element*>& elements)
{
    return any(elements, [](const Element* e) { return e->isType("summaryControl"); });
}

// Needs at least two elements, none of them with a parent: a single child element in the selection
// rules the group out.
bool PageContextMenu::canBuildGroup(const QList<const Element*>& elements)
{
    return elements.size() > 1 && all(elements, [](const Element* e) { return e->parent() == nullptr; });
}

bool PageContextMenu::canCancelGroup(const QList<const Element*>& elements)
{
    return any(elements, [](const Element* e) { return e->isType("group"); });
}

// Needs two or more radio buttons, at least one still without a group. Ids 0 and 5 qualify; 5 and
// 7 do not, since both already belong to a group.
bool PageContextMenu::canBuildRadioGroup(const QList<const Element*>& elements)
{
    return elements.size() > 1 && all(elements, isRadioButton)
           && any(elements, [](const Element* e) { return radioGroupOf(e) == 0; });
}

// One grouped button suffices, even a selection of one. With ids 0 and 5 both this and
// canBuildRadioGroup() hold, so the menu offers both entries.
bool PageContextMenu::canCancelRadioGroup(const QList<const Element*>& elements)
{
    return !elements.isEmpty() && all(elements, isRadioButton)
           && any(elements, [](const Element* e) { return radioGroupOf(e) != 0; });
}

// Not the opposite of canUnlock(): a selection that mixes locked and unlocked elements satisfies
// both, and the menu then shows Lock and Unlock together.
bool PageContextMenu::canLock(const QList<const Element*>& elements)
{
    return any(elements, [](const Element* e) { return !e->isLocked(); });
}

bool PageContextMenu::canUnlock(const QList<const Element*>& elements)
{
    return isLocked(elements);
}

// The view is used at once to find the layer, so it must not be null. A view without a current
// layer is treated like one with nothing selected.
PageContextMenu::PageContextMenu(bool withRename, PageGraphicsView* view)
    : QMenu(view)
    , m_view(view)
{
    const Layer* layer = view->currentLayer();
    const QList<const Element*> elements =
        layer ? layer->selectionModel()->selectedElements() : QList<const Element*>();
    if (elements.isEmpty()) {
        if (view->isExerciseTipSelected())
            addDropExerciseActions();
        else
            addPageActions(layer);
        // Leaving here keeps Rename out of the menu when nothing is selected, whatever withRename
        // says.
        return;
    }
    addElementActions(elements);
    // Rename is only announced by a signal; whoever opened the menu has to connect to it. It needs
    // exactly one selected element.
    if (withRename && elements.size() == 1) {
        addSeparator();
        connect(addAction(tr("Rename")), &QAction::triggered, this, &PageContextMenu::renameRequested);
    }
}

// Qt may hide shortcuts in context menus depending on the platform and application settings, so
// each action asks for its own to be shown.
QAction* PageContextMenu::addShortcutAction(const QString& text, const QKeySequence& shortcut)
{
    QAction* action = addAction(text);
    action->setShortcut(shortcut);
    action->setShortcutVisibleInContextMenu(true);
    return action;
}

void PageContextMenu::addDropExerciseActions()
{
    connect(addAction(tr("Edit exercise")), &QAction::triggered, m_view, &PageGraphicsView::editDragDropExercise);
    connect(addAction(tr("Del exercise")), &QAction::triggered, m_view, &PageGraphicsView::delDragDropExercise);
}

// Adds one of three forms: a disabled entry without a shortcut, the row of format buttons, or a
// plain entry that pastes in the target's format. The caller passes false when the selection holds
// a locked element.
void PageContextMenu::addPasteAction(bool enabled)
{
    if (!enabled) {
        addAction(tr("Paste"))->setEnabled(false);
        return;
    }
    if (clipboardHasToolkitHtml()) {
        addPasteFormatTextAction();
        return;
    }
    QAction* paste = addShortcutAction(tr("Paste"), QKeySequence::Paste);
    paste->setEnabled(m_view->canPaste());
    connect(paste, &QAction::triggered, m_view, [this] { m_view->paste(TextPasteOption::PasteTarget); });
}

// The layer may be null here; Select all is then disabled, because no unlocked element is found.
void PageContextMenu::addPageActions(const Layer* layer)
{
    addPasteAction(true);
    QAction* selectAll = addShortcutAction(tr("Select all"), QKeySequence::SelectAll);
    const QList<const Element*> all = layer ? layer->elementManager()->elements().toList() : QList<const Element*>();
    // Select all needs at least one unlocked element, so a layer whose elements are all locked
    // disables it just as an empty one does.
    selectAll->setEnabled(any(all, [](const Element* e) { return !e->isLocked(); }));
    connect(selectAll, &QAction::triggered, m_view, &PageGraphicsView::selectAll);
    addSeparator();

    QUndoStack* stack = undo_stack::current();
    QAction* undo = addShortcutAction(tr("Undo"), QKeySequence::Undo);
    undo->setEnabled(stack && stack->canUndo());
    QAction* redo = addShortcutAction(tr("Redo"), QKeySequence::Redo);
    redo->setEnabled(stack && stack->canRedo());
    // Without a current undo stack both entries stay visible but disabled, and there is nothing to
    // connect them to.
    if (stack) {
        connect(undo, &QAction::triggered, stack, &QUndoStack::undo);
        connect(redo, &QAction::triggered, stack, &QUndoStack::redo);
    }
}

void PageContextMenu::addElementActions(const QList<const Element*>& elements)
{
    // A lock on any selected element disables Cut, Paste and Del for the whole selection, while
    // Copy stays available because it changes nothing.
    const bool locked = isLocked(elements);
    // A cut removes what a delete removes: a state's own look, which Del does not offer, stays.
    const bool removable = !locked && m_view->canDelete();
    QAction* cut = addShortcutAction(tr("Cut"), QKeySequence::Cut);
    cut->setEnabled(removable);
    connect(cut, &QAction::triggered, m_view, &PageGraphicsView::cut);
    addPasteAction(!locked);
    connect(addShortcutAction(tr("Copy"), QKeySequence::Copy), &QAction::triggered, m_view, &PageGraphicsView::copy);
    QAction* del = addShortcutAction(tr("Del"), QKeySequence::Delete);
    del->setEnabled(removable);
    connect(del, &QAction::triggered, m_view, &PageGraphicsView::del);

    // Replacing, saving and clipping work on one file, so these entries appear for a single
    // element only.
    if (elements.size() == 1)
        addMediaActions(*elements.first());
    addGroupActions(elements);
    addSeparator();
    addZLevelActions();
    addSeparator();
    if (canLock(elements))
        connect(addShortcutAction(tr("Lock"), QKeySequence(QStringLiteral("Ctrl+L"))), &QAction::triggered, m_view,
                &PageGraphicsView::lockElements);
    if (canUnlock(elements))
        connect(addShortcutAction(tr("Unlock"), QKeySequence(QStringLiteral("Ctrl+Alt+L"))), &QAction::triggered,
                m_view, &PageGraphicsView::unlockElements);
    addSeparator();
    connect(addAction(tr("Hide")), &QAction::triggered, m_view, &PageGraphicsView::hideElements);
    addSeparator();
    addResourceLibraryActions();
}

void PageContextMenu::addMediaActions(const Element& element)
{
    const bool image = element.isType("image");
    // Other element types get no media entries, and returning before the separator avoids an empty
    // section.
    if (!image && !element.isType("audio") && !element.isType("video"))
        return;
    addSeparator();
    if (image) {
        // Only images offer the choice of size: true keeps the element's size, false takes the
        // other entry's path. Audio and video always pass false.
        QMenu* replace = addMenu(tr("Replace"));
        connect(replace->addAction(tr("Keep Size")), &QAction::triggered, m_view,
                [this] { m_view->replaceFile(true); });
        connect(replace->addAction(tr("Origin Size")), &QAction::triggered, m_view,
                [this] { m_view->replaceFile(false); });
    } else {
        connect(addAction(tr("Replace...")), &QAction::triggered, m_view, [this] { m_view->replaceFile(false); });
    }
    connect(addAction(tr("Save as")), &QAction::triggered, m_view, &PageGraphicsView::saveAsFile);
    if (image) {
        // A clip starts with the rectangle, as a double-click does.
        connect(addAction(tr("Clip")), &QAction::triggered, m_view,
                [this] { m_view->beginToClip(PageGraphicsView::kRectangleClip); });
    }
}

void PageContextMenu::addGroupActions(const QList<const Element*>& elements)
{
    bool added = false;
    // Puts a separator before the first entry that is really added, so a selection that allows no
    // grouping leaves no empty section. The flag is captured by reference to carry over between
    // calls.
    const auto add = [this, &added](const QString& text) {
        if (!added)
            addSeparator();
        added = true;
        return addAction(text);
    };
    if (canBuildRadioGroup(elements))
        connect(add(tr("Build radio group")), &QAction::triggered, m_view, &PageGraphicsView::buildRadioGroup);
    if (canCancelRadioGroup(elements))
        connect(add(tr("Cancel radio group")), &QAction::triggered, m_view, &PageGraphicsView::cancelRadioGroup);
    // The static check looks only at the elements passed in; the view's own check must agree as
    // well.
    if (canBuildGroup(elements) && m_view->canBuildGroup()) {
        QAction* build = add(tr("Build group"));
        build->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
        build->setShortcutVisibleInContextMenu(true);
        connect(build, &QAction::triggered, m_view, &PageGraphicsView::buildGroup);
    }
    if (canCancelGroup(elements)) {
        QAction* cancel = add(tr("Cancel group"));
        cancel->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+G")));
        connect(cancel, &QAction::triggered, m_view, &PageGraphicsView::cancelGroup);
    }
}

void PageContextMenu::addZLevelActions()
{
    // Indexed by the kind that PageGraphicsView::zMove() takes.
    const struct
    {
        // Marked for translation here but stored untranslated; tr() looks it up when the entry is
        // added.
        const char* text;
        void (PageGraphicsView::*move)();
    } entries[] = {
        {QT_TR_NOOP("move up"), &PageGraphicsView::zMoveUp},
        {QT_TR_NOOP("move down"), &PageGraphicsView::zMoveDown},
        {QT_TR_NOOP("move to top"), &PageGraphicsView::zMoveToTop},
        {QT_TR_NOOP("move to bottom"), &PageGraphicsView::zMoveToBottom},
    };
    // The index does double duty: kind 2 asks canZMove(2) and, if allowed, adds "move to top"
    // connected to zMoveToTop. Reordering the table without the view's kinds would test one move
    // and run another.
    for (int kind = 0; kind < int(std::size(entries)); ++kind) {
        if (m_view->canZMove(kind))
            connect(addAction(tr(entries[kind].text)), &QAction::triggered, m_view, entries[kind].move);
    }
}

// Embeds a label and three buttons in the menu as one widget action, so that the format is chosen
// with a single click.
void PageContextMenu::addPasteFormatTextAction()
{
    auto* container = new QFrame(this);
    container->setObjectName("text_paste_container");
    container->setAttribute(Qt::WA_DeleteOnClose);
    auto* label = new QLabel(tr("paste options:"), container);
    label->setObjectName("paste_option");
    label->move(kPasteLabelPos);
    const struct
    {
        const char* name;
        int x;
        const char* tip;
        TextPasteOption option;
    } buttons[] = {
        {"paste_target", kPasteTargetX, QT_TR_NOOP("Paste target format."), TextPasteOption::PasteTarget},
        {"paste_source", kPasteSourceX, QT_TR_NOOP("Paste source format."), TextPasteOption::PasteSource},
        {"paste_none", kPasteNoneX, QT_TR_NOOP("Paste unformat."), TextPasteOption::PasteNone},
    };
    for (const auto& spec : buttons) {
        auto* button = new QPushButton(container);
        button->setObjectName(spec.name);
        button->move(spec.x, kPasteButtonsY);
        button->setToolTip(tr(spec.tip));
        button->setCursor(Qt::PointingHandCursor);
        // Copied out of the table because the table is local to this method, while the click comes
        // after it has returned.
        const TextPasteOption option = spec.option;
        connect(button, &QPushButton::clicked, this, [this, option] {
            m_view->paste(option);
            // A click on a button inside a widget action does not trigger the action, so the menu
            // has to be closed explicitly.
            close();
        });
    }
    auto* action = new QWidgetAction(this);
    // The action takes ownership of the container and shows it in place of a text entry.
    action->setDefaultWidget(container);
    action->setShortcut(QKeySequence::Paste);
    action->setShortcutVisibleInContextMenu(true);
    addAction(action);
}
