/*
 * Turns changes already written to the text records into undo steps. textChange announces the
 * change to text boxes and to other elements, takes what each one holds before and after its
 * announcement, and joins the two commands when both sorts are present. For a command that the
 * panel holds itself, recordBoxSizes comes before the change and withBoxSizes after it. The
 * selection is read through a reference at each call, so it must stay the same between those two.
 */
#include "editor/properties/text/text_record_steps.h"

#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/elements/text_element.h"
#include "editor/undo/done_steps_command.h"
#include "editor/undo/elements/change_element_text_command.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/step_names.h"
#include "model/elements/element_text.h"
#include "model/properties/property_text.h"

namespace {

using element_change::Kind;

QString htmlOf(const Element& element)
{
    return QString::fromStdString(element.model()->As<ztc::ElementText>()->GetContent());
}

// Gives the element's live record, so whatever is read through the pointer later reflects later
// changes as well.
ztc::PropertyText* mutableTextOf(const Element* element)
{
    return static_cast<ztc::PropertyText*>(element->model()->GetPropertyByType(ztc::PropertyType::Text));
}

} // namespace

// The pointers stay owned by `texts` and must not be used after it is gone.
QList<ztc::PropertyText*> TextRecordSteps::rawPointers(const std::vector<std::unique_ptr<ztc::PropertyText>>& texts)
{
    QList<ztc::PropertyText*> pointers;
    for (const auto& text : texts)
        pointers.append(text.get());
    return pointers;
}

// `boxes` must not be empty and its first element must be on a page, because the command takes its
// page from there. `before` runs parallel to `boxes`.
undo_cmds::ChangeElementTextCommand* TextRecordSteps::notifyTextBoxes(const QList<Element*>& boxes,
                                                                      const QList<ztc::PropertyText*>& before, int kind,
                                                                      QUndoCommand* parent) const
{
    QList<QString> oldTexts;
    QList<QString> newTexts;
    QList<int> cursors;
    QList<QSize> oldSizes;
    QList<QSize> newSizes;
    QList<ztc::PropertyText*> after;
    for (Element* element : boxes) {
        const auto* box = dynamic_cast<const TextElement*>(element);
        cursors.append(box ? box->selectionEnd() : 0);
        // HTML and size have to be read before notify(), since the canvas answers it by rewriting
        // the HTML and fitting the box. Read afterwards, old and new would be equal and undo would
        // bring nothing back.
        oldTexts.append(htmlOf(*element));
        oldSizes.append(element->rect().size());
        notify(element, kind);
        newTexts.append(htmlOf(*element));
        newSizes.append(element->rect().size());
        after.append(mutableTextOf(element));
    }
    // The same cursors serve both directions: undo and redo are given the position that each box
    // had before the announcement.
    auto* command = new undo_cmds::ChangeElementTextCommand(*boxes.first()->page(), boxes, oldTexts, newTexts, cursors,
                                                            cursors, parent);
    command->setTextStyles(before, after);
    command->setSizes(oldSizes, newSizes);
    return command;
}

undo_cmds::ChangeElementsPropertiesCommand* TextRecordSteps::notifyOthers(const QList<Element*>& others,
                                                                          const QList<ztc::PropertyText*>& before,
                                                                          int kind, QUndoCommand* parent) const
{
    // The command is given the old records first and the new ones through setChange, once every
    // element has heard of the change. As above, the list must hold at least one element that is
    // on a page.
    auto* command = new undo_cmds::ChangeElementsPropertiesCommand(*others.first()->page(), others,
                                                                   QList<ztc::Property*>(before.begin(), before.end()),
                                                                   ztc::PropertyType::Text, parent);
    QList<ztc::Property*> after;
    for (Element* element : others) {
        notify(element, kind);
        after.append(mutableTextOf(element));
    }
    command->setChange(after, kind);
    return command;
}

