#include "player/scene/items/summary_control_item.h"

#include "base/text_util.h"
#include "model/elements/element_text.h"
#include "player/core/player.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/elements/summary_control_element.h"
#include "player/core/runtime/layer.h"
#include "player/scene/items/content/text_content_item.h"
#include "player/scene/items/inner_items.h"
#include "player/scene/layer_item.h"

#include <QTextDocument>

#include <algorithm>

namespace ztcp {

namespace {

/// The summary's own texts are bare paragraphs, which Qt sets at single spacing. The canvas gives every text the fixed
/// line height of single spacing instead, whose baseline lies lower in the line, and shows the control's designed texts
/// so, in boxes of the same places. So each of the shown group's texts takes those line heights, measured in the fonts
/// that are to draw it (a courseware's own fonts may have come after the control was built), and no margins around its
/// paragraphs, in the units that a text's HTML keeps for the player.
void setRowsAsTheCanvasSetsThem(const SummaryControlElement& summary, bool learned)
{
    for (ztc::ElementText* text : summary.builtTexts(learned)) {
        QTextDocument document;
        document.setDefaultFont(ztcb::text_util::unnamedLettersFont(*text));
        document.setHtml(QString::fromStdString(text->GetContent()));
        ztcb::text_util::clearBlockMargins(document);
        ztcb::text_util::setFixedLineHeights(document, 1);
        // Qt writes a fixed height without its unit.
        QString html = ztcb::text_util::toHtml(document).replace(QLatin1String("; -qt-line-height-type: fixed;"),
                                                                 QLatin1String("px;"));
        const std::string kept = ztcb::text_util::displaceMacLineHeight(html, false, false).toStdString();
        text->SetContent(kept);
        text->SetPlayerContent(kept);
    }
}

/// The reminder's box holds one line of the typeface that the text names. Another typeface that draws it wider wraps
/// it, and then the box grows to hold every line, so that the layout moves what lies below it down.
void fitReminder(const SummaryControlElement& summary)
{
    if (ztc::ElementText* reminder = summary.reminder()) {
        ztc::PropertyLayout& box = reminder->GetLayout();
        box.height = std::max(box.height, TextContentItem::designedTextHeight(*reminder, box.width));
    }
}

/// The boxes of the words on the accuracy line are as wide as the source wording. They take the width of what the
/// learner reads, so that each text starts where the one before ends, as the source's do.
void fitAccuracyLine(const SummaryControlElement& summary, bool learned)
{
    for (ztc::ElementText* text : summary.wordsOfTheAccuracyLine(learned))
        text->GetLayout().width = TextContentItem::designedTextWidth(*text);
}

} // namespace

SummaryControlItem::SummaryControlItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
{
    auto* summary = static_cast<SummaryControlElement*>(element);
    const bool learned = layerItem->player().isLearned();
    setRowsAsTheCanvasSetsThem(*summary, learned);
    if (!learned)
        fitReminder(*summary);
    fitAccuracyLine(*summary, learned);
    summary->dispose(learned, element->courseware()->haveAllExerciseWidgetsDone());

    const ztc::Element* group = learned ? summary->value()->GetLearnedGroup() : summary->value()->GetUnlearnedGroup();
    for (ztc::Element* child : group->GetChildren()) {
        if (child->IsVisible()) {
            m_elements.push_back(Layer::createElement(child, nullptr, &layerItem->layer()));
            addChildItem(*this, m_elements.back().get());
        }
    }
}

SummaryControlItem::~SummaryControlItem()
{
    // The items must go before their elements.
    qDeleteAll(childItems());
}

} // namespace ztcp
