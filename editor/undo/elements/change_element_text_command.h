#pragma once

#include "editor/undo/elements/element_undo_command.h"
#include "model/properties/property_text.h"

#include <QList>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

namespace undo_cmds {

/// A finished edit of the text of text elements and input boxes, with the edits of the page's effects that followed
/// it. The builder has made all of it when it hands the command over, so the push does nothing.
///
/// Cursor positions are characters of the plain text. Undo leaves the modified flags as they are.
class ChangeElementTextCommand : public ElementUndoCommand
{
public:
    ChangeElementTextCommand(Element& element, const QString& oldText, const QString& newText, int oldCursorPosition,
                             int newCursorPosition, QUndoCommand* parent = nullptr);
    /// Position i of each list belongs to element i.
    ChangeElementTextCommand(const Page& page, const QList<Element*>& elements, const QList<QString>& oldTexts,
                             const QList<QString>& newTexts, const QList<int>& oldCursorPositions,
                             const QList<int>& newCursorPositions, QUndoCommand* parent = nullptr);
    ~ChangeElementTextCommand() override;

    /// What the Edit menu calls the step, translated.
    static QString stepName();

    /// Takes the commands, already performed, that changed the page's effects with the text; they are undone after
    /// the texts and redone after them.
    void setEffectCommands(const QList<QUndoCommand*>& commands);
    /// Copies the text styles of the targets before and after the edit, when a style change rewrote the text.
    void setTextStyles(const QList<ztc::PropertyText*>& before, const QList<ztc::PropertyText*>& after);
    /// The sizes of the targets' boxes before and after the edit, in page pixels: a box that fits its text follows the
    /// text when shown, yet undo and redo give back the size as it was stored. The places stay as they are.
    void setSizes(const QList<QSize>& before, const QList<QSize>& after);
    /// The letters of each line of the targets' texts before and after the edit (ztc::ElementText's "lineLetters"),
    /// which the player lays part-text effects out by. An empty entry leaves the stored letters as they are.
    void setLineLetters(const QList<QString>& before, const QList<QString>& after);

    void undo() override;
    void redo() override;

private:
    using Styles = std::vector<std::unique_ptr<ztc::PropertyText>>;

    /// False when no target was found.
    bool apply(const QList<QString>& texts, const QList<int>& cursors, const Styles& styles, const QList<QSize>& sizes,
               const QList<QString>& lineLetters);
    static Styles copy(const QList<ztc::PropertyText*>& styles);

    QList<QString> m_oldTexts;
    QList<QString> m_newTexts;
    QList<int> m_oldCursorPositions;
    QList<int> m_newCursorPositions;
    std::vector<std::unique_ptr<QUndoCommand>> m_effectCommands;
    Styles m_oldStyles;
    Styles m_newStyles;
    QList<QSize> m_oldSizes;
    QList<QSize> m_newSizes;
    QList<QString> m_oldLineLetters;
    QList<QString> m_newLineLetters;
};

} // namespace undo_cmds