QUndoCommand* TextRecordSteps::textChange(const QList<Element*>& boxes, const QList<ztc::PropertyText*>& boxesBefore,
                                          const QList<Element*>& others, const QList<ztc::PropertyText*>& othersBefore,
                                          int kind, int named) const
{
    QUndoCommand* result = nullptr;
    // A common parent is needed only for a mixed selection. Two boxes and a table give one parent
    // with two children, which the user undoes at once; two boxes alone give just the text
    // command.
    QUndoCommand* parent = !boxes.isEmpty() && !others.isEmpty() ? new QUndoCommand : nullptr;
    if (!boxes.isEmpty()) {
        QUndoCommand* command = notifyTextBoxes(boxes, boxesBefore, kind, parent);
        command->setText(undo_cmds::propertyStepName(named));
        // The undo stack shows the text of the outermost command, so the parent takes over its
        // child's name.
        if (parent)
            parent->setText(command->text());
        result = parent ? parent : command;
    }
    if (!others.isEmpty()) {
        // The other elements come second, so as children of one parent they are redone after the
        // boxes and undone before them.
        QUndoCommand* command = notifyOthers(others, othersBefore, kind, parent);
        result = parent ? parent : command;
    }
    return result;
}

QList<Element*> TextRecordSteps::textBoxes() const
{
    QList<Element*> boxes;
    for (Element* element : m_elements) {
        // Elements without a page are left out because the commands built from this list
        // dereference the page of its first box.
        if (element->isType("text") && element->page())
            boxes.append(element);
    }
    return boxes;
}

std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> TextRecordSteps::recordBoxSizes() const
{
    const QList<Element*> boxes = textBoxes();
    if (boxes.isEmpty())
        return nullptr;
    return std::make_unique<undo_cmds::ChangeElementsPropertiesCommand>(*boxes.first()->page(), boxes, layoutsOf(boxes),
                                                                        ztc::PropertyType::Layout);
}

QList<ztc::Property*> TextRecordSteps::layoutsOf(const QList<Element*>& boxes)
{
    QList<ztc::Property*> layouts;
    for (const Element* element : boxes)
        layouts.append(element->model()->GetPropertyByType(ztc::PropertyType::Layout));
    return layouts;
}

QUndoCommand* TextRecordSteps::withBoxSizes(undo_cmds::ChangeElementsPropertiesCommand* command, int change,
                                            const QList<ztc::Property*>& records,
                                            std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> sizes) const
{
    // Takes ownership at once, so that each path out of here either releases the command to the
    // caller or moves it into the combined step.
    std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> text(command);
    if (!text)
        return nullptr;
    text->setChange(records, change);
    // The boxes are gathered anew here and must be the same ones, in the same order, as when
    // recordBoxSizes ran.
    if (sizes)
        sizes->setChange(layoutsOf(textBoxes()), Kind::Rect);
    // If no box took another size, for instance because the text still fits as before, the text
    // command goes back alone and the sizes are discarded.
    if (!sizes || sizes->changesNothing())
        return text.release();
    // The sizes come first, so that they are undone last: the text records' undo fits each box to its text again.
    const QString name = text->text();
    // The vector is filled with push_back because a braced list would copy its elements, which
    // unique_ptr forbids. The name was taken above while `text` still held its command.
    std::vector<std::unique_ptr<QUndoCommand>> steps;
    steps.push_back(std::move(sizes));
    steps.push_back(std::move(text));
    return new undo_cmds::DoneStepsCommand(name, std::move(steps));
}

std::unique_ptr<QUndoCommand> TextRecordSteps::dropInvisibleBorders() const
{
    QList<Element*> boxes;
    QList<ztc::Property*> outlines;
    for (Element* element : m_elements) {
        const auto* box = dynamic_cast<const TextElement*>(element);
        if (box && box->page() && box->hasInvisibleBorder()) {
            boxes.append(element);
            outlines.append(element->model()->GetPropertyByType(ztc::PropertyType::Shape));
        }
    }
    if (boxes.isEmpty())
        return nullptr;
    // `outlines` points at the live records, so the command has to be made while they still hold
    // the old width and be told of the new one only after the drop.
    auto command = std::make_unique<undo_cmds::ChangeElementsPropertiesCommand>(*boxes.first()->page(), boxes, outlines,
                                                                                ztc::PropertyType::Shape);
    // The cast holds because only elements that passed the dynamic_cast above were added to the
    // list.
    for (Element* element : boxes)
        static_cast<TextElement*>(element)->dropInvisibleBorder();
    // Reported as a style applied, so that undo and redo lay each box out again with the width they put back.
    command->setChange(outlines, Kind::TextStyleApplied);
    return command;
}

void TextRecordSteps::notify(Element* element, int kind) const
{
    element->notifyChanged(kind, ztc::PropertyType::Text, m_sender);
}
