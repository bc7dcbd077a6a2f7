// One text value given to all selected elements as one undo step.

#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/elements/text_element.h"
#include "editor/properties/text/property_text_widget.h"
#include "editor/properties/text/text_style_list_widget.h"
#include "editor/services/fonts/font_records.h"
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

} // namespace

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
    QList<ztc::Property*> othersBefore;
    std::vector<std::unique_ptr<ztc::PropertyText>> ownedOthersBefore;
    auto collect = [&](int writeKind, int writeValue_, const std::string& writeText) {
        for (Element* element : elements()) {
            auto* style = static_cast<ztc::PropertyText*>(element->model()->GetPropertyByType(ztc::PropertyType::Text));
            if (!style)
                continue;
            auto before = std::make_unique<ztc::PropertyText>(*style);
            if (!writeValue(*style, writeKind, writeValue_, writeText))
                continue;
            const bool isText = element->isType("text");
            QList<Element*>& list = isText ? textElements : otherElements;
            if (list.contains(element)) {
                continue; // Already recorded with its state before the first write.
            }
            list.append(element);
            if (isText) {
                textBefore.push_back(std::move(before));
            } else {
                othersBefore.append(before.get());
                ownedOthersBefore.push_back(std::move(before));
            }
        }
    };
    collect(kind, value, utf8);
    if (styleFlag) {
        switchTo = fontSwitch(fontStyle);
        if (switchTo.now)
            collect(Kind::TextFontFamily, -1, switchTo.now->family.toStdString());
    }
    // A switch of the family is told as a whole new style, so that views take up both changes.
    const int notified = switchTo.now ? static_cast<int>(Kind::TextStyleApplied) : kind;

    QUndoCommand* result = nullptr;
    QUndoCommand* parent = !textElements.isEmpty() && !otherElements.isEmpty() ? new QUndoCommand : nullptr;
    if (!textElements.isEmpty()) {
        QList<QString> oldTexts;
        QList<QString> newTexts;
        QList<int> cursors;
        for (Element* element : qAsConst(textElements)) {
            const auto* box = dynamic_cast<const TextElement*>(element);
            cursors.append(box ? box->selectionEnd() : 0);
            oldTexts.append(htmlOf(*element));
            notify(element, notified);
            newTexts.append(htmlOf(*element));
        }
        auto* command = new undo_cmds::ChangeElementTextCommand(*textElements.first()->page(), textElements, oldTexts,
                                                                newTexts, cursors, cursors, parent);
        QList<ztc::PropertyText*> before;
        QList<ztc::PropertyText*> after;
        for (std::size_t index = 0; index < textBefore.size(); ++index) {
            before.append(textBefore[index].get());
            after.append(static_cast<ztc::PropertyText*>(
                textElements.at(static_cast<int>(index))->model()->GetPropertyByType(ztc::PropertyType::Text)));
        }
        command->setTextStyles(before, after);
        command->setText(undo_cmds::propertyStepName(kind));
        if (parent)
            parent->setText(command->text());
        result = parent ? parent : command;
    }
    if (!otherElements.isEmpty()) {
        auto* command = new undo_cmds::ChangeElementsPropertiesCommand(*otherElements.first()->page(), otherElements,
                                                                       othersBefore, ztc::PropertyType::Text, parent);
        QList<ztc::Property*> after;
        for (Element* element : qAsConst(otherElements)) {
            notify(element, notified);
            after.append(element->model()->GetPropertyByType(ztc::PropertyType::Text));
        }
        command->setChange(after, notified);
        result = parent ? parent : command;
    }
    if (result)
        undo_stack::yield(this, &PropertyTextWidget::undoCommandYielded, result);

    m_styleList->setCurrentTextProperty(text());
    if (kind == Kind::TextFontColor)
        return;
    emit editingFinished();
    if (styleFlag) {
        if (switchTo.now)
            showFontBox();
        startDownloads(switchTo.downloads);
    }
}
