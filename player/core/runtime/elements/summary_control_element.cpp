/*
 * Builds the closing content into the model's learned and unlearned groups, then places it on
 * request. The constructor hides the designed children, adds pictures, texts and a restudy button
 * to each group, and wraps the buttons and their labels as run-time elements. Vertical positions
 * come only with dispose, which works on one group at a time. The text queries find the built
 * pieces again by their ids.
 */
#include "player/core/runtime/elements/summary_control_element.h"

#include "model/elements/element_pic.h"
#include "model/elements/element_text.h"
#include "player/core/runtime/builtin_pictures.h"
#include "player/core/runtime/layer.h"
#include "player/core/runtime/page.h"
#include <QCoreApplication>
#include <QSize>

namespace ztcp {

namespace {

/// The element ids of the built content.
enum Piece {
    // The picture and accuracy ids occur in both groups, which works because a lookup stays within
    // one group.
    Picture = 8000,
    AccuracyLabel = 8001,
    AccuracyValue = 8002,
    // The buttons and their labels have an id for each group, since those of both groups become
    // children of the same control.
    LearnedButtonLabel = 8003,
    LearnedButton = 8004,
    Credits = 8005,
    Reminder = 8006,
    UnlearnedButtonLabel = 8007,
    UnlearnedButton = 8008,
};

constexpr int kTextHeight = 53;
// Above the button in both layouts, and also between picture and reminder in the unlearned one.
constexpr int kSectionGap = 20;
constexpr int kLearnedRowGap = 12;
constexpr int kUnlearnedRowGap = 4;
// Added after the full width of the accuracy value. As the value is pulled 8 pixels to the left,
// its box ends 10 pixels before the credits.
constexpr int kCreditsGap = 2;
// The value moves into its label's margin, so that the two read as one line.
constexpr int kValueOverlap = 8;

constexpr char kInk[] = "#333333";
// The scene's text item puts the learner's correct rate in place of this.
constexpr char kAccuracyPlaceholder[] = "{accuracy}";
constexpr char kWidestAccuracy[] = "100%";
// The accuracy and the number of credits stand out in this colour from words in kInk.
constexpr char kGreen[] = "#49b848";

/// A text that the control built into the group, where a designed element may have the same id; null without it.
ztc::ElementText* builtText(ztc::Element* group, Piece id)
{
    // A null group starts the index at -1, so the loop is skipped and the answer is null.
    for (int index = group ? group->GetChildCount() - 1 : -1; index >= 0; --index) {
        if (group->GetChildAt(index)->GetId() == id)
            return group->GetChildAt(index)->As<ztc::ElementText>();
    }
    return nullptr;
}

/// One of the control's own texts as the learner reads it, ready for HTML.
std::string wording(const char* source)
{
    // Escaping comes after translation, so that the "<(" in the reminder becomes "&lt;(" and is
    // not read as the start of a tag.
    return QCoreApplication::translate("ztcp::SummaryControlElement", source).toHtmlEscaped().toStdString();
}

// Inserts the text as it is, so the caller must pass HTML that is already escaped.
std::string span(const char* color, const std::string& text)
{
    return "<span style=\" font-family:'Source Han Sans CN Regular';font-size:25px; color:" + std::string(color)
           + ";\">" + text + "</span>";
}

std::string paragraph(const std::string& content)
{
    return "<p>" + content + "</p>";
}

/// The HTML of each text that the control builds.
std::string accuracyLabelHtml()
{
    return paragraph(span(kInk, wording("本次习题正确率")));
}

std::string accuracyValueHtml()
{
    // The placeholder bypasses wording(), because it must stay exactly as it is for the later
    // replacement to find it.
    return paragraph(span(kGreen, kAccuracyPlaceholder));
}

std::string creditsHtml()
{
    // The number has a span of its own to differ in colour from the words; the added space keeps
    // the two apart.
    return paragraph(span(kInk, wording("本课得学分") + ' ') + "<span style=\" font-size:25px; color:" + kGreen
                     + ";\">10</span>");
}

std::string reminderHtml()
{
    return paragraph(span(kInk, wording("不能偷懒哦<(－︿－)>  认真学，才最快~  继续加油吧!")));
}

std::string restudyLabelHtml()
{
    return "<p align=\"center\">" + span(kInk, wording("重新学习")) + "</p>";
}

/// One of the control's two groups on a page of a given size.
class Content
{
public:
    // Keeps a reference to the group but only the size of the page, so an instance can be made
    // afresh for each build or layout.
    Content(ztc::Element& group, const Page& page)
        : m_group(group)
        , m_page(page.width(), page.height())
    {}

