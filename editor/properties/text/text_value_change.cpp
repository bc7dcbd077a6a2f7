// One text value given to all selected elements as one undo step, and the steps of the text boxes and tables that
// the panel's edits make.

#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/elements/table_element.h"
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

ztc::PropertyText* mutableTextOf(const Element* element)
{
    return static_cast<ztc::PropertyText*>(element->model()->GetPropertyByType(ztc::PropertyType::Text));
}

} // namespace

void PropertyTextWidget::yieldTextChange(const QList<Element*>& boxes, const QList<ztc::PropertyText*>& boxesBefore,
                                         const QList<Element*>& others, const QList<ztc::PropertyText*>& othersBefore,
                                         int kind, int named)
{
    if (QUndoCommand* step = m_steps.textChange(boxes, boxesBefore, others, othersBefore, kind, named))
        undo_stack::yield(this, &PropertyTextWidget::undoCommandYielded, step);
}

void PropertyTextWidget::endTextUndoCommand(undo_cmds::ChangeElementsPropertiesCommand* command, int change,
                                            std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> sizes)
{
    if (QUndoCommand* step = m_steps.withBoxSizes(command, change, elementProperties(), std::move(sizes)))
        undo_stack::yield(this, &PropertyTextWidget::undoCommandYielded, step);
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
            const auto* table = dynamic_cast<const TableElement*>(element);
            ztc::PropertyText shown = box ? box->shownStyle() : table ? table->shownText() : *style;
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
