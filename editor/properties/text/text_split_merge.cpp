// Splitting text boxes into one box a line, and merging text boxes in reading order.

#include "editor/document/elements/element.h"
#include "editor/document/elements/text_util.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/properties/text/property_text_widget.h"
#include "editor/undo/structure/text_commands.h"
#include "editor/undo/undo_stack.h"
#include "model/elements/element_text.h"

#include <algorithm>

QList<Element*> PropertyTextWidget::textElements()
{
    QList<Element*> texts;
    for (Element* element : elementsToEdit()) {
        if (element->isType("text") && !element->isLocked())
            texts.append(element);
    }
    return texts;
}

void PropertyTextWidget::onSplitClicked()
{
    const QList<Element*> texts = textElements();
    if (texts.isEmpty())
        return;
    QList<undo_cmds::TextSplitCommand::ElementLines> entries;
    for (Element* element : texts) {
        const QString html = QString::fromStdString(element->model()->As<ztc::ElementText>()->GetContent());
        if (html.isEmpty())
            continue;
        const QStringList lines = text_util::lineHtmls(html);
        // A box with a single line has nothing to split and is left as it is, even when others in
        // the selection are split.
        if (lines.size() > 1)
            entries.append({element, lines});
    }
    // The layer is that of the page on which the first selected text box lies, whether or not that
    // box itself has lines to split.
    Page* page = texts.first()->page();
    Layer* layer = page ? page->selectionModel()->currentLayerToEdit() : nullptr;
    if (entries.isEmpty() || !layer)
        return;
    // The panel does not push the command itself but hands it on through its undoCommandYielded
    // signal.
    undo_stack::yield(this, &PropertyTextWidget::undoCommandYielded, new undo_cmds::TextSplitCommand(*layer, entries));
}

void PropertyTextWidget::onMergeClicked()
{
    QList<Element*> texts = textElements();
    if (texts.isEmpty())
        return;
    Page* page = texts.first()->page();
    Layer* layer = page ? page->selectionModel()->currentLayerToEdit() : nullptr;
    if (!layer)
        return;
    // Sorts by top edge, then by left edge. Boxes at (50, 10), (10, 10) and (0, 40) are merged as
    // (10, 10), (50, 10), (0, 40). The tops are compared exactly, so a box one unit lower comes
    // later even if it lies further left. Boxes at the same position keep their order in the
    // selection.
    std::stable_sort(texts.begin(), texts.end(), [](const Element* a, const Element* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    undo_stack::yield(this, &PropertyTextWidget::undoCommandYielded, new undo_cmds::TextMergeCommand(*layer, texts));
}
