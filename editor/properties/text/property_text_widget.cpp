/*
 * Shows the text style of the selected elements and turns what the user sets into undoable
 * changes. Construction builds the controls, connects them and fills them through
 * onValueChanged(), which takes values from text() and asks differs() which ones must stay blank.
 * Font size and line height are parsed from their boxes, compared with the last known value and
 * passed to changeValue(). Alignment, text area, adjust and named styles write the text records
 * directly, so they must save the old state before the first write and hand over a finished undo
 * step afterwards.
 */
#include "editor/properties/text/property_text_widget.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/style_library.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_change.h"
#include "editor/document/elements/table_element.h"
#include "editor/document/elements/text_element.h"
#include "editor/document/elements/text_util.h"
#include "editor/properties/text/text_style_list_widget.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/services/util/text.h"
#include "editor/undo/done_steps_command.h"
#include "editor/undo/elements/change_element_text_command.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/step_names.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/color/color_fill_frame.h"
#include "editor/widgets/color/color_widget.h"
#include "editor/widgets/fonts/font_combo_box.h"
#include "editor/widgets/fonts/font_series_combo_box.h"
#include "model/elements/element_text.h"
#include "model/libraries/style_library.h"
#include "model/libraries/text_style.h"
#include "model/properties/property_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Stands in when the size box holds nothing that parses to a positive number.
constexpr int kDefaultFontSize = 24;
// Floor of the step buttons: from 2 a step down gives 1, which stepFontSize() drops.
constexpr int kMinimumFontSize = 2;
constexpr int kColorPickerOffset = -48;
// Suggestions only, since the box is editable. Each text is parsed back by applyLineHeight(), so
// it has to begin with a plain decimal number.
constexpr const char* kLineHeights[] = {"1.0", "1.2", "1.5", "2.0", "2.5", "3.0"};

using element_change::Kind;

// The cast is unchecked and relies on the type asked for. Callers treat null as an element without
// text and leave it out.
const ztc::PropertyText* textOf(const Element* element)
{
    return static_cast<const ztc::PropertyText*>(element->model()->GetPropertyByType(ztc::PropertyType::Text));
}

/// What a text box shows: where neither its record nor its letters name a family, the one that the canvas and the
/// player draw such letters in.
ztc::PropertyText boxStyleOf(const TextElement& box)
{
    ztc::PropertyText shown = box.shownStyle();
    if (shown.fontFamily.empty())
        shown.fontFamily = text_util::kDefaultFontFamily.toStdString();
    return shown;
}

/// What the panel shows of an element with a text record: what a text box shows, a table's selected cells.
std::optional<ztc::PropertyText> shownTextOf(const Element* element)
{
    // The order of the tests matters: a text box or a table may also have a plain record, and the
    // last branch would return that instead of what is drawn. An element with no text record that
    // is not a text box gives nullopt.
    if (const auto* box = dynamic_cast<const TextElement*>(element))
        return boxStyleOf(*box);
    if (const auto* table = dynamic_cast<const TableElement*>(element); table && textOf(element))
        return table->shownText();
    if (const ztc::PropertyText* record = textOf(element))
        return *record;
    return std::nullopt;
}

// Gives write access to the live record, with no undo and no notification of its own. Callers copy
// the record or open an undo command before they write through it.
ztc::PropertyText* mutableTextOf(const Element* element)
{
    return static_cast<ztc::PropertyText*>(element->model()->GetPropertyByType(ztc::PropertyType::Text));
}

QString family(const ztc::PropertyText& text)
{
    return QString::fromStdString(text.fontFamily);
}

// Compares two elements for one kind of value by what they show, not by their raw records. An
// element without text never counts as different, so a picture selected beside a text box would
// not blank the controls.
bool textsDiffer(const Element* a, const Element* b, PropertyValueType type)
{
    const std::optional<ztc::PropertyText> first = shownTextOf(a);
    const std::optional<ztc::PropertyText> second = shownTextOf(b);
    if (!first || !second)
        return false;
    const FontSettings& fonts = *FontSettings::instance();
    switch (type) {
    case PropertyValueType::LineHeight:
        return first->lineHeight != second->lineHeight;
    case PropertyValueType::FontSize:
        return first->fontSize != second->fontSize;
    case PropertyValueType::FontName:
        // The family string stands for both name and weight, so each is looked up from it and
        // compared apart. Two families with the same name but different weights leave the name
        // shown and only the weight blank.
        return fonts.fontName(family(*first)) != fonts.fontName(family(*second));
    case PropertyValueType::FontWeight:
        return fonts.fontWeight(family(*first)) != fonts.fontWeight(family(*second));
    case PropertyValueType::FontColor:
        return first->fontColor != second->fontColor;
    default:
        return false;
    }
}

