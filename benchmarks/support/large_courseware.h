/*
 * Builds a large courseware whose content depends only on its shape, so that benchmarks can repeat
 * the same work. addLargeStory makes the pages and numbers the elements through all of them. The
 * number decides an element's kind and content; its index on the page decides its cell, effect and
 * trigger. The helpers create elements without a position, place then sets it, and the layer takes
 * the finished element over. large_presentation.h uses kindOf, cellOf and sentence too, so a
 * change to them alters both outputs.
 */
#pragma once

#include "model/courseware.h"
#include "model/elements/all_elements.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace bench {

// The defaults give 2000 elements and 500 seconds of silence.
struct CoursewareShape
{
    int pages = 50;
    int elementsPerPage = 40;
    std::int64_t pageDuration = 10'000; ///< Milliseconds of silence on each page.
};

namespace detail {

// Eight columns of 160 pixels and the five rows of cellOf cover 1280 x 700 pixels.
constexpr int kGridColumns = 8;
constexpr int kCellWidth = 160;
constexpr int kCellHeight = 140;

// The Chinese words make the text need more than Latin glyphs.
inline std::string sentence(int number)
{
    return "Sentence " + std::to_string(number) + " of the lesson, 今天的课文";
}

inline std::unique_ptr<ztc::Element> newText(int number)
{
    auto text = std::make_unique<ztc::ElementText>();
    const std::string html =
        R"(<p align="left"><span style="font-size:20px; color:#333333;">)" + sentence(number) + "</span></p>";
    text->SetContent(html);
    text->SetPlayerContent(html);
    return text;
}

// Number 13 gives the resource "picture13" with the file "picture13.png". The picture names the
// same resource as its current and its original one.
inline std::unique_ptr<ztc::Element> newPicture(ztc::Courseware& courseware, int number)
{
    auto picture = std::make_unique<ztc::ElementPic>();
    const std::string id = "picture" + std::to_string(number);
    courseware.GetResources().Add(id, "png", id + ".png", "", 0, "", "image", ztc::ResourceLocation::Local);
    picture->SetResId(id);
    picture->SetOriginResId(id);
    return picture;
}

inline std::unique_ptr<ztc::Element> newTable()
{
    auto table = std::make_unique<ztc::ElementTable>();
    // The size is set before the cell at 0, 0 is asked for; the other three cells stay without
    // text.
    table->SetRowCount(2);
    table->SetColumnCount(2);
    table->GetItem(0, 0)->SetText("Cell");
    return table;
}

// The children get no position here; place goes down into them.
inline std::unique_ptr<ztc::Element> newGroup(int number)
{
    auto group = std::make_unique<ztc::ElementGroup>();
    group->AddChild(std::make_unique<ztc::ElementRoundRect>());
    group->AddChild(newText(number));
    return group;
}

/// What the element of a number is: three texts in ten, two pictures, then a rectangle, a circle, an arrow, a group and
/// a star, one in four of which is a table.
enum class Kind { Text, Picture, Rect, Circle, Arrow, Group, Table, Star };

// Takes numbers from 0 up. 40 in a row hold 12 texts, 8 pictures, 4 each of rectangles, circles,
// arrows and groups, 3 stars and a table.
inline Kind kindOf(int number)
{
    switch (number % 10) {
    case 0:
    case 1:
    case 2:
        return Kind::Text;
    case 3:
    case 4:
        return Kind::Picture;
    case 5:
        return Kind::Rect;
    case 6:
        return Kind::Circle;
    case 7:
        return Kind::Arrow;
    case 8:
        return Kind::Group;
    default:
        // 9, 49 and 89 are tables; 19, 29 and 39 are stars.
        return number % 40 == 9 ? Kind::Table : Kind::Star;
    }
}

/// The grid cell of the element at that index of its page.
struct Cell
{
    int x, y, width, height;
};

// Index 13 is column 5 of row 1, so x is 800 and y is 140. The ten pixels taken off leave a gap
// between neighbours. From index 40 on, the rows start again at the top, over the first elements.
inline Cell cellOf(int index)
{
    return {index % kGridColumns * kCellWidth, index / kGridColumns % 5 * kCellHeight, kCellWidth - 10,
            kCellHeight - 10};
}

inline std::unique_ptr<ztc::Element> newElement(ztc::Courseware& courseware, int number)
{
    switch (kindOf(number)) {
    case Kind::Text:
        return newText(number);
    case Kind::Picture:
        return newPicture(courseware, number);
    case Kind::Rect:
        return std::make_unique<ztc::ElementRect>();
    case Kind::Circle:
        return std::make_unique<ztc::ElementCircle>();
    case Kind::Arrow:
        return std::make_unique<ztc::ElementOneArrowLine>();
    case Kind::Group:
        return newGroup(number);
    case Kind::Table:
        return newTable();
    // Leaves the switch for the return below it, which also gives the function a result after the
    // last case.
    case Kind::Star:
        break;
    }
    return std::make_unique<ztc::ElementStar>();
}

// Gives the children of a group the same cell, z value and number as the group itself. Elements
// with a higher index lie further up.
inline void place(ztc::Element& element, int index)
{
    ztc::PropertyLayout& layout = element.GetLayout();
    const Cell cell = cellOf(index);
    layout.x = cell.x;
    layout.y = cell.y;
    layout.width = cell.width;
    layout.height = cell.height;
    element.SetZValue(index);
    element.SetName(element.GetTypeName() + " " + std::to_string(index + 1));
    for (ztc::Element* child : element.GetChildren())
        place(*child, index);
}

// The list owns the effect; its fields are filled in through the pointer that Add returns. Times
// are in milliseconds, so the fade lasts half a second.
inline void addFadeIn(ztc::Element& element, std::int64_t startTime)
{
    ztc::Effect& effect = *element.GetEffects().Add(std::make_unique<ztc::Effect>());
    effect.effectValue = ztc::EffectActionType::FadeIn;
    effect.startTime = startTime;
    effect.duration = 500;
}

// The condition holds the element's id, so a click on this very element pauses the main media.
inline void addPauseOnClick(ztc::Element& element)
{
    ztc::Trigger trigger;
    trigger.SetEventCondition(ztc::ClickCondition(element.GetId()));
    trigger.AddCase("Case 1")->AddAction(ztc::NewAction(ztc::ActionType::PauseMainMedia));
    element.GetTriggers().Add(trigger);
}

} // namespace detail

