/*
 * Builds a pop-up of clickable labels from two constant tables and reports which one was pressed.
 * setupUi() walks kSections and picks the matching rows of kItems for each, so table order is
 * display order; the pairs of value and label are then sorted by value into m_items. The lookup,
 * the enabling setters and the hit test in mousePressEvent() all work on that one list. Whether a
 * type can be picked is recorded nowhere but in the enabled state of its label.
 */
#include "editor/effects/chooser/effect_type_widget.h"

#include "base/widgets/widget_util.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Type = ztc::EffectActionType;

enum class Section { Enter, Emphasis, Exit };

// One row makes one label. The text is a translation key and goes through tr() only in setupUi();
// the disambiguation is part of that key, so a change to either one loses the existing
// translation.
struct ItemInfo
{
    Type value;
    Section section;
    const char* objectName;
    const char* text;
    /// Tells two items of the same text apart in the translation.
    const char* disambiguation;
};

// In display order: within the emphasis section the highlight comes before the underline.
constexpr ItemInfo kItems[] = {
    {Type::FadeIn, Section::Enter, "fade_in", QT_TRANSLATE_NOOP("EffectTypeWidget", "渐显"), nullptr},
    {Type::Appear, Section::Enter, "in", "出现", "item"},
    {Type::WipeIn, Section::Enter, "wipe_in", QT_TRANSLATE_NOOP("EffectTypeWidget", "擦出"), nullptr},
    {Type::ZoomIn, Section::Enter, "zoom_in", "缩放", "enter"},
    {Type::TextType, Section::Enter, "text_type", QT_TRANSLATE_NOOP("EffectTypeWidget", "打字效果"), nullptr},
    {Type::TextFill, Section::Enter, "text_fill", QT_TRANSLATE_NOOP("EffectTypeWidget", "填空效果"), nullptr},
    {Type::Spark, Section::Emphasis, "spark", QT_TRANSLATE_NOOP("EffectTypeWidget", "闪烁"), nullptr},
    {Type::Rotation, Section::Emphasis, "rotation", QT_TRANSLATE_NOOP("EffectTypeWidget", "旋转"), nullptr},
    {Type::Move, Section::Emphasis, "move", QT_TRANSLATE_NOOP("EffectTypeWidget", "移动"), nullptr},
    {Type::Pop, Section::Emphasis, "zoom_stress", "缩放", "emphasis"},
    {Type::TextColorChanged, Section::Emphasis, "color_changed", QT_TRANSLATE_NOOP("EffectTypeWidget", "文本变色"),
     nullptr},
    {Type::TextHighlight, Section::Emphasis, "text_highlight", QT_TRANSLATE_NOOP("EffectTypeWidget", "背景高亮"),
     nullptr},
    {Type::TextUnderline, Section::Emphasis, "text_underline", QT_TRANSLATE_NOOP("EffectTypeWidget", "加下划线"),
     nullptr},
    {Type::TextBold, Section::Emphasis, "text_bold", QT_TRANSLATE_NOOP("EffectTypeWidget", "文本加粗"), nullptr},
    {Type::TextStrikeOut, Section::Emphasis, "text_strikeout", QT_TRANSLATE_NOOP("EffectTypeWidget", "加删除线"),
     nullptr},
    {Type::TextItalic, Section::Emphasis, "text_italic", QT_TRANSLATE_NOOP("EffectTypeWidget", "文本斜体"), nullptr},
    {Type::FadeOut, Section::Exit, "fade_out", QT_TRANSLATE_NOOP("EffectTypeWidget", "淡出"), nullptr},
    {Type::Disappear, Section::Exit, "out", QT_TRANSLATE_NOOP("EffectTypeWidget", "消失"), nullptr},
    {Type::ZoomOut, Section::Exit, "zoom_out", QT_TRANSLATE_NOOP("EffectTypeWidget", "缩小"), nullptr},
};

// One row makes a title frame and the layout of items below it. The name fields become Qt object
// names, by which style sheets and findChild() can address the parts.
struct SectionInfo
{
    Section section;
    const char* frameName;
    const char* titleLayoutName;
    const char* titleName;
    const char* title;
    const char* itemsLayoutName;
};

constexpr SectionInfo kSections[] = {
    {Section::Enter, "frame", "horizontalLayout_14", "enter_title", "出现", "verticalLayout_2"},
    {Section::Emphasis, "frame_2", "horizontalLayout_15", "stress_title", QT_TRANSLATE_NOOP("EffectTypeWidget", "强调"),
     "verticalLayout_3"},
    {Section::Exit, "frame_3", "horizontalLayout_16", "leave_title", QT_TRANSLATE_NOOP("EffectTypeWidget", "退出"),
     "verticalLayout_4"},
};

constexpr QSize kFormSize(272, 411);
constexpr int kTitleLeftMargin = 10;

} // namespace

EffectTypeWidget::EffectTypeWidget(QWidget* parent)
    : ztcb::PopupWidget(parent, Qt::Popup)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("EffectTypeWidget"));
    setupUi();
}