// The parent owns the button. The object name is its handle for lookups and style sheets, so
// changing it can silently cut such a link.
QPushButton* flatButton(QWidget* parent, const char* name, bool checkable)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setCheckable(checkable);
    return button;
}

// The layout is made without a parent and belongs to nobody until the caller passes it to
// addLayout().
QHBoxLayout* row(const char* name, int spacing)
{
    auto* layout = new QHBoxLayout;
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

// Must stay in ascending order: steppedFontSize() takes the first match from the front when going
// up and from the back when going down, and relies on that being the nearest size.
const QList<int> PropertyTextWidget::kStandardFontSizes = {
    12, 14, 16, 18, 20, 21, 22, 23, 24, 25, 26, 28, 29, 30,  31,  32,  36,  40,  44,  48,  54,  60,  62, 64,
    66, 68, 70, 72, 74, 76, 78, 80, 82, 84, 86, 88, 90, 100, 110, 120, 130, 140, 150, 160, 180, 240, 480};

// The order of the calls counts. Filling the combo boxes in setupUi() already changes their
// current index, so the handlers are connected only afterwards; the values are shown last, when
// all controls exist.
PropertyTextWidget::PropertyTextWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                                       QWidget* parent)
    : PropertyWidget(courseware, property, elements, parent)
    , m_steps(elementsToEdit(), this)
{
    setObjectName(QStringLiteral("PropertyTextWidget"));
    setWindowTitle(tr("Frame"));
    setupUi(courseware);
    connectControls();
    onValueChanged(-1);
}

// The picker is created on demand and may never have been. It is released through deleteLater(),
// so that it goes only once control is back in the event loop, not in the middle of one of its own
// signals.
PropertyTextWidget::~PropertyTextWidget()
{
    if (m_colorPicker)
        m_colorPicker->deleteLater();
}

// The first element decides how the colour is read: a text box works out the colour of its letters
// from the style, anything else uses the colour string of the record as it is.
QColor PropertyTextWidget::shownColour(const ztc::PropertyText& style) const
{
    const bool box = !elements().isEmpty() && dynamic_cast<const TextElement*>(elements().first());
    return box ? TextElement::letterColour(style) : QColor(QString::fromStdString(style.fontColor));
}

// The style that the controls display. If the panel's property is the first element's own record,
// the result is what that element shows, such as the letters of a box or the selected cells of a
// table. Otherwise, or with no elements, it is the property itself. The result is a copy, so
// changing it edits nothing.
ztc::PropertyText PropertyTextWidget::text() const
{
    const auto& reference = static_cast<const ztc::PropertyText&>(property());
    const Element* first = elements().isEmpty() ? nullptr : elements().first();
    return first && textOf(first) == &reference ? shownTextOf(first).value_or(reference) : reference;
}

// A value is mixed if it varies from element to element or between the cells inside a table; a
// single selected table can therefore be mixed on its own.
bool PropertyTextWidget::differs(PropertyValueType type) const
{
    return hasDifferentValues(type, &textsDiffer) || tableCellsDiffer(type);
}

// Name and weight both come from the cells' font family, so cells that differ in family make both
// mixed. Kinds that are not listed, line height among them, never count as mixed here.
bool PropertyTextWidget::tableCellsDiffer(PropertyValueType type) const
{
    using Style = TableElement::CellStyle;
    switch (type) {
    case PropertyValueType::FontName:
    case PropertyValueType::FontWeight:
        return TableElement::cellsDiffer(elements().toList(), Style::FontFamily);
    case PropertyValueType::FontSize:
        return TableElement::cellsDiffer(elements().toList(), Style::FontSize);
    case PropertyValueType::FontColor:
        return TableElement::cellsDiffer(elements().toList(), Style::FontColor);
    default:
        return false;
    }
}

// Tells whether the elements match different named styles of the library. Matches are compared by
// address, so two elements with the same match agree even if a value outside the match differs.
bool PropertyTextWidget::stylesDiffer() const
{
    const ztc::StyleLibrary& library = *courseware()->styleLibrary()->model();
    bool first = true;
    const ztc::TextStyle* shared = nullptr;
    for (const Element* element : elements()) {
        const std::optional<ztc::PropertyText> style = shownTextOf(element);
        if (!style)
            continue;
        const ztc::TextStyle* matched = library.MatchedStyle(*style);
        // The first element with text has nothing to be compared with. The flag is needed because
        // a null in shared could equally be the result of an earlier match.
        if (!first && matched != shared)
            return true;
        first = false;
        shared = matched;
    }
    return false;
}

