// One text value given to all selected elements as one undo step, and the steps of the text boxes and tables that
// the panel's edits make.

#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/elements/text_element.h"
#include "editor/properties/text/property_text_widget.h"
#include "editor/services/fonts/font_records.h"
#include "editor/undo/done_steps_command.h"
#include "editor/undo/elements/change_element_text_command.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/step_names.h"
#include "editor/undo/undo_stack.h"
#include "model/elements/element_text.h"
#include "model/properties/property_text.h"

#include <memory>
#include <vector>

namespace {

using element_change::Kind;

/// Writes the value into the style; false when the style already holds it or the kind names no value.
bool writeValue(ztc::PropertyText& style, int kind, int value, const std::string& text)
{
    const bool flag = value == 1;
    auto set = [](auto& field, auto wanted) {
        if (field == wanted)
            return false;
        field = wanted;
        return true;
    };
    switch (kind) {
    case Kind::TextFontColor:
        return set(style.fontColor, text);
    case Kind::TextFontFamily:
        return set(style.fontFamily, text);
    case Kind::TextFontSize:
        return set(style.fontSize, value);
    case Kind::TextLineHeight:
        return set(style.lineHeight, ztc::PropertyText::UsableLineHeight(value));
    case Kind::TextBold:
        return set(style.bold, flag);
    case Kind::TextItalic:
        return set(style.italic, flag);
    case Kind::TextUnderline:
        return set(style.underline, flag);
    case Kind::TextStrikeOut:
        return set(style.strikeOut, flag);
    case Kind::TextScript:
        return set(style.script, static_cast<ztc::TextScript>(value));
    default:
        return false;
    }
}

QString htmlOf(const Element& element)
{
    return QString::fromStdString(element.model()->As<ztc::ElementText>()->GetContent());
}

ztc::PropertyText* mutableTextOf(const Element* element)
{
    return static_cast<ztc::PropertyText*>(element->model()->GetPropertyByType(ztc::PropertyType::Text));
}

} // namespace

QList<ztc::PropertyText*> PropertyTextWidget::rawPointers(const std::vector<std::unique_ptr<ztc::PropertyText>>& texts)
{
    QList<ztc::PropertyText*> pointers;
    for (const auto& text : texts)
        pointers.append(text.get());
    return pointers;
}

undo_cmds::ChangeElementTextCommand* PropertyTextWidget::notifyTextBoxes(const QList<Element*>& boxes,
                                                                         const QList<ztc::PropertyText*>& before,
                                                                         int kind, QUndoCommand* parent)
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
        oldTexts.append(htmlOf(*element));
        oldSizes.append(element->rect().size());
        notify(element, kind);
        newTexts.append(htmlOf(*element));
        newSizes.append(element->rect().size());
        after.append(mutableTextOf(element));
    }
    auto* command = new undo_cmds::ChangeElementTextCommand(*boxes.first()->page(), boxes, oldTexts, newTexts, cursors,
                                                            cursors, parent);
    command->setTextStyles(before, after);
    command->setSizes(oldSizes, newSizes);
    return command;
}