/// Adds a story whose pages are grids of texts, pictures, shapes, lines, groups and a table. Every fourth element fades
/// in and every eighth has a trigger. Each picture has a resource of its own, whose file lesson_pictures::write writes.
inline ztc::Story& addLargeStory(ztc::Courseware& courseware, const CoursewareShape& shape)
{
    ztc::Story& story = *courseware.AddStory(0);
    // True only for the first story: the new one is already counted here.
    story.SetStart(courseware.GetStoryCount() == 1);

    for (int pageIndex = 0; pageIndex < shape.pages; ++pageIndex) {
        const ztc::PagePtr page = courseware.GetPageManager().NewPage(0);
        page->SetName("Page " + std::to_string(pageIndex + 1));
        page->SetNumber(pageIndex);
        page->SetWidth(courseware.GetWidth());
        page->SetHeight(courseware.GetHeight());
        page->SetBackgroundColor("#ffffffff");
        page->GetMediaResources().AddPlaceholder(shape.pageDuration);
        story.Insert(pageIndex, page);
        // The pages follow each other without a gap: at 10000 ms each, the page at index 2 lasts
        // from 20000 to 30000.
        story.SetPageTime(pageIndex, pageIndex * shape.pageDuration, (pageIndex + 1) * shape.pageDuration);

        ztc::ElementList& elements = page->NewLayer(0, 0)->GetElements();
        for (int index = 0; index < shape.elementsPerPage; ++index) {
            // The number runs on over the pages: with 40 to a page, index 3 of the second page is
            // number 43, a picture.
            auto element = detail::newElement(courseware, pageIndex * shape.elementsPerPage + index);
            detail::place(*element, index);
            // Spreads the starts over the page: index 4 of 40 starts at 1000 ms, and index 36 at
            // 9000, so its fade still ends within the page. Multiplying first keeps the
            // whole-number division from giving 0.
            if (index % 4 == 0)
                detail::addFadeIn(*element, shape.pageDuration * index / shape.elementsPerPage);
            // Indexes 1, 9, 17 and so on, which are never among those that fade in.
            if (index % 8 == 1)
                detail::addPauseOnClick(*element);
            // Comes last, since the pointer is empty after the move.
            elements.AddElement(std::move(element));
        }
    }
    // Works from the pages, so it must wait until all of them are in the story with their media.
    story.UpdatePrimaryMediasFromPages();
    return story;
}

} // namespace bench