    void buildLearned()
    {
        // Must come first, as it hides whatever the group holds at that moment and would hide the
        // built pieces too.
        hideDesigned();
        addPicture(Picture, builtin_pictures::kLearned, {386, 277});
        addAccuracy();
        addText(Credits, 182, creditsHtml());
        addRestudyButton(LearnedButton, LearnedButtonLabel);
    }

    void buildUnlearned()
    {
        hideDesigned();
        addPicture(Picture, builtin_pictures::kUnfinished, {450, 277});
        addText(Reminder, 594, reminderHtml());
        centre(Reminder);
        // One above the other pieces, which take the group's own z value.
        piece(Reminder).SetZValue(m_group.GetZValue() + 1);
        addAccuracy();
        addRestudyButton(UnlearnedButton, UnlearnedButtonLabel);
    }

    // Works downwards: the picture fixes the row and the row fixes the button. On a page 720 high,
    // with the accuracy and the built sizes, 12 + 53 + 20 + 65 = 150 lies below the picture, so it
    // starts at (720 - 277 - 150) / 2 = 146 and ends at 423; the row is at 435 and the button at
    // 508.
    void layOutLearned(bool withAccuracy)
    {
        const int accuracyHeight = withAccuracy ? kLearnedRowGap + box(AccuracyLabel).height : 0;
        const int row = placePicture(accuracyHeight + kSectionGap + box(LearnedButton).height) + kLearnedRowGap;

        showAccuracy(withAccuracy);
        if (withAccuracy) {
            // Centres label, value and credits as one line. On a page 1280 wide that is (1280 -
            // 272 - 2 - 182) / 2 = 412, which puts the value at 412 + 191 - 8 = 595 and the
            // credits at 412 + 272 + 2 = 686.
            const int left = (m_page.width() - accuracyWidth() - kCreditsGap - box(Credits).width) / 2;
            placeAccuracy(left, row);
            box(Credits).x = left + accuracyWidth() + kCreditsGap;
        } else {
            centre(Credits);
        }
        box(Credits).y = row;
        placeButton(LearnedButton, LearnedButtonLabel, row + box(Credits).height + kSectionGap);
    }

    // Stacks picture, reminder, optional accuracy line and button. On a page 720 high, with the
    // accuracy and the built sizes, 40 + 110 + 65 = 215 lies below the picture, so it starts at
    // 114 and ends at 391; the reminder is at 411, the accuracy at 468 and the button at 541.
    void layOutUnlearned(bool withAccuracy)
    {
        const int accuracyHeight = withAccuracy ? kUnlearnedRowGap + box(AccuracyLabel).height : 0;
        const int textHeight = box(Reminder).height + accuracyHeight;
        const int top = placePicture(2 * kSectionGap + textHeight + box(UnlearnedButton).height) + kSectionGap;

        box(Reminder).y = top;
        showAccuracy(withAccuracy);
        if (withAccuracy) {
            // The overlap makes the pair 8 pixels narrower than the sum of its boxes, so it is
            // added back before halving. On a page 1280 wide, (1280 + 8 - 272) / 2 = 508, and the
            // value's box ends at 772, leaving 508 on the right as well.
            placeAccuracy((m_page.width() + kValueOverlap - accuracyWidth()) / 2,
                          top + box(Reminder).height + kUnlearnedRowGap);
        }
        placeButton(UnlearnedButton, UnlearnedButtonLabel, top + textHeight + kSectionGap);
    }