// Also runs when a style is added to the list, as the shown text may then match the new entry.
void PropertyTextWidget::showStyle()
{
    m_styleList->setCurrentTextProperty(text(), !stylesDiffer());
}

void PropertyTextWidget::setupUi(Courseware* courseware)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->setContentsMargins(10, 0, 10, 0);

    m_styleList = new TextStyleListWidget(courseware, this);
    column->addWidget(m_styleList);
    m_seriesBox = new FontSeriesComboBox(this);
    m_seriesBox->setObjectName(QStringLiteral("language_font_combo"));
    column->addWidget(m_seriesBox);
    column->addLayout(row("horizontalLayout", 10));

    QHBoxLayout* sizeRow = row("hbox_size", 6);
    m_fontBox = new FontComboBox(this);
    m_fontBox->setObjectName(QStringLiteral("font_combo"));
    sizeRow->addWidget(m_fontBox, 1);
    m_fontSize = new QComboBox(this);
    m_fontSize->setObjectName(QStringLiteral("font_size"));
    m_fontSize->setItemDelegate(new QStyledItemDelegate(m_fontSize));
    // The item text carries the unit and is what the handlers parse; 24 is listed as "24 px", or
    // "24 pt" if only tables are selected.
    for (int size : kStandardFontSizes)
        m_fontSize->addItem(fontSizeText(size), size);
    // Has to be set before connectControls(), because a combo box has no line edit until it is
    // editable. NoInsert keeps typed sizes from being added to the list.
    m_fontSize->setEditable(true);
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    sizeRow->addWidget(m_fontSize);
    m_sizeUp = flatButton(this, "font_size_upper", false);
    m_sizeUp->setToolTip(tr("upper font size"));
    m_sizeDown = flatButton(this, "font_size_lower", false);
    m_sizeDown->setToolTip(tr("lower font size"));
    sizeRow->addWidget(m_sizeUp);
    sizeRow->addWidget(m_sizeDown);
    column->addLayout(sizeRow);

    QHBoxLayout* heightRow = row("hbox_height", 8);
    m_lineHeight = new QComboBox(this);
    m_lineHeight->setObjectName(QStringLiteral("line_height"));
    m_lineHeight->setItemDelegate(new QStyledItemDelegate(m_lineHeight));
    for (const char* height : kLineHeights)
        m_lineHeight->addItem(QStringLiteral("%1 %2").arg(QLatin1String(height), tr("multi")), QLatin1String(height));
    m_lineHeight->setEditable(true);
    m_lineHeight->setInsertPolicy(QComboBox::NoInsert);
    heightRow->addWidget(m_lineHeight);
    m_color = new ColorFillFrame(this);
    m_color->setObjectName(QStringLiteral("fill_color"));
    // Framed as the swatches of the other panels, so that a colour as dark as the panel still shows.
    m_color->setFrameShape(QFrame::StyledPanel);
    m_color->setFrameShadow(QFrame::Raised);
    m_color->setToolTip(tr("Color"));
    m_color->setCheckable(true);
    heightRow->addWidget(m_color);
    heightRow->addStretch(1);
    column->addLayout(heightRow);

    QHBoxLayout* styleRow = row("hbox_size_2", 10);
    // This order is shared: connectControls() and onValueChanged() address the buttons by index as
    // bold, italic, underline and strike out. A button added or moved here needs the same change
    // in both.
    const std::pair<const char*, QString> styles[] = {
        {"text_bold", tr("Bold")},
        {"text_italic", tr("Italic")},
        {"text_underline", tr("Underline")},
        {"text_strick_out", tr("StrickOut")},
    };
    for (const auto& [name, toolTip] : styles) {
        QPushButton* button = flatButton(this, name, true);
        button->setToolTip(toolTip);
        m_styleButtons.append(button);
        styleRow->addWidget(button);
    }
    m_superscript = flatButton(this, "text_superscript", true);
    m_superscript->setToolTip(tr("Superscript"));
    m_subscript = flatButton(this, "text_subscript", true);
    m_subscript->setToolTip(tr("Subscript"));
    styleRow->addWidget(m_superscript);
    styleRow->addWidget(m_subscript);
    styleRow->addStretch(1);
    column->addLayout(styleRow);

    QHBoxLayout* alignRow = row("hbox_align", 10);
    m_alignment = new QButtonGroup(this);
    const std::pair<const char*, QString> alignments[] = {
        {"text_align_left", tr("Align Left")},
        {"text_align_center", tr("Align Center")},
        {"text_align_right", tr("Align Right")},
        {"text_align_justify", tr("Align Justify")},
    };
    // The ids count up from 0 and are cast to and from ztc::TextHAlign, so the buttons must be
    // listed in the order of that enum.
    int id = 0;
    for (const auto& [name, toolTip] : alignments) {
        QPushButton* button = flatButton(this, name, true);
        button->setToolTip(toolTip);
        m_alignment->addButton(button, id++);
        alignRow->addWidget(button);
    }
    alignRow->addStretch(1);
    column->addLayout(alignRow);
    if (QAbstractButton* current = m_alignment->button(static_cast<int>(text().hAlign)))
        current->setChecked(true);

    QHBoxLayout* toolRow = row("horizontalLayout_2", 10);
    m_split = flatButton(this, "text_split", false);
    m_split->setToolTip(tr("Split"));
    m_merge = flatButton(this, "text_merge", false);
    m_merge->setToolTip(tr("Merge"));
    const QList<Element*> texts = textElements();
    // Splitting needs one text element and merging at least two. Both are decided here from the
    // elements the panel was built with.
    m_split->setEnabled(!texts.isEmpty());
    m_merge->setEnabled(texts.size() >= 2);
    toolRow->addWidget(m_split);
    toolRow->addWidget(m_merge);
    m_adjust = new QButtonGroup(this);
    QPushButton* adjustHeight = flatButton(this, "text_adjust_h", true);
    adjustHeight->setToolTip(tr("adjust height"));
    QPushButton* adjustBoth = flatButton(this, "text_adjust_wh", true);
    adjustBoth->setToolTip(tr("adjust width and height"));
    // The enum value is the id, which lets onValueChanged() find the button to check from the
    // record alone.
    m_adjust->addButton(adjustHeight, static_cast<int>(ztc::TextAdjust::Height));
    m_adjust->addButton(adjustBoth, static_cast<int>(ztc::TextAdjust::WidthAndHeight));
    toolRow->addWidget(adjustHeight);
    toolRow->addWidget(adjustBoth);
    toolRow->addStretch(1);
    column->addLayout(toolRow);

    m_textArea = new QCheckBox(tr("textarea"), this);
    m_textArea->setObjectName(QStringLiteral("check_textarea"));
    column->addWidget(m_textArea);

    // One table among the elements is enough to hide the text area and line height controls, even
    // if text boxes are selected with it.
    const bool withTable = std::any_of(elements().begin(), elements().end(),
                                       [](const Element* element) { return element->isType("table"); });
    if (withTable) {
        m_textArea->hide();
        m_lineHeight->hide();
    }
}

