#include "player/view/records/element_record.h"

#include "player/core/runtime/elements/checkable_element.h"
#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/core/runtime/elements/input_text_element.h"
#include "player/core/runtime/elements/oral_control_element.h"
#include "player/core/runtime/elements/text_element.h"
#include "player/core/runtime/elements/widget_element.h"

#include <QJsonArray>

namespace ztcp {

std::unique_ptr<ElementRecord> createElementRecord(const QString& type)
{
    std::unique_ptr<ElementRecord> record;
    if (type == QLatin1String("text"))
        record = std::make_unique<TextElementRecord>();
    else if (type == QLatin1String("inputText"))
        record = std::make_unique<InputTextElementRecord>();
    else if (type == QLatin1String("radioButton") || type == QLatin1String("checkBox"))
        record = std::make_unique<CheckableElementRecord>();
    else if (type == QLatin1String("widget"))
        record = std::make_unique<WidgetElementRecord>();
    else if (type == QLatin1String("oralControl"))
        record = std::make_unique<OralControlElementRecord>();
    else
        record = std::make_unique<ElementRecord>();
    record->type = type;
    return record;
}

void ElementRecord::capture(const Element& element)
{
    const Element::Recorded& recorded = element.recorded();
    visible = recorded.visible;
    geometry = QRect(int(recorded.pos.x()), int(recorded.pos.y()), recorded.width, recorded.height);
    rotation = recorded.rotation;
    opacity = recorded.alpha;
    const auto* panel = element.as<DynamicPanelElement>();
    state = panel ? panel->recordedPanel() : recorded.state;
}

void ElementRecord::apply(Element& element) const
{
    Element::Recorded& recorded = element.recorded();
    recorded.visible = visible;
    recorded.pos = geometry.topLeft();
    recorded.width = geometry.width();
    recorded.height = geometry.height();
    recorded.rotation = rotation;
    recorded.alpha = opacity;
    if (auto* panel = element.as<DynamicPanelElement>()) {
        panel->setCurrentPanel(state, nullptr);
        panel->setRecordedPanel(state);
    } else {
        element.setCurrentState(state, nullptr);
        recorded.state = state;
    }
}

void ElementRecord::write(QJsonObject& object) const
{
    object["type"] = type;
    object["visible"] = visible;
    object["x"] = geometry.x();
    object["y"] = geometry.y();
    object["width"] = geometry.width();
    object["height"] = geometry.height();
    object["rotation"] = rotation;
    object["opacity"] = opacity;
    object["state"] = state;
}

void ElementRecord::read(const QJsonObject& object)
{
    visible = object["visible"].toBool();
    geometry = QRect(object["x"].toInt(), object["y"].toInt(), object["width"].toInt(), object["height"].toInt());
    rotation = object["rotation"].toInt();
    opacity = object["opacity"].toInt();
    state = object["state"].toString();
}

void TextElementRecord::capture(const Element& element)
{
    ElementRecord::capture(element);
    if (const auto* text = element.as<TextElement>()) {
        html = text->recordedHtml();
        effects = text->fillEffectIds();
    }
}

void TextElementRecord::apply(Element& element) const
{
    ElementRecord::apply(element);
    if (auto* text = element.as<TextElement>()) {
        text->setRecordedHtml(html);
        text->setFillEffectIds(effects);
    }
}

void TextElementRecord::write(QJsonObject& object) const
{
    ElementRecord::write(object);
    object["html"] = html;
    QJsonArray ids;
    std::copy(effects.begin(), effects.end(), std::back_inserter(ids));
    object["effects"] = ids;
}

void TextElementRecord::read(const QJsonObject& object)
{
    ElementRecord::read(object);
    html = object["html"].toString();
    for (const QJsonValue id : object["effects"].toArray())
        effects.append(id.toInt());
}

void InputTextElementRecord::capture(const Element& element)
{
    ElementRecord::capture(element);
    if (const auto* input = element.as<InputTextElement>())
        text = input->recordedText();
}

void InputTextElementRecord::apply(Element& element) const
{
    ElementRecord::apply(element);
    if (auto* input = element.as<InputTextElement>())
        input->setRecordedText(text);
}

void InputTextElementRecord::write(QJsonObject& object) const
{
    ElementRecord::write(object);
    object["text"] = text;
}

void InputTextElementRecord::read(const QJsonObject& object)
{
    ElementRecord::read(object);
    text = object["text"].toString();
}

void CheckableElementRecord::capture(const Element& element)
{
    ElementRecord::capture(element);
    if (const auto* checkable = element.as<CheckableElement>())
        checked = checkable->recordedChecked();
}

void CheckableElementRecord::apply(Element& element) const
{
    ElementRecord::apply(element);
    auto* checkable = element.as<CheckableElement>();
    if (checkable && element.type() == type)
        checkable->setRecordedChecked(checked);
}

void CheckableElementRecord::write(QJsonObject& object) const
{
    ElementRecord::write(object);
    object["checked"] = checked;
}

void CheckableElementRecord::read(const QJsonObject& object)
{
    ElementRecord::read(object);
    checked = object["checked"].toBool();
}

void WidgetElementRecord::capture(const Element& element)
{
    ElementRecord::capture(element);
    if (const auto* widget = element.as<WidgetElement>()) {
        score = widget->score();
        done = widget->isDone();
        skipped = widget->isSkipped();
    }
}

void WidgetElementRecord::apply(Element& element) const
{
    ElementRecord::apply(element);
    if (auto* widget = element.as<WidgetElement>())
        widget->init(score, done, skipped);
}

void WidgetElementRecord::write(QJsonObject& object) const
{
    ElementRecord::write(object);
    object["total"] = score.totalCount;
    object["correct"] = score.correctCount;
    object["fcorrect"] = score.firstCorrectCount;
    object["done"] = done;
    object["skipped"] = skipped;
}

void WidgetElementRecord::read(const QJsonObject& object)
{
    ElementRecord::read(object);
    score.totalCount = object["total"].toInt();
    score.correctCount = object["correct"].toInt();
    score.firstCorrectCount = object["fcorrect"].toInt(score.correctCount);
    done = object["done"].toBool();
    skipped = object["skipped"].toBool();
}

void OralControlElementRecord::capture(const Element& element)
{
    ElementRecord::capture(element);
    if (const auto* oral = element.as<OralControlElement>())
        result = oral->recordedResult();
}

void OralControlElementRecord::apply(Element& element) const
{
    ElementRecord::apply(element);
    if (auto* oral = element.as<OralControlElement>())
        oral->setRecordedResult(result);
}

void OralControlElementRecord::write(QJsonObject& object) const
{
    ElementRecord::write(object);
    object["score"] = result.score;
    object["pro"] = result.pronunciation;
    object["flu"] = result.fluency;
    object["inte"] = result.integrity;
    object["content"] = result.content;
    object["file_path"] = result.filePath;
}

void OralControlElementRecord::read(const QJsonObject& object)
{
    ElementRecord::read(object);
    result.score = object["score"].toInt();
    result.pronunciation = object["pro"].toInt();
    result.fluency = object["flu"].toInt();
    result.integrity = object["inte"].toInt();
    result.content = object["content"].toString();
    result.filePath = object["file_path"].toString();
}

} // namespace ztcp