    /// Searches from the end, since a designed element may happen to have the same id.
    ztc::Element& piece(Piece id) const
    {
        // Only for ids already added to this group, since the walk stops at a match and nowhere
        // else.
        int index = m_group.GetChildCount() - 1;
        while (m_group.GetChildAt(index)->GetId() != id)
            --index;
        return *m_group.GetChildAt(index);
    }

private:
    ztc::PropertyLayout& box(Piece id) const { return piece(id).GetLayout(); }
    // The plain sum of both boxes; the overlap is left to the callers.
    int accuracyWidth() const { return box(AccuracyLabel).width + box(AccuracyValue).width; }
    void centre(Piece id) { box(id).x = (m_page.width() - box(id).width) / 2; }

    /// What the author placed only stands for the control in the editor.
    void hideDesigned()
    {
        for (ztc::Element* child : m_group.GetChildren())
            child->SetVisible(false);
    }

    // Takes ownership and hands the element to the group. Only after this can piece() and box()
    // find it, which is why centring follows adding.
    void add(std::unique_ptr<ztc::Element> element, QSize size)
    {
        element->GetLayout().width = size.width();
        element->GetLayout().height = size.height();
        element->SetZValue(m_group.GetZValue());
        m_group.AddChild(std::move(element));
    }

    void addPicture(Piece id, const char* resourceId, QSize size)
    {
        auto picture = std::make_unique<ztc::ElementPic>(id);
        picture->SetResId(resourceId);
        add(std::move(picture), size);
        centre(id);
    }

    void addText(Piece id, int width, const std::string& html)
    {
        auto text = std::make_unique<ztc::ElementText>(id);
        text->SetContent(html);
        // The same HTML serves as stored content and as the player's version.
        text->SetPlayerContent(html);
        text->SetTextArea(false);
        add(std::move(text), {width, kTextHeight});
    }

    void addAccuracy()
    {
        addText(AccuracyLabel, 191, accuracyLabelHtml());
        addText(AccuracyValue, 81, accuracyValueHtml());
    }

    void addRestudyButton(Piece button, Piece label)
    {
        addPicture(button, builtin_pictures::kRestudyButton, {168, 65});
        addText(label, 116, restudyLabelHtml());
        centre(label);

        ztc::Trigger restudy;
        restudy.AddCase("case1")->AddAction(std::make_unique<ztc::RestudyTriggerAction>());
        // The label lies over the middle of the button, so both carry the restudy trigger, each
        // with its own id as the source of the click.
        for (const Piece id : {button, label}) {
            restudy.SetEventCondition(ztc::ClickCondition(id));
            piece(id).GetTriggers().Add(restudy);
        }
    }

    /// Centres the picture together with what follows it, and answers its lower edge.
    int placePicture(int heightBelow)
    {
        ztc::PropertyLayout& picture = box(Picture);
        // The heights are read from the boxes on each call, so a changed size counts at the next
        // layout.
        picture.y = (m_page.height() - picture.height - heightBelow) / 2;
        return picture.y + picture.height;
    }

    void showAccuracy(bool show)
    {
        piece(AccuracyLabel).SetVisible(show);
        piece(AccuracyValue).SetVisible(show);
    }

    void placeAccuracy(int x, int y)
    {
        box(AccuracyLabel).x = x;
        box(AccuracyValue).x = x + box(AccuracyLabel).width - kValueOverlap;
        box(AccuracyLabel).y = box(AccuracyValue).y = y;
    }