void EffectTypeWidget::setupUi()
{
    QFrame* client = backgroundFrame();
    client->resize(kFormSize);
    setWindowTitle(tr("Form"));
    auto* layout = ztcb::makeLayout<QVBoxLayout>(client);
    layout->setObjectName(QStringLiteral("verticalLayout"));

    QList<Item> inDisplayOrder;
    for (const SectionInfo& section : kSections) {
        auto* frame = ztcb::makeNamed<QFrame>(section.frameName, client);
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Raised);
        auto* titleRow = ztcb::makeLayout<QHBoxLayout>(frame);
        titleRow->setObjectName(QString::fromLatin1(section.titleLayoutName));
        titleRow->setContentsMargins(kTitleLeftMargin, 0, 0, 0);
        // The enter title has the same source text as the Appear item, which is looked up with
        // "item". The extra "section" lets the two be translated differently.
        const char* disambiguation = section.section == Section::Enter ? "section" : nullptr;
        titleRow->addWidget(ztcb::makeNamed<QLabel>(section.titleName, tr(section.title, disambiguation), frame));
        layout->addWidget(frame);

        // Every section's items start right below its title and fill the width, the exit items too.
        auto* items = ztcb::makeLayout<QVBoxLayout>(nullptr);
        items->setObjectName(QString::fromLatin1(section.itemsLayoutName));
        for (const ItemInfo& info : kItems) {
            // The tables hold 6 enter, 10 emphasis and 3 exit rows, which makes 19 labels. A row
            // whose section had no entry in kSections would get no label, and item() would answer
            // null for it.
            if (info.section != section.section)
                continue;
            // The parent is the client frame and not the section's frame, so geometry() is in the
            // client's coordinates, as the hit test in mousePressEvent() requires.
            auto* label = ztcb::makeNamed<QLabel>(info.objectName, tr(info.text, info.disambiguation), client);
            label->setCursor(Qt::PointingHandCursor);
            items->addWidget(label);
            inDisplayOrder.append({info.value, label});
        }
        layout->addLayout(items);
    }
    // The labels are in their layouts by now, so sorting changes the order of m_items but not what
    // is seen.
    std::sort(inDisplayOrder.begin(), inDisplayOrder.end(),
              [](const Item& a, const Item& b) { return int(a.value) < int(b.value); });
    m_items = inDisplayOrder;
}

QLabel* EffectTypeWidget::item(ztc::EffectActionType value) const
{
    for (const Item& item : m_items) {
        if (item.value == value)
            return item.label;
    }
    return nullptr;
}

// Hides QWidget::setEnabled(bool): through this class only the list form is found, and it is
// private. Values without a label are skipped.
void EffectTypeWidget::setEnabled(std::initializer_list<ztc::EffectActionType> values, bool enabled)
{
    for (ztc::EffectActionType value : values) {
        if (QLabel* label = item(value))
            label->setEnabled(enabled);
    }
}

void EffectTypeWidget::setAllEnabled(bool enabled)
{
    for (const Item& item : m_items)
        item.label->setEnabled(enabled);
}

// Starts by enabling everything, which also undoes earlier calls of setRotationEnabled() and
// setMoveEnabled(), so those have to come after this one. Without text effects 8 of the 19 items
// are greyed out and characterRange is not looked at. With text effects and a character range 6
// are greyed out, which leaves 13.
void EffectTypeWidget::setTextEnabled(bool textEffects, bool characterRange)
{
    setAllEnabled(true);
    if (!textEffects) {
        setEnabled({Type::TextHighlight, Type::TextUnderline, Type::TextColorChanged, Type::TextBold,
                    Type::TextStrikeOut, Type::TextItalic, Type::TextType, Type::TextFill},
                   false);
        return;
    }
    setEnabled({Type::TextColorChanged, Type::TextUnderline, Type::TextHighlight, Type::TextBold, Type::TextStrikeOut,
                Type::TextItalic, Type::TextFill},
               true);
    if (characterRange)
        setEnabled({Type::TextType, Type::WipeIn, Type::ZoomIn, Type::ZoomOut, Type::Rotation, Type::Move}, false);
    else
        setEnabled({Type::TextType}, true);
}

void EffectTypeWidget::setRotationEnabled(bool enabled)
{
    setEnabled({Type::Rotation}, enabled);
}

void EffectTypeWidget::setMoveEnabled(bool enabled)
{
    setEnabled({Type::Move}, enabled);
}

// Labels have no click signal, so a press on one is handled here, in the pop-up, and the label is
// found by its position.
void EffectTypeWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        ztcb::PopupWidget::mousePressEvent(event);
        return;
    }
    // The event's position is relative to the pop-up, the labels' geometry to the client frame;
    // unmapped, the test would be off by the frame's offset.
    const QPoint point = backgroundFrame()->mapFrom(this, event->pos());
    for (const Item& item : m_items) {
        if (!item.label->geometry().contains(point))
            continue;
        // A press on a greyed-out label is used up here too. Only a press beside all labels goes
        // on to the base class.
        event->accept();
        if (item.label->isEnabled())
            emit clicked(item.value);
        return;
    }
    ztcb::PopupWidget::mousePressEvent(event);
}