// Buttons are connected through clicked or idClicked, which only the user triggers, so
// onValueChanged() may call setChecked() on them freely. The check box reports changes made by
// code as well and therefore needs a signal blocker there.
void PropertyTextWidget::connectControls()
{
    connect(m_styleList, &TextStyleListWidget::applyRequested, this, &PropertyTextWidget::onApplyRequested);
    connect(m_styleList, &TextStyleListWidget::textStyleAdded, this, &PropertyTextWidget::showStyle);
    connect(m_seriesBox, &FontSeriesComboBox::fontSelected, this, &PropertyTextWidget::onFontSeriesSelected);
    connect(m_fontBox, &FontComboBox::fontSelected, this, &PropertyTextWidget::onFontSelected);
    connect(m_fontBox, &FontComboBox::downloadSuccess, this, &PropertyTextWidget::updateFontWeight);
    // Choosing an entry and leaving the line edit can both report the same size. The second report
    // finds it equal to m_currentFontSize and adds no undo step.
    connect(m_fontSize, qOverload<int>(&QComboBox::currentIndexChanged), this, &PropertyTextWidget::onFontSizeChanged);
    connect(m_fontSize->lineEdit(), &QLineEdit::editingFinished, this, &PropertyTextWidget::onFontSizeEditingFinished);
    connect(m_sizeUp, &QPushButton::clicked, this, &PropertyTextWidget::increaseFontSize);
    connect(m_sizeDown, &QPushButton::clicked, this, &PropertyTextWidget::decreaseFontSize);
    connect(m_lineHeight, qOverload<int>(&QComboBox::currentIndexChanged), this, &PropertyTextWidget::onLineHeight);
    connect(m_lineHeight->lineEdit(), &QLineEdit::editingFinished, this,
            &PropertyTextWidget::onLineHeightEditingFinished);
    connect(m_color, &ColorFillFrame::clicked, this, &PropertyTextWidget::onColorPicker);
    const int styleKinds[] = {Kind::TextBold, Kind::TextItalic, Kind::TextUnderline, Kind::TextStrikeOut};
    for (int index = 0; index < m_styleButtons.size(); ++index) {
        // Taken into a local so that the lambda keeps the value itself; the array is gone when
        // this function returns.
        const int kind = styleKinds[index];
        connect(m_styleButtons.at(index), &QPushButton::clicked, this,
                [this, kind](bool checked) { changeValue(kind, checked ? 1 : 0, {}); });
    }
    connect(m_superscript, &QPushButton::clicked, this, &PropertyTextWidget::onScriptChanged);
    connect(m_subscript, &QPushButton::clicked, this, &PropertyTextWidget::onScriptChanged);
    connect(m_alignment, &QButtonGroup::idClicked, this, &PropertyTextWidget::onAlignmentClicked);
    connect(m_textArea, &QCheckBox::stateChanged, this, &PropertyTextWidget::onTextAreaChanged);
    connect(m_adjust, &QButtonGroup::idClicked, this, &PropertyTextWidget::onAdjustClicked);
    connect(m_split, &QPushButton::clicked, this, &PropertyTextWidget::onSplitClicked);
    connect(m_merge, &QPushButton::clicked, this, &PropertyTextWidget::onMergeClicked);
}

