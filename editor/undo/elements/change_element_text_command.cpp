/*
 * Swaps the state of text and input text elements between an old and a new set of parallel lists,
 * where position i belongs to target i. Texts and cursors come with the constructor; styles, sizes
 * and line letters are optional and come through setters. apply() writes one set, and the attached
 * effect commands then run after the text, forwards on redo and backwards on undo.
 */
#include "editor/undo/elements/change_element_text_command.h"

#include "editor/document/elements/text_element.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/undo/step_names.h"
#include "model/elements/element_input_text.h"
#include "model/elements/element_text.h"

namespace undo_cmds {

ChangeElementTextCommand::ChangeElementTextCommand(Element& element, const QString& oldText, const QString& newText,
                                                   int oldCursorPosition, int newCursorPosition, QUndoCommand* parent)
    : ElementUndoCommand(ElementCommandKind::Text, element, parent)
    , m_oldTexts{oldText}
    , m_newTexts{newText}
    , m_oldCursorPositions{oldCursorPosition}
    , m_newCursorPositions{newCursorPosition}
{
    // This calls the static member, which hides the namespace function of the same name.
    setText(stepName());
}

ChangeElementTextCommand::ChangeElementTextCommand(const Page& page, const QList<Element*>& elements,
                                                   const QList<QString>& oldTexts, const QList<QString>& newTexts,
                                                   const QList<int>& oldCursorPositions,
                                                   const QList<int>& newCursorPositions, QUndoCommand* parent)
    : ElementUndoCommand(ElementCommandKind::Text, page, elements, parent)
    , m_oldTexts(oldTexts)
    , m_newTexts(newTexts)
    , m_oldCursorPositions(oldCursorPositions)
    , m_newCursorPositions(newCursorPositions)
{
    setText(stepName());
}

ChangeElementTextCommand::~ChangeElementTextCommand() = default;

QString ChangeElementTextCommand::stepName()
{
    // The qualification is needed: a bare stepName("Typing") would find only this member, which
    // takes no argument.
    return undo_cmds::stepName("Typing");
}

void ChangeElementTextCommand::setEffectCommands(const QList<QUndoCommand*>& commands)
{
    // A second call replaces the earlier commands. Their order here is the order in which redo()
    // runs them.
    m_effectCommands.clear();
    for (QUndoCommand* command : commands)
        m_effectCommands.emplace_back(command);
}

ChangeElementTextCommand::Styles ChangeElementTextCommand::copy(const QList<ztc::PropertyText*>& styles)
{
    Styles copies;
    // The styles are copied by value, so later edits of the element do not reach the record. A
    // null style keeps its slot: for (a, null, c) the copy of c stays at position 2.
    for (const ztc::PropertyText* style : styles)
        copies.push_back(style ? std::make_unique<ztc::PropertyText>(*style) : nullptr);
    return copies;
}

void ChangeElementTextCommand::setTextStyles(const QList<ztc::PropertyText*>& before,
                                             const QList<ztc::PropertyText*>& after)
{
    m_oldStyles = copy(before);
    m_newStyles = copy(after);
}

void ChangeElementTextCommand::setSizes(const QList<QSize>& before, const QList<QSize>& after)
{
    m_oldSizes = before;
    m_newSizes = after;
}

void ChangeElementTextCommand::setLineLetters(const QList<QString>& before, const QList<QString>& after)
{
    m_oldLineLetters = before;
    m_newLineLetters = after;
}

bool ChangeElementTextCommand::apply(const QList<QString>& texts, const QList<int>& cursors, const Styles& styles,
                                     const QList<QSize>& sizes, const QList<QString>& lineLetters)
{
    // False means that the page or all targets are gone; undo() and redo() then leave the effect
    // commands alone too.
    if (!page())
        return false;
    const auto targets = indexedElements();
    if (targets.isEmpty())
        return false;
    for (const auto& [index, element] : targets) {
        // The text list decides: a target without a text gets no cursor, style or size either.
        if (index >= texts.size())
            continue;
        ztc::Element& model = *element->model();
        if (auto* text = model.As<ztc::ElementText>()) {
            text->SetContent(texts.at(index).toStdString());
            // An empty entry clears the line letters, a filled one sets them, and a missing one
            // leaves them as they are.
            if (index < lineLetters.size() && lineLetters.at(index).isEmpty())
                text->ClearLineLetters();
            else if (index < lineLetters.size())
                text->SetLineLetters(lineLetters.at(index).toStdString());
            if (index < cursors.size()) {
                if (auto* editable = dynamic_cast<TextElement*>(element))
                    editable->setCursorPosition(cursors.at(index));
            }
            auto* style = static_cast<ztc::PropertyText*>(model.GetPropertyByType(ztc::PropertyType::Text));
            // The value is copied into the element's own property, so the command keeps its copy
            // for the next step.
            if (index < static_cast<int>(styles.size()) && styles[index] && style)
                *style = *styles[index];
            element->notifyChanged(element_change::TextContent);
            // The size is compared after the text notice, so the recorded one wins should the
            // notice resize the element. With 200x60 recorded and 200x40 found, the height goes
            // back to 60 at the same position. A default QSize is invalid and leaves the size
            // alone.
            if (index < sizes.size() && sizes.at(index).isValid() && sizes.at(index) != element->rect().size()) {
                const QSize& size = sizes.at(index);
                element->setRect(element->x(), element->y(), size.width(), size.height());
            }
        } else if (auto* input = model.As<ztc::ElementInputText>()) {
            input->SetText(texts.at(index).toStdString());
            element->notifyChanged(element_change::TextContent);
        }
    }
    return true;
}

void ChangeElementTextCommand::undo()
{
    if (!apply(m_oldTexts, m_oldCursorPositions, m_oldStyles, m_oldSizes, m_oldLineLetters))
        return;
    // If redo ran commands 1, 2, 3, undo runs 3, 2, 1, so each meets the state that it left
    // behind.
    for (auto command = m_effectCommands.rbegin(); command != m_effectCommands.rend(); ++command)
        (*command)->undo();
    // The commands may have taken away or replaced effects that were selected.
    if (!m_effectCommands.empty())
        page()->selectionModel()->unselectAllEffects();
    setRedoEnabled(true);
}

void ChangeElementTextCommand::redo()
{
    // The enabled check comes first, so a push before any undo does not write the text a second
    // time or move the cursor.
    if (!isRedoEnabled() || !apply(m_newTexts, m_newCursorPositions, m_newStyles, m_newSizes, m_newLineLetters))
        return;
    for (const auto& command : m_effectCommands)
        command->redo();
    if (!m_effectCommands.empty())
        page()->selectionModel()->unselectAllEffects();
    page()->setModified(true);
}

} // namespace undo_cmds