    void placeButton(Piece button, Piece label, int y)
    {
        box(button).y = y;
        // Puts the label's middle on the button's: with heights 65 and 53 it sits 6 pixels lower
        // than the button's top.
        box(label).y = y + (box(button).height - box(label).height) / 2;
    }

    // Part of the model, so what is placed here also shows in the run-time elements made from the
    // same pieces.
    ztc::Element& m_group;
    QSize m_page;
};

} // namespace

SummaryControlElement::SummaryControlElement(ztc::ElementSummaryControl* value, Element* parent, Layer* layer)
    : Element(value, parent, layer)
{
    // The pieces must be built before createElement can wrap them; the group goes on owning their
    // models.
    Content learned(*value->GetLearnedGroup(), *page());
    learned.buildLearned();
    for (const Piece id : {LearnedButton, LearnedButtonLabel})
        addChild(Layer::createElement(&learned.piece(id), this, layer));

    Content unlearned(*value->GetUnlearnedGroup(), *page());
    unlearned.buildUnlearned();
    for (const Piece id : {UnlearnedButton, UnlearnedButtonLabel})
        addChild(Layer::createElement(&unlearned.piece(id), this, layer));
}

// Can be called again at any time after construction, since positions follow from page and box
// sizes and not from earlier positions. The group that is not chosen stays as it is.
void SummaryControlElement::dispose(bool learned, bool allWidgetsDone)
{
    const bool withAccuracy = allWidgetsDone && value()->IsAccuracyVisible();
    if (learned)
        Content(*value()->GetLearnedGroup(), *page()).layOutLearned(withAccuracy);
    else
        Content(*value()->GetUnlearnedGroup(), *page()).layOutUnlearned(withAccuracy);
}

// Uses the same functions as the building code, so the wording cannot drift apart from what is
// shown. The replacement affects only the accuracy value, which alone contains the placeholder.
QStringList SummaryControlElement::texts()
{
    QStringList texts;
    for (const std::string& html :
         {accuracyLabelHtml(), accuracyValueHtml(), creditsHtml(), reminderHtml(), restudyLabelHtml()})
        texts.append(
            QString::fromStdString(html).replace(QLatin1String(kAccuracyPlaceholder), QLatin1String(kWidestAccuracy)));
    return texts;
}

ztc::ElementText* SummaryControlElement::reminder() const
{
    return builtText(value()->GetUnlearnedGroup(), Reminder);
}

std::vector<ztc::ElementText*> SummaryControlElement::builtTexts(bool learned) const
{
    // Both arrays must have the same length: the conditional in the loop below then yields an
    // array, while different lengths would give a pointer that cannot be looped over.
    static constexpr Piece kLearnedTexts[] = {AccuracyLabel, AccuracyValue, Credits, LearnedButtonLabel};
    static constexpr Piece kUnlearnedTexts[] = {Reminder, AccuracyLabel, AccuracyValue, UnlearnedButtonLabel};
    const ztc::ElementSummaryControl& summary = *value();
    ztc::Element* group = learned ? summary.GetLearnedGroup() : summary.GetUnlearnedGroup();
    std::vector<ztc::ElementText*> texts;
    for (const Piece id : learned ? kLearnedTexts : kUnlearnedTexts) {
        if (ztc::ElementText* text = builtText(group, id))
            texts.push_back(text);
    }
    return texts;
}

std::vector<ztc::ElementText*> SummaryControlElement::wordsOfTheAccuracyLine(bool learned) const
{
    const ztc::ElementSummaryControl& summary = *value();
    std::vector<ztc::ElementText*> texts;
    // The accuracy value is left out because it is a number, not words. No credits are built into
    // the unlearned group, and an id that is not found is skipped.
    for (const Piece id : {AccuracyLabel, Credits}) {
        if (ztc::ElementText* text = builtText(learned ? summary.GetLearnedGroup() : summary.GetUnlearnedGroup(), id))
            texts.push_back(text);
    }
    return texts;
}

} // namespace ztcp