QString PropertyTextWidget::fontSizeText(int size) const
{
    // A table's cells draw their size in points, a text box in pixels.
    const auto isTable = [](const Element* element) { return dynamic_cast<const TableElement*>(element) != nullptr; };
    const auto selected = elements();
    // Points are used only if there is a selection and it holds nothing but tables; a table
    // together with a text box gives pixels.
    const bool tables = !selected.isEmpty() && std::all_of(selected.begin(), selected.end(), isTable);
    return QStringLiteral("%1 %2").arg(size).arg(tables ? QStringLiteral("pt") : QStringLiteral("px"));
}

QString PropertyTextWidget::lineHeightText(double value) const
{
    return QStringLiteral("%1 %2").arg(QString::number(value, 'f', 1), tr("multi"));
}

// Refreshes all controls whatever the change was, so the argument is not read. Calling it must not
// edit the elements, which is why the controls that report changes made by code are blocked while
// they are set.
void PropertyTextWidget::onValueChanged(int)
{
    const ztc::PropertyText style = text();
    // An empty family stands for a mixed selection.
    m_seriesBox->setFontFamily(differs(PropertyValueType::FontName) ? QString() : family(style));
    showFontBox();
    {
        const QSignalBlocker blocker(m_fontSize);
        if (differs(PropertyValueType::FontSize)) {
            m_fontSize->setEditText({});
            // Zero marks a mixed size. Together with the empty text it lets applyFontSize() tell
            // an untouched blank box from an edit.
            m_currentFontSize = 0;
        } else {
            m_currentFontSize = style.fontSize;
            m_fontSize->setEditText(fontSizeText(style.fontSize));
        }
    }
    {
        const QSignalBlocker blocker(m_lineHeight);
        if (differs(PropertyValueType::LineHeight)) {
            m_lineHeight->setEditText({});
            m_currentLineHeight = 0;
        } else {
            m_currentLineHeight = style.lineHeight;
            // Records keep line height in hundredths: 150 is shown as 1.5.
            m_lineHeight->setEditText(lineHeightText(style.lineHeight / 100.0));
        }
    }
    {
        const QSignalBlocker blocker(m_textArea);
        m_textArea->setChecked(style.textArea);
    }
    // Same order as m_styleButtons. These flags have no mixed state: the buttons follow the style
    // from text().
    const bool flags[] = {style.bold, style.italic, style.underline, style.strikeOut};
    for (int index = 0; index < m_styleButtons.size(); ++index)
        m_styleButtons.at(index)->setChecked(flags[index]);
    if (QAbstractButton* alignment = m_alignment->button(static_cast<int>(style.hAlign)))
        alignment->setChecked(true);
    if (style.script == ztc::TextScript::Subscript || style.script == ztc::TextScript::Superscript
        || style.script == ztc::TextScript::Normal) {
        m_subscript->setChecked(style.script == ztc::TextScript::Subscript);
        m_superscript->setChecked(style.script == ztc::TextScript::Superscript);
    }
    m_color->updateBackgroundColor(shownColour(style), differs(PropertyValueType::FontColor));
    // A text area excludes the automatic size adjustment, so its buttons are disabled while it is
    // on, as in onTextAreaChanged().
    for (QAbstractButton* adjust : m_adjust->buttons())
        adjust->setEnabled(!style.textArea);
    if (QAbstractButton* adjust = m_adjust->button(static_cast<int>(style.textAdjust)))
        adjust->setChecked(true);
    showStyle();
}

