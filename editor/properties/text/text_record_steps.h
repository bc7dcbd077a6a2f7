#pragma once

#include <QList>

#include <memory>
#include <vector>

class Element;
class QUndoCommand;

namespace ztc {
class Property;
struct PropertyText;
} // namespace ztc

namespace undo_cmds {
class ChangeElementTextCommand;
class ChangeElementsPropertiesCommand;
} // namespace undo_cmds

/// The undo steps of a change of the text records of a text panel's selection, made after the records were written:
/// each element hears of the change from the panel, which the canvas answers for a text box by writing its HTML anew
/// and fitting the box to it, and the step gives back what that changed. It reads the panel's list of selected
/// elements, which the panel keeps; `before` holds each element's record as it was, and a command is a child of
/// `parent` when there is one.
class TextRecordSteps
{
public:
    /// `sender` is the panel, which the elements name when they announce the change.
    TextRecordSteps(const QList<Element*>& elements, void* sender)
        : m_elements(elements)
        , m_sender(sender)
    {}

    static QList<ztc::PropertyText*> rawPointers(const std::vector<std::unique_ptr<ztc::PropertyText>>& texts);
    /// The step gives back each box's HTML, text record and size.
    undo_cmds::ChangeElementTextCommand* notifyTextBoxes(const QList<Element*>& boxes,
                                                         const QList<ztc::PropertyText*>& before, int kind,
                                                         QUndoCommand* parent) const;
    /// For the other elements (tables); the step gives back the text record.
    undo_cmds::ChangeElementsPropertiesCommand* notifyOthers(const QList<Element*>& others,
                                                             const QList<ztc::PropertyText*>& before, int kind,
                                                             QUndoCommand* parent) const;
    /// The step of both, named after the change kind `named`; null when neither list holds an element.
    QUndoCommand* textChange(const QList<Element*>& boxes, const QList<ztc::PropertyText*>& boxesBefore,
                             const QList<Element*>& others, const QList<ztc::PropertyText*>& othersBefore, int kind,
                             int named) const;
    /// The selected text boxes, on a page.
    QList<Element*> textBoxes() const;
    /// A box fits itself to its text record anew, so the step of a change of the records that a panel's command holds
    /// records the boxes' sizes too: made before the change, null without a text box.
    std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> recordBoxSizes() const;
    /// The panel's command ended with the records as they are now, with the sizes as part of its step when a box
    /// took another size; null without a command.
    QUndoCommand* withBoxSizes(undo_cmds::ChangeElementsPropertiesCommand* command, int change,
                               const QList<ztc::Property*>& records,
                               std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> sizes) const;
    /// Drops the width of every selected box's outline that cannot be seen, as a step that has run; null when no box
    /// has one.
    std::unique_ptr<QUndoCommand> dropInvisibleBorders() const;

private:
    static QList<ztc::Property*> layoutsOf(const QList<Element*>& boxes);
    void notify(Element* element, int kind) const;

    const QList<Element*>& m_elements;
    void* m_sender;
};
