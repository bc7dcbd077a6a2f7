#include "local_platform/sample/player_preparation.h"

#include "base/primary_media_sign.h"
#include "base/text_util.h"
#include "base/util.h"
#include "model/courseware.h"
#include "model/elements/all_elements.h"
#include "model/triggers/trigger_list.h"

#include <functional>
#include <string>

namespace platform {
namespace {

// Where a declaration is looked for in a tag: past the "<" and the shortest tag name that has a style.
constexpr std::size_t kDeclarationSearchOffset = 6;

/// Calls `change` with the bounds of every tag; it answers where the tag now ends.
void forEachTag(std::string& html, const std::function<std::size_t(std::size_t, std::size_t)>& change)
{
    for (std::size_t start = html.find('<'); start != std::string::npos; start = html.find('<', start + 1)) {
        const std::size_t end = html.find('>', start);
        if (end == std::string::npos)
            return;
        start = change(start, end);
    }
}

/// Gives the declaration `name` the value `value` in each tag that has it.
void displaceDeclaration(std::string& html, const std::string& name, const std::string& value)
{
    const std::string key = name + ':';
    forEachTag(html, [&](std::size_t start, std::size_t end) {
        const std::size_t found = html.find(key, start + kDeclarationSearchOffset);
        const std::size_t semicolon = found < end ? html.find(';', found) : std::string::npos;
        if (semicolon >= end)
            return end;
        const std::size_t valueStart = found + key.size();
        html.replace(valueStart, semicolon - valueStart, value);
        return end + value.size() - (semicolon - valueStart);
    });
}

/// Removes the declaration `name` from each tag that has it.
void cullDeclaration(std::string& html, const std::string& name)
{
    forEachTag(html, [&](std::size_t start, std::size_t end) {
        const std::size_t found = html.find(name, start + kDeclarationSearchOffset);
        const std::size_t semicolon = found < end ? html.find(';', found + name.size()) : std::string::npos;
        if (semicolon >= end)
            return end;
        html.erase(found, semicolon + 1 - found);
        return end - (semicolon + 1 - found);
    });
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

constexpr double kPercent = 0.01;

void prepareText(ztc::Element& element)
{
    auto* text = element.As<ztc::ElementText>();
    if (!text)
        return;
    // With the line heights that the canvas shows, whatever the stored HTML says of them, and its letters in the font
    // that the canvas shows them in.
    const QString html =
        ztcb::text_util::withFixedLineHeights(QString::fromStdString(text->GetContent()),
                                              ztc::PropertyText::UsableLineHeight(text->GetLineHeight()) * kPercent,
                                              ztcb::text_util::unnamedLettersFont(*text));
    text->SetPlayerContent(playerHtml(html.toStdString()));
}

void prepareExercise(ztc::Layer& layer)
{
    ztc::DragDropExercise& exercise = layer.GetExercise();
    for (ztc::DragDropExercise::Question& question : exercise.questions) {
        if (ztc::Element* target = layer.GetElements().GetElementById(question.inputTarget, false))
            target->SetAcceptDrops(true);
        const bool severalInputs = !question.correctInputs.empty() && question.correctInputs.front().size() > 1;
        if (question.inputAlignment != ztc::InputAlignment::Column)
            question.inputAlignment = severalInputs ? ztc::InputAlignment::Row : ztc::InputAlignment::None;
    }
    for (const int id : exercise.candidateInputs) {
        if (ztc::Element* input = layer.GetElements().GetElementById(id, false))
            input->SetDragEnabled(true);
    }
}

/// The page's own triggers at the beginning and the end of its time line fire at those times.
void timeTriggers(ztc::Page& page)
{
    for (ztc::Trigger* trigger : page.GetTriggers()) {
        auto* condition =
            trigger->GetEventCondition() ? trigger->GetEventCondition()->As<ztc::TimeCondition>() : nullptr;
        if (condition && condition->type == ztc::ConditionType::TimelineEnd)
            condition->time = ztcb::util::millisecondsToString(page.GetDuration()).toStdString();
        else if (condition && condition->type == ztc::ConditionType::TimelineBegin)
            condition->time = ztcb::util::millisecondsToString(0).toStdString();
    }
}

void preparePage(ztc::Page& page)
{
    page.AdjustTimerToAbsoluteTime();
    timeTriggers(page);
    page.SetBackgroundRawImage({});
    for (ztc::Layer* layer : page.GetLayers()) {
        for (ztc::Element* element : layer->GetElements()) {
            element->GetEffects().ClearInvalidEffects();
            if (auto* picture = element->As<ztc::ElementPic>())
                picture->SetOriginResId({});
        }
        prepareExercise(*layer);
    }
}

/// Knowledge points are kept by page, and played by the time on the story.
void rebaseKnowledgePoints(ztc::Courseware& courseware)
{
    ztc::KnowledgePointList& points = courseware.GetKnowledgePoints();
    for (int index = points.GetCount() - 1; index >= 0; --index) {
        ztc::KnowledgePoint& point = *points.GetAt(index);
        const ztc::Page* page = courseware.GetPageManager().FindPage(point.pageId);
        if (!page || point.time > page->GetDuration())
            points.RemoveAt(index);
        else
            point.time += page->GetStartTime();
    }
    points.Sort();
}

} // namespace

void prepareForPlayer(ztc::Courseware& courseware)
{
    for (ztc::Story* story : courseware.GetStories()) {
        for (const ztc::PageRef& reference : story->GetPages())
            preparePage(*reference.page);
    }
    // Texts also lie on the pages of panels, which no story holds.
    for (const ztc::Page* page : courseware.GetPageManager().GetPages())
        page->ForEachElement(prepareText);
    rebaseKnowledgePoints(courseware);
}

void packageNarration(ztc::Courseware& courseware)
{
    for (ztc::Story* story : courseware.GetStories()) {
        story->UpdatePrimaryMediasFromPages();
        // Each page's narration is a whole MP3 of its own, which plays as it is.
        for (ztc::MediaResource* slice : story->GetPrimaryMedias()) {
            if (const ztc::Resource* narration = courseware.GetResources().GetById(slice->res)) {
                courseware.GetPrimaryResources().Add(*narration);
                slice->genRes = slice->res;
            }
        }
        // As packaging leaves it, so that packaging the sample unchanged leaves its narration as it is.
        story->SetSign(ztcb::primaryMediaSign(*story).toStdString());
    }
}

std::string playerHtml(const std::string& editorHtml)
{
    std::string html = editorHtml;
    const std::size_t body = html.find("<body");
    const std::size_t bodyEnd = html.rfind("</body>");
    if (body != std::string::npos && bodyEnd != std::string::npos && bodyEnd > body)
        html = "<div" + html.substr(body + 5, bodyEnd - body - 5) + "</div>";

    replaceAll(html, "-qt-block-indent:0;", "");
    cullDeclaration(html, "background-color");
    for (const char* side : {"margin-left", "margin-top", "margin-right", "margin-bottom"})
        displaceDeclaration(html, side, "0px");
    replaceAll(html, "; -qt-line-height-type: fixed;", "px; white-space: pre-wrap; word-wrap:break-word;");

    const std::size_t div = html.find("<div");
    const std::size_t divEnd = html.find('>', div);
    const std::size_t style = html.find("style=\"", div);
    if (div != std::string::npos && style < divEnd)
        html.insert(style + 7, "margin:8px;");
    return html;
}

} // namespace platform