// Offers the fonts of the series that the current family belongs to; a family without a series
// leaves the list empty.
void PropertyTextWidget::showFontBox()
{
    const FontSettings& fonts = *FontSettings::instance();
    const QString current = family(text());
    m_fontBox->fonts.clear();
    if (FontSeries* series = fonts.fontSeries(current)) {
        // The box keeps addresses, not copies. The loop variable must stay a reference into the
        // series, whose list has to outlive these pointers.
        for (FontInfo& font : series->list)
            m_fontBox->fonts.append(&font);
    }
    const QSignalBlocker blocker(m_fontBox);
    m_fontBox->setWeight(differs(PropertyValueType::FontWeight) ? QString() : fonts.fontWeight(current));
}

// Font size

void PropertyTextWidget::onFontSizeChanged(int index)
{
    applyFontSize(m_fontSize->itemText(index));
}

void PropertyTextWidget::onFontSizeEditingFinished()
{
    // What the box shows, typed or chosen, is what the user means.
    applyFontSize(m_fontSize->currentText());
}

// Common end of choosing and typing a size. It parses the text, writes it back with its unit and
// makes an undo step only if the size is new: "30" typed over 24 becomes "30 px" and one change to
// 30.
void PropertyTextWidget::applyFontSize(const QString& shown)
{
    // A blank box on a mixed selection was merely visited. Going on would give all the elements
    // the default size.
    if (shown.isEmpty() && m_currentFontSize == 0)
        return;
    int size = util::parseInteger(shown);
    if (size <= 0)
        size = kDefaultFontSize;
    {
        const QSignalBlocker blocker(m_fontSize);
        // Done before the comparison below, so that the text is tidied even when the size stays
        // the same.
        m_fontSize->setEditText(fontSizeText(size));
    }
    if (size == m_currentFontSize)
        return;
    // Stored before the change goes out, so that a further report of the same size meanwhile is
    // taken as already applied.
    m_currentFontSize = size;
    changeValue(Kind::TextFontSize, size, {});
}

// Moves by a step that grows with the size, but stops at a standard size lying strictly within
// that step. Up from 60 the step is 5, and 62 is met before 65, so the result is 62; up from 90
// nothing lies below 95, so it is 95.
int PropertyTextWidget::steppedFontSize(int size, bool up)
{
    if (up) {
        const int step = size < 32 ? 1 : size < 48 ? 2 : size < 60 ? 3 : size < 180 ? 5 : 10;
        for (int standard : kStandardFontSizes) {
            if (standard > size && standard < size + step)
                return standard;
        }
        return size + step;
    }
    // The limits are exclusive here and inclusive above, so that a boundary size takes the finer
    // step on the way down: 48 goes up by 3 to 51 but down by 2 to 46.
    const int step = size > 180 ? 10 : size > 60 ? 5 : size > 48 ? 3 : size > 32 ? 2 : 1;
    for (auto it = kStandardFontSizes.crbegin(); it != kStandardFontSizes.crend(); ++it) {
        if (*it<size&& * it> size - step)
            return *it;
    }
    return size - step;
}

void PropertyTextWidget::increaseFontSize()
{
    stepFontSize(true);
}

void PropertyTextWidget::decreaseFontSize()
{
    stepFontSize(false);
}

// Starts from the text in the box rather than from m_currentFontSize, so a size typed but not yet
// confirmed is the one that is stepped.
void PropertyTextWidget::stepFontSize(bool up)
{
    const int size = steppedFontSize(util::parseInteger(m_fontSize->currentText()), up);
    if (size < kMinimumFontSize)
        return;
    {
        const QSignalBlocker blocker(m_fontSize);
        m_fontSize->setEditText(fontSizeText(size));
    }
    // Keeps the later editingFinished of the line edit from applying the same size again.
    m_currentFontSize = size;
    changeValue(Kind::TextFontSize, size, {});
}

// Line height

void PropertyTextWidget::onLineHeight(int index)
{
    applyLineHeight(m_lineHeight->itemText(index));
}

void PropertyTextWidget::onLineHeightEditingFinished()
{
    applyLineHeight(m_lineHeight->currentText());
}

// Works like applyFontSize(), with a factor in the box and hundredths in the record. Factors below
// 1 are raised to 1, so 0.8 is stored as 100, and 1.5 as 150.
void PropertyTextWidget::applyLineHeight(const QString& shown)
{
    // Blank text with a stored zero means a mixed selection that the user left alone.
    if (shown.isEmpty() && m_currentLineHeight == 0)
        return;
    const double factor = std::max(1.0, util::parseDouble(shown));
    {
        const QSignalBlocker blocker(m_lineHeight);
        m_lineHeight->setEditText(lineHeightText(factor));
    }
    // Hundredths, rounded: 1.15 is 115, which truncation would make 114.
    const int value = static_cast<int>(std::lround(factor * 100));
    if (value == m_currentLineHeight)
        return;
    m_currentLineHeight = value;
    changeValue(Kind::TextLineHeight, value, {});
}

