#include "editor/undo/structure/text_commands.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/undo/layers/remove_elements_command.h"
#include "editor/undo/step_names.h"
#include "editor/undo/structure/add_elements_command.h"
#include "model/elements/element_text.h"

namespace undo_cmds {

namespace {

constexpr char kTextType[] = "text";

Id parentId(const Element& element)
{
    return element.parent() ? element.parent()->id() : 0;
}

AddElementsCommand::ElementInfo infoOf(const ztc::Element& element, Id groupId)
{
    return {element.GetId(), element.Clone(), groupId};
}

/// Whether a text element shows something besides the placeholder.
bool hasText(const Element& element)
{
    const QString text = element_util::textElementPlainText(element).trimmed();
    return !text.isEmpty() && text != element_util::textPlaceholder();
}

/// The steps of a compound leave the recount of effects to it.
void quietSteps(LayerUndoCommand& add, LayerUndoCommand& remove)
{
    add.setRecountsEffects(false);
    remove.setRecountsEffects(false);
}

} // namespace

// Splitting

TextSplitCommand::TextSplitCommand(Layer& layer, const QList<ElementLines>& elements, QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
{
    setText(stepName("Split Text"));
    ElementManager& manager = *layer.elementManager();
    m_zValuesBefore = manager.elementsZValues(0, 0);
    QMap<Id, int> current = m_zValuesBefore;
    QList<AddElementsCommand::ElementInfo> added;
    QList<Element*> removed;
    // The lines of earlier splits are siblings too, though not added yet: line id to the id of its group.
    QList<QPair<Id, Id>> madeLines;
    for (const ElementLines& entry : elements) {
        Element* element = entry.element;
        const auto* text = element && element->isType(kTextType) ? element->model()->As<ztc::ElementText>() : nullptr;
        if (!text || entry.lines.size() < 2)
            continue;
        std::vector<std::unique_ptr<ztc::ElementText>> lines =
            manager.addTextElements(*text, entry.lines, false, element->rect());
        if (lines.empty())
            continue;
        const int z = current.value(element->id(), element->zValue());
        const int count = static_cast<int>(lines.size());
        const QList<Element*> siblings = element->parent() ? element->parent()->children() : manager.elements();
        const auto lift = [&](Id id, int siblingZ) {
            if (siblingZ > z) {
                current.insert(id, siblingZ + count);
                m_zValuesAfter.insert(id, siblingZ + count);
            }
        };
        for (const Element* sibling : siblings) {
            if (sibling != element)
                lift(sibling->id(), current.value(sibling->id(), sibling->zValue()));
        }
        for (const auto& [lineId, groupId] : qAsConst(madeLines)) {
            if (groupId == parentId(*element))
                lift(lineId, current.value(lineId));
        }
        for (int i = 0; i < count; ++i) {
            lines[i]->SetZValue(z + i);
            current.insert(lines[i]->GetId(), z + i);
            m_zValuesAfter.insert(lines[i]->GetId(), z + i);
            added.append(infoOf(*lines[i], parentId(*element)));
            madeLines.append({lines[i]->GetId(), parentId(*element)});
        }
        m_splits.push_back({element->id(), std::move(lines)});
        removed.append(element);
    }
    if (removed.isEmpty())
        return;
    m_add = std::make_unique<AddElementsCommand>(layer, added);
    m_add->setSelectOnRedo(false);
    m_remove = std::make_unique<RemoveElementsCommand>(layer, removed);
    quietSteps(*m_add, *m_remove);
}

TextSplitCommand::~TextSplitCommand() = default;

QList<ztc::ElementText*> TextSplitCommand::splitedElements(int elementId) const
{
    QList<ztc::ElementText*> made;
    for (const Split& split : m_splits) {
        if (split.elementId != elementId)
            continue;
        for (const auto& line : split.lines)
            made.append(line.get());
    }
    return made;
}

void TextSplitCommand::redo()
{
    if (!m_add || !m_remove)
        return;
    Layer* layer = this->layer();
    if (!layer)
        return;
    m_add->redo();
    m_remove->redo();
    ElementManager& manager = *layer->elementManager();
    manager.setElementsZValues(m_zValuesAfter, 0, 0);
    QList<Id> ids;
    for (const Split& split : m_splits) {
        for (const auto& line : split.lines)
            ids.append(line->GetId());
    }
    layer->selectionModel()->selectElements(manager.elementsByIds(ids, true), true);
    recountEffects(*layer->page());
    layer->page()->setModified(true);
}

void TextSplitCommand::undo()
{
    if (!m_add || !m_remove)
        return;
    Layer* layer = this->layer();
    if (!layer)
        return;
    // Last step first, so that each step puts back the group layouts that it found.
    m_remove->undo();
    m_add->undo();
    layer->elementManager()->setElementsZValues(m_zValuesBefore, 0, 0);
    recountEffects(*layer->page());
    restorePageModified(*layer->page());
}

// Merging

TextMergeCommand::TextMergeCommand(Layer& layer, const QList<Element*>& given, QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
{
    setText(stepName("Merge Texts"));
    QList<Element*> elements = given;
    elements.removeAll(nullptr);
    if (!element_util::inSameGroup(constParts(elements)))
        return;
    std::vector<const ztc::ElementText*> texts;
    QList<Element*> taken;
    QPoint topLeft;
    int width = 0;
    int z = 0;
    bool textArea = false;
    for (Element* element : elements) {
        const auto* text = element->model()->As<ztc::ElementText>();
        if (!element->isType(kTextType) || !text || !hasText(*element))
            continue;
        if (taken.isEmpty()) {
            topLeft = element->pos();
            z = element->zValue();
        }
        texts.push_back(text);
        width = std::max(width, element->width());
        z = std::max(z, element->zValue());
        textArea = textArea || text->IsTextArea();
        taken.append(element);
    }
    if (taken.isEmpty())
        return;
    std::unique_ptr<ztc::ElementText> merged =
        layer.elementManager()->addTextElement(texts, textArea, QRect(topLeft, QSize(width, 0)));
    if (!merged)
        return;
    merged->SetZValue(z);
    m_add = std::make_unique<AddElementsCommand>(layer, QList{infoOf(*merged, parentId(*taken.first()))});
    m_remove = std::make_unique<RemoveElementsCommand>(layer, taken);
    quietSteps(*m_add, *m_remove);
}

TextMergeCommand::~TextMergeCommand() = default;

void TextMergeCommand::redo()
{
    if (!m_add || !m_remove)
        return;
    Page* page = this->page();
    if (!page)
        return;
    m_remove->redo();
    m_add->redo();
    recountEffects(*page);
    page->setModified(true);
}

void TextMergeCommand::undo()
{
    if (!m_add || !m_remove)
        return;
    Page* page = this->page();
    if (!page)
        return;
    m_add->undo();
    m_remove->undo();
    recountEffects(*page);
    restorePageModified(*page);
}

// Pasting

PasteTextCommand::PasteTextCommand(Layer& layer, TextPasteOption option, QUndoCommand* parent)
    : LayerUndoCommand(layer, parent)
    , m_option(option)
{
    setText(stepName("Paste"));
}

PasteTextCommand::~PasteTextCommand() = default;

void PasteTextCommand::redo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    ElementManager& manager = *layer->elementManager();
    Page& page = *layer->page();
    Element* element = nullptr;
    if (m_pasted) {
        element = manager.addElement(m_pasted->Clone(), nullptr, true);
    } else {
        element = manager.addTextElement(QString(), 0);
        if (!element)
            return;
        m_elementId = element->id();
        // The canvas pastes the clipboard text into the element before this returns.
        page.announcePasteText(m_elementId, m_option, false);
        element = manager.elementById(m_elementId, true);
        if (element)
            m_pasted = element->model()->Clone();
    }
    if (!element)
        return;
    element->setModified(true);
    page.setModified(true);
}

void PasteTextCommand::undo()
{
    Layer* layer = this->layer();
    if (!layer)
        return;
    layer->elementManager()->removeElement(m_elementId);
    restorePageModified(*layer->page());
}

} // namespace undo_cmds