undo_cmds::ChangeElementsPropertiesCommand* PropertyTextWidget::notifyOthers(const QList<Element*>& others,
                                                                             const QList<ztc::PropertyText*>& before,
                                                                             int kind, QUndoCommand* parent)
{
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

void PropertyTextWidget::yieldTextChange(const QList<Element*>& boxes, const QList<ztc::PropertyText*>& boxesBefore,
                                         const QList<Element*>& others, const QList<ztc::PropertyText*>& othersBefore,
                                         int kind, int named)
{
    QUndoCommand* result = nullptr;
    QUndoCommand* parent = !boxes.isEmpty() && !others.isEmpty() ? new QUndoCommand : nullptr;
    if (!boxes.isEmpty()) {
        QUndoCommand* command = notifyTextBoxes(boxes, boxesBefore, kind, parent);
        command->setText(undo_cmds::propertyStepName(named));
        if (parent)
            parent->setText(command->text());
        result = parent ? parent : command;
    }
    if (!others.isEmpty()) {
        QUndoCommand* command = notifyOthers(others, othersBefore, kind, parent);
        result = parent ? parent : command;
    }
    if (result)
        undo_stack::yield(this, &PropertyTextWidget::undoCommandYielded, result);
}

QList<Element*> PropertyTextWidget::textBoxes()
{
    QList<Element*> boxes;
    for (Element* element : elementsToEdit()) {
        if (element->isType("text") && element->page())
            boxes.append(element);
    }
    return boxes;
}

std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> PropertyTextWidget::recordBoxSizes()
{
    const QList<Element*> boxes = textBoxes();
    if (boxes.isEmpty())
        return nullptr;
    return std::make_unique<undo_cmds::ChangeElementsPropertiesCommand>(*boxes.first()->page(), boxes, layoutsOf(boxes),
                                                                        ztc::PropertyType::Layout);
}

QList<ztc::Property*> PropertyTextWidget::layoutsOf(const QList<Element*>& boxes)
{
    QList<ztc::Property*> layouts;
    for (const Element* element : boxes)
        layouts.append(element->model()->GetPropertyByType(ztc::PropertyType::Layout));
    return layouts;
}

void PropertyTextWidget::endTextUndoCommand(undo_cmds::ChangeElementsPropertiesCommand* command, int change,
                                            std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> sizes)
{
    std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> text(command);
    if (!text)
        return;
    text->setChange(elementProperties(), change);
    if (sizes)
        sizes->setChange(layoutsOf(textBoxes()), Kind::Rect);
    if (!sizes || sizes->changesNothing()) {
        undo_stack::yield(this, &PropertyTextWidget::undoCommandYielded, text.release());
        return;
    }
    // The sizes come first, so that they are undone last: the text records' undo fits each box to its text again.
    const QString name = text->text();
    std::vector<std::unique_ptr<QUndoCommand>> steps;
    steps.push_back(std::move(sizes));
    steps.push_back(std::move(text));
    undo_stack::yield(this, &PropertyTextWidget::undoCommandYielded,
                      new undo_cmds::DoneStepsCommand(name, std::move(steps)));
}

void PropertyTextWidget::changeValue(int kind, int value, const QString& textValue)
{
    const bool styleFlag = kind == Kind::TextBold || kind == Kind::TextItalic;
    const QString fontStyle = !styleFlag   ? QString()
                              : value == 1 ? QString::fromLatin1(kind == Kind::TextBold ? "Bold" : "Italic")
                                           : QStringLiteral("Default");
    // Bold and italic may move the text to another weight of its series; that switch is part of this step.
    FontSwitch switchTo;
    const std::string utf8 = textValue.toStdString();

    QList<Element*> textElements;
    std::vector<std::unique_ptr<ztc::PropertyText>> textBefore;
    QList<Element*> otherElements;
    std::vector<std::unique_ptr<ztc::PropertyText>> othersBefore;
    // An element is changed when what it shows differs from the value: a text box may show letters that its record
    // does not hold, and the edit gives the value to both, the record and the letters.
    auto collect = [&](int writeKind, int writeValue_, const std::string& writeText) {
        for (Element* element : elementsToEdit()) {
            ztc::PropertyText* style = mutableTextOf(element);
            if (!style)
                continue;
            const auto* box = dynamic_cast<const TextElement*>(element);
            ztc::PropertyText shown = box ? box->shownStyle() : *style;
            if (!writeValue(shown, writeKind, writeValue_, writeText))
                continue;
            auto before = std::make_unique<ztc::PropertyText>(*style);
            writeValue(*style, writeKind, writeValue_, writeText);
            const bool isText = element->isType("text");
            QList<Element*>& list = isText ? textElements : otherElements;
            if (list.contains(element)) {
                continue; // Already recorded with its state before the first write.
            }
            list.append(element);
            (isText ? textBefore : othersBefore).push_back(std::move(before));
        }
    };
    // The first element's style with the change, before the boxes' letters take it.
    ztc::PropertyText reference = text();
    writeValue(reference, kind, value, utf8);
    collect(kind, value, utf8);
    if (styleFlag) {
        switchTo = fontSwitch(fontStyle, reference);
        if (switchTo.now)
            collect(Kind::TextFontFamily, -1, switchTo.now->family.toStdString());
    }
    // A switch of the family is told as a whole new style, so that views take up both changes.
    const int notified = switchTo.now ? static_cast<int>(Kind::TextStyleApplied) : kind;

    yieldTextChange(textElements, rawPointers(textBefore), otherElements, rawPointers(othersBefore), notified, kind);

    showStyle();
    if (kind == Kind::TextFontColor)
        return;
    emit editingFinished();
    if (styleFlag) {
        if (switchTo.now)
            showFontBox();
        startDownloads(switchTo.downloads);
    }
}