// Colour

void PropertyTextWidget::onColorPicker(bool checked)
{
    if (!checked) {
        if (m_colorPicker)
            m_colorPicker->hide();
        // With the cursor still on the swatch its state is left to the click itself; elsewhere no
        // click will reset it, so it is unchecked here. onColorClosed() follows the same rule.
        if (!m_color->contentsRect().contains(m_color->mapFromGlobal(QCursor::pos())))
            m_color->setChecked(false);
        return;
    }
    // Made at the first opening and then reused: hiding it is not closing it, so WA_DeleteOnClose
    // does not apply. The starting colour is therefore set only when the picker is made.
    if (!m_colorPicker) {
        m_colorPicker = new ColorWidget(m_color, this, courseware(), window());
        m_colorPicker->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_colorPicker, &ColorWidget::closeColor, this, &PropertyTextWidget::onColorClosed);
        connect(m_colorPicker, &ColorWidget::selectColor, this, &PropertyTextWidget::onColorChosen);
        m_colorPicker->setSelectColor(elements().isEmpty() ? QStringLiteral("#000000")
                                                           : shownColour(text()).name(QColor::HexArgb));
    }
    m_colorPicker->centerTo(m_color, kColorPickerOffset);
}

void PropertyTextWidget::onColorClosed()
{
    if (m_colorPicker)
        m_colorPicker->hide();
    if (!m_color->contentsRect().contains(m_color->mapFromGlobal(QCursor::pos())))
        m_color->setChecked(false);
}

void PropertyTextWidget::onColorChosen()
{
    if (!m_colorPicker)
        return;
    const QColor color = m_colorPicker->getSelectColor();
    if (!color.isValid())
        return;
    m_color->updateBackgroundColor(color, false);
    // The colour travels in the string argument, alpha first, so opaque red is #ffff0000. The
    // number is unused for this kind and passed as -1.
    changeValue(Kind::TextFontColor, -1, color.name(QColor::HexArgb));
}

// Script, alignment, text area and adjust

void PropertyTextWidget::onScriptChanged()
{
    // Superscript and subscript exclude each other, yet both may be off, which an exclusive button
    // group would not allow. Hence the clicked button clears the other by hand, and releasing it
    // leaves Normal.
    int script = static_cast<int>(ztc::TextScript::Normal);
    if (sender() == m_superscript) {
        m_subscript->setChecked(false);
        if (m_superscript->isChecked())
            script = static_cast<int>(ztc::TextScript::Superscript);
    } else if (sender() == m_subscript) {
        m_superscript->setChecked(false);
        if (m_subscript->isChecked())
            script = static_cast<int>(ztc::TextScript::Subscript);
    }
    changeValue(Kind::TextScript, script, {});
}

// Writes the alignment to the records itself instead of using changeValue(). Boxes and other
// elements are collected apart, each with a list of old records in the same order, because
// position alone ties a record to its element.
void PropertyTextWidget::onAlignmentClicked(int id)
{
    // A box's letters may be aligned otherwise than its record says, so its step gives back its HTML as well.
    QList<Element*> boxes;
    QList<Element*> others;
    std::vector<std::unique_ptr<ztc::PropertyText>> boxesBefore;
    std::vector<std::unique_ptr<ztc::PropertyText>> othersBefore;
    for (Element* element : elementsToEdit()) {
        ztc::PropertyText* style = mutableTextOf(element);
        if (!style)
            continue;
        const bool isBox = element->isType("text");
        (isBox ? boxes : others).append(element);
        (isBox ? boxesBefore : othersBefore).push_back(std::make_unique<ztc::PropertyText>(*style));
        // The id is cast to the enum, so values outside its range are kept out of the record.
        if (id >= 0 && id <= static_cast<int>(ztc::TextHAlign::Justify))
            style->hAlign = static_cast<ztc::TextHAlign>(id);
    }
    yieldTextChange(boxes, rawPointers(boxesBefore), others, rawPointers(othersBefore), Kind::TextAlignment,
                    Kind::TextAlignment);
    emit editingFinished();
}

// Applies the check box to all editable elements in one undo step. The step opens first and the
// box sizes are recorded before any element is notified, since a notified box may lay itself out
// anew.
void PropertyTextWidget::onTextAreaChanged(int state)
{
    auto* command = beginUndoCommand();
    std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> sizes = m_steps.recordBoxSizes();
    const bool area = state == Qt::Checked;
    for (Element* element : elementsToEdit()) {
        ztc::PropertyText* style = mutableTextOf(element);
        if (!style)
            continue;
        style->textArea = area;
        for (QAbstractButton* adjust : m_adjust->buttons())
            adjust->setEnabled(!area);
        notify(element, Kind::TextArea);
    }
    // Takes over the recorded sizes, so that text and sizes are undone together.
    endTextUndoCommand(command, Kind::TextArea, std::move(sizes));
    emit editingFinished();
}

