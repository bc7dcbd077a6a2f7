#pragma once

#include "editor/services/text_paste_option.h"
#include "editor/undo/layers/layer_undo_command.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <memory>
#include <vector>

class Element;

namespace ztc {
class Element;
class ElementText;
} // namespace ztc

// The commands that make text elements: splitting texts into lines, merging texts, and pasting clipboard text.
namespace undo_cmds {

class AddElementsCommand;
class RemoveElementsCommand;

/// Replaces each text element of at least two lines by one text element per line, stacked where it was and in its
/// group. Everything is planned at construction.
class TextSplitCommand : public LayerUndoCommand
{
public:
    /// A text element and the HTML of each of its lines, as the text panel sees them.
    struct ElementLines
    {
        Element* element = nullptr;
        QStringList lines;
    };

    TextSplitCommand(Layer& layer, const QList<ElementLines>& elements, QUndoCommand* parent = nullptr);
    ~TextSplitCommand() override;

    /// The new elements made for the split element of that id; empty for one that was not split.
    QList<ztc::ElementText*> splitedElements(int elementId) const;

    void redo() override;
    void undo() override;

private:
    struct Split
    {
        Id elementId;
        std::vector<std::unique_ptr<ztc::ElementText>> lines;
    };

    std::vector<Split> m_splits;
    std::unique_ptr<RemoveElementsCommand> m_remove;
    std::unique_ptr<AddElementsCommand> m_add;
    QMap<Id, int> m_zValuesBefore;
    QMap<Id, int> m_zValuesAfter;
};

/// Replaces text elements of one group, or of none, by one text element holding all their texts. Texts that show
/// only the placeholder are left alone.
class TextMergeCommand : public LayerUndoCommand
{
public:
    TextMergeCommand(Layer& layer, const QList<Element*>& elements, QUndoCommand* parent = nullptr);
    ~TextMergeCommand() override;

    void redo() override;
    void undo() override;

private:
    std::unique_ptr<RemoveElementsCommand> m_remove;
    std::unique_ptr<AddElementsCommand> m_add;
};

/// Makes a text element of the clipboard text. The canvas fills it while Page::pasteText() is emitted on the first
/// redo; later redos add the element as it was then, with its id, size and format.
class PasteTextCommand : public LayerUndoCommand
{
public:
    PasteTextCommand(Layer& layer, TextPasteOption option, QUndoCommand* parent = nullptr);
    ~PasteTextCommand() override;

    Id elementId() const { return m_elementId; }

    void redo() override;
    void undo() override;

private:
    TextPasteOption m_option;
    Id m_elementId = 0;
    std::unique_ptr<ztc::Element> m_pasted; // The element as the first redo left it.
};

} // namespace undo_cmds