void PropertyTextWidget::onAdjustClicked(int id)
{
    const auto adjust = id == 1 ? ztc::TextAdjust::WidthAndHeight : ztc::TextAdjust::Height;
    // Clicking the mode that is already set everywhere would otherwise leave an undo step that
    // changes nothing. Elements without a text record have no say.
    const bool anyDiffers = std::any_of(elements().begin(), elements().end(), [adjust](const Element* element) {
        const ztc::PropertyText* style = textOf(element);
        return style && style->textAdjust != adjust;
    });
    if (!anyDiffers)
        return;
    auto* command = beginUndoCommand();
    std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> sizes = m_steps.recordBoxSizes();
    for (Element* element : elementsToEdit()) {
        // Each record is written before its element is notified, so that the element reacts to the
        // new mode.
        if (ztc::PropertyText* style = mutableTextOf(element)) {
            style->textAdjust = adjust;
            notify(element, Kind::TextAdjust);
        }
    }
    endTextUndoCommand(command, Kind::TextAdjust, std::move(sizes));
    emit editingFinished();
}

// Named styles

void PropertyTextWidget::onApplyRequested(const ztc::TextStyle& style)
{
    // Every value of the style but the text area, and not how the record is written, which is the element's.
    auto copyStyle = [&style](ztc::PropertyText& target) {
        // The assignment below overwrites the whole text part of the record, so the two values to
        // be kept are saved first and put back after it.
        const bool area = target.textArea;
        const bool generic = target.IsGenericOutput();
        static_cast<ztc::PropertyText&>(target) = static_cast<const ztc::PropertyText&>(style);
        target.textArea = area;
        target.SetGenericOutput(generic);
    };
    // A text box's HTML, its style and its size change together, so its step gives back all three; a table's step
    // gives back its text record.
    QList<Element*> boxes;
    QList<Element*> others;
    std::vector<std::unique_ptr<ztc::PropertyText>> boxesBefore;
    std::vector<std::unique_ptr<ztc::PropertyText>> othersBefore;
    for (Element* element : elementsToEdit()) {
        if (const ztc::PropertyText* current = textOf(element)) {
            const bool isBox = element->isType("text");
            (isBox ? boxes : others).append(element);
            (isBox ? boxesBefore : othersBefore).push_back(std::make_unique<ztc::PropertyText>(*current));
        }
    }
    // Past this point at least one list is filled, so steps gets an entry and front() is valid.
    if (boxes.isEmpty() && others.isEmpty())
        return;
    // Taken before the styles are written, although it joins the steps last; it may be null when
    // there is nothing to drop.
    std::unique_ptr<QUndoCommand> borders = m_steps.dropInvisibleBorders();
    // The old records were copied in the loop above, so overwriting is possible now. The pointer
    // needs no check, as only elements with a text record were collected.
    for (Element* element : boxes + others)
        copyStyle(*mutableTextOf(element));

    std::vector<std::unique_ptr<QUndoCommand>> steps;
    if (!boxes.isEmpty()) {
        steps.emplace_back(m_steps.notifyTextBoxes(boxes, rawPointers(boxesBefore), Kind::TextStyleApplied, nullptr));
        steps.back()->setText(undo_cmds::propertyStepName(Kind::TextStyleApplied));
    }
    if (!others.isEmpty())
        steps.emplace_back(m_steps.notifyOthers(others, rawPointers(othersBefore), Kind::TextStyleApplied, nullptr));
    // The borders come last: undone first, so that the style's undo lays each box out with its width again.
    if (borders)
        steps.push_back(std::move(borders));
    // The panel hears nothing of its own change, and a table tells nobody else.
    showStyle();
    // A lone step goes to the undo stack as it is; wrapping is needed only for boxes and tables
    // together or for dropped borders, so that one undo takes back the whole style. Ownership
    // passes on with release().
    if (steps.size() == 1) {
        undo_stack::yield(this, &PropertyTextWidget::undoCommandYielded, steps.front().release());
        return;
    }
    // Read into a local first, because the vector is moved from in the call below and the order in
    // which arguments are evaluated is not fixed.
    const QString name = steps.front()->text();
    undo_stack::yield(this, &PropertyTextWidget::undoCommandYielded,
                      new undo_cmds::DoneStepsCommand(name, std::move(steps)));
}
