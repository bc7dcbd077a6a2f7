/*
 * Builds the settings panel for a page, fills it from the current layer and turns user edits into
 * undo commands. Assigning a layer rewires the change signals and refreshes the controls; from
 * then on, changes in the document refresh them again, whether they came from this panel or from
 * undo. Refreshing blocks the signals of the combos and check boxes, so showing a value never
 * counts as an edit. Edits of the background and the flags leave through the undoCommandYielded
 * signal, while the layer's visibility is pushed straight onto the undo stack. One table of flags
 * drives the creation, display and editing of the check boxes.
 */
#include "editor/properties/page/page_property_widget.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/properties/picture_choice.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/undo/for_command.h"
#include "editor/undo/layer_values.h"
#include "editor/undo/pages/page_background_command.h"
#include "editor/undo/pages/page_change_properties_command.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/color/color_fill_frame.h"
#include "editor/widgets/color/color_widget.h"
#include "editor/widgets/combo/combo_selection.h"
#include "model/page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kBiEventId = "6006";
constexpr int kColorPickerOffset = 85;
// A position in the visibility combo, not the item data, which is 1 for visible and 2 for
// invisible.
constexpr int kVisibleIndex = 0;

// Stored as the item data of the background combo and read back through currentData(), so the
// handlers do not depend on the order of the items.
enum BackgroundKind { ColourKind = 1, PictureKind = 2 };

// Sends all of the panel's usage events under the one event id; a call without a value reports an
// empty one.
void report(const char* event, const char* value = "")
{
    BIDataReporter::setEditorBIData(QLatin1String(event), QLatin1String(kBiEventId), QLatin1String(value), {});
}

} // namespace

/// One page flag and its check box.
struct PagePropertyWidget::Flag
{
    // Also identifies the flag outside the table: cast to int it is the key in m_boxes and the
    // code given to the undo command.
    PageProperty code;
    const char* name; ///< The check box's, which is the flag's in the courseware XML.
    // Only marked for translation in the table; setupUi() passes it through tr() when it makes the
    // check box.
    const char* text;
    // A pointer to the model's getter, which lets showFlag() read any flag without a case for
    // each.
    bool (ztc::Page::*get)() const;
    // Reading and writing both compare with this. With pipEnabled, which is inverted, a model
    // value of true shows an unchecked box, and checking the box writes false.
    bool inverted; ///< The box is checked when the flag is false.
    // Puts the box under "Control Settings". Apart from hidePlayControls itself, such boxes are
    // disabled while the play controls are hidden.
    bool controlSection;
    // Null for a flag whose toggling is not reported.
    const char* event; ///< Reported on every toggle, or only on checking with `reportOnCheckOnly`.
    const char* value;
    bool reportOnCheckOnly;
};

// The table is built on the first call and shared by all panels. Rows with controlSection set must
// stay together at the end, because setupUi() starts that section at the first of them and never
// goes back to the earlier one.
const QList<PagePropertyWidget::Flag>& PagePropertyWidget::flags()
{
    // In the order of the two sections.
    static const QList<Flag> table = {
        {PageProperty::ProhibitSkipPage, "prohibitSkipPage", QT_TR_NOOP("Prohibit Skip Page"),
         &ztc::Page::IsProhibitSkipPage, false, false, nullptr, "", false},
        {PageProperty::PipEnabled, "pipEnabled", QT_TR_NOOP("PipEnabled"), &ztc::Page::IsPipEnabled, true, false,
         "event_attributes_page_hidesmallscreen_on", "hidesmallscreen_on", false},
        {PageProperty::RecordLeavingStateEnabled, "recordLeavingStateEnabled", QT_TR_NOOP("RecordLeavingState"),
         &ztc::Page::IsRecordLeavingStateEnabled, false, false, "event_attributes_page_finalstate_on", "finalstate_on",
         true},
        {PageProperty::PlayPauseEnabled, "playPauseEnabled", QT_TR_NOOP("PlayPauseDiabled"),
         &ztc::Page::IsPlayPauseEnabled, true, true, "event_attributes_page_forbidden_play_on", "", false},
        {PageProperty::PageBackwardEnabled, "pageBackwardEnabled", QT_TR_NOOP("PageBackwardDiabled"),
         &ztc::Page::IsPageBackwardEnabled, true, true, "event_attributes_page_forbidden_pageup_on", "", false},
        {PageProperty::PageForwardEnabled, "pageForwardEnabled", QT_TR_NOOP("PageForwardDiabled"),
         &ztc::Page::IsPageForwardEnabled, true, true, "event_attributes_page_forbidden_pagedown_on", "", false},
        {PageProperty::SeekEnabled, "seekEnabled", QT_TR_NOOP("SeekDiabled"), &ztc::Page::IsSeekEnabled, true, true,
         "event_attributes_page_forbiddene_progressbar_on", "", false},
        {PageProperty::HidePlayControls, "hidePlayControls", QT_TR_NOOP("Hide All Control"),
         &ztc::Page::IsHidePlayControls, false, true, nullptr, "", false},
    };
    return table;
}

// The controls are built and given their first values before any signal is connected, so the setup
// makes no commands. The last call finds no layer yet and leaves the panel disabled.
PagePropertyWidget::PagePropertyWidget(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("PagePropertyWidget"));
    setupUi();
    connect(m_backgroundCombo, &ComboSelection::currentIndexChanged, this,
            &PagePropertyWidget::onBackgroundComboChanged);
    connect(m_applyAllButton, &QPushButton::clicked, this, &PagePropertyWidget::onApplyAllClicked);
    connect(m_backgroundButton, &ColorFillFrame::clicked, this, &PagePropertyWidget::setCanvasBackground);
    connect(m_visibleCombo, &ComboSelection::currentIndexChanged, this, &PagePropertyWidget::onVisibleStateChanged);
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const int code = it.key();
        connect(it.value(), &QCheckBox::toggled, this, [this, code](bool checked) { onFlagToggled(code, checked); });
    }
    updateUi();
}

PagePropertyWidget::~PagePropertyWidget()
{
    // The pointer is guarded, so it is null if the picker was never made or has already been
    // destroyed. Deferred deletion lets a picker that is still handling an event finish first.
    if (m_colorPicker)
        m_colorPicker->deleteLater();
}

void PagePropertyWidget::setupUi()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 20, 10, 20);
    column->setSpacing(12);

    auto* background = new QGridLayout;
    background->setHorizontalSpacing(10);
    background->setVerticalSpacing(8);
    m_backgroundLabel = new QLabel(tr("Background"), this);
    m_backgroundLabel->setObjectName(QStringLiteral("background_label"));
    m_backgroundCombo = new ComboSelection(this);
    m_backgroundCombo->setObjectName(QStringLiteral("background_combo"));
    m_backgroundCombo->setUseIcon(true);
    m_backgroundCombo->addItem(tr("Color"), ColourKind);
    m_backgroundCombo->addItem(tr("Picture"), PictureKind);
    m_backgroundCombo->setCurrentIndex(0);
    m_backgroundButton = new ColorFillFrame(this);
    m_backgroundButton->setObjectName(QStringLiteral("background_button"));
    m_backgroundButton->setFixedSize(52, 28);
    m_backgroundButton->setToolTip(tr("Background Color"));
    m_applyAllButton = new QPushButton(tr("Apply to All"), this);
    m_applyAllButton->setObjectName(QStringLiteral("apply_all_button"));
    background->addWidget(m_backgroundLabel, 0, 0);
    background->addWidget(m_backgroundCombo, 0, 1);
    background->addWidget(m_backgroundButton, 0, 2);
    background->addWidget(m_applyAllButton, 1, 1, 1, 2);
    background->setColumnStretch(1, 1);
    column->addLayout(background);

    auto* visible = new QHBoxLayout;
    visible->setSpacing(10);
    m_visibleLabel = new QLabel(tr("is_visible"), this);
    m_visibleLabel->setObjectName(QStringLiteral("visible_label"));
    m_visibleCombo = new ComboSelection(this);
    m_visibleCombo->setObjectName(QStringLiteral("visible_combo"));
    m_visibleCombo->setUseIcon(true);
    m_visibleCombo->addItem(tr("visible"), 1);
    m_visibleCombo->addItem(tr("invisible"), 2);
    m_visibleCombo->setCurrentIndex(kVisibleIndex);
    // Stays hidden until updateUi() meets a layer of a story page that is not its base layer.
    m_visibleLabel->hide();
    m_visibleCombo->hide();
    visible->addWidget(m_visibleLabel);
    visible->addWidget(m_visibleCombo, 1);
    column->addLayout(visible);

    // Separators and headings are collected in m_pageSections along with the check boxes, so that
    // updateUi() can show or hide the whole block together.
    auto addSeparator = [this, column] {
        auto* separator = new QFrame(this);
        separator->setObjectName(QStringLiteral("separator"));
        column->addWidget(separator);
        m_pageSections.append(separator);
    };
    auto addSectionLabel = [this, column](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("section_label"));
        column->addWidget(label);
        m_pageSections.append(label);
    };
    addSeparator();
    addSectionLabel(tr("Show Settings"));
    bool controlSection = false;
    for (const Flag& flag : flags()) {
        // True once only, at the first control flag. With the present table the first three boxes
        // come under "Show Settings", and playPauseEnabled opens the second section.
        if (flag.controlSection && !controlSection) {
            controlSection = true;
            addSeparator();
            addSectionLabel(tr("Control Settings"));
        }
        auto* box = new QCheckBox(tr(flag.text), this);
        box->setObjectName(QLatin1String(flag.name));
        m_boxes.insert(static_cast<int>(flag.code), box);
        m_pageSections.append(box);
        column->addWidget(box);
    }
    column->addStretch(1);
}

const Layer* PagePropertyWidget::layer() const
{
    return m_layer;
}

// Null without a layer, and also after the layer was destroyed, since m_layer is a guarded
// pointer. The handlers check this before they edit.
const Page* PagePropertyWidget::page() const
{
    return m_layer ? m_layer->page() : nullptr;
}

// The page's own settings belong to its base layer; on other layers of a story page only the
// layer's visibility is edited.
bool PagePropertyWidget::editsPage() const
{
    return m_layer && m_layer->isBaseLayer() && m_layer->page() && m_layer->page()->isStoryPage();
}

// Null for a page property that has no check box here, which onPropertyChanged() uses to ignore
// such changes.
QCheckBox* PagePropertyWidget::box(int code) const
{
    return m_boxes.value(code);
}

void PagePropertyWidget::setLayer(Layer* layer)
{
    if (layer == m_layer)
        return;
    // Drops the connections to the old layer and its page. Otherwise they would go on refreshing
    // this panel, and coming back to that layer would connect them a second time.
    if (m_layer) {
        disconnect(m_layer, nullptr, this, nullptr);
        if (m_layer->page())
            disconnect(m_layer->page(), nullptr, this, nullptr);
    }
    // Must be set before editsPage() and updateUi() below, which both read it.
    m_layer = layer;
    if (layer) {
        const bool pageEditable = editsPage();
        m_backgroundCombo->setEnabled(pageEditable);
        m_backgroundButton->setEnabled(pageEditable);
        m_applyAllButton->setEnabled(pageEditable);
        if (pageEditable)
            connectPage(layer->page());
        // Connected for every kind of layer, unlike the page's signals, which matter only where
        // the page itself can be edited.
        connect(layer, &Layer::visibleStateChanged, this, &PagePropertyWidget::updateUi);
    }
    updateUi();
}

void PagePropertyWidget::connectPage(Page* page)
{
    connect(page, &Page::backgroundColorChanged, this, &PagePropertyWidget::updateUi);
    connect(page, &Page::backgroundUrlChanged, this, &PagePropertyWidget::updateUi);
    connect(page, &Page::propertyChanged, this,
            [this](PageProperty change) { onPropertyChanged(static_cast<int>(change)); });
}

// Brings all controls in line with the document. It may run at any time, also as the answer to a
// change that this panel has just made.
void PagePropertyWidget::updateUi()
{
    const Page* current = page();
    if (!current) {
        setEnabled(false);
        return;
    }
    const bool storyPage = current->isStoryPage();
    const bool baseLayer = m_layer->isBaseLayer();
    for (QWidget* part : qAsConst(m_pageSections))
        part->setVisible(storyPage && baseLayer);
    // For a page that is no story page the background controls keep their visibility; setLayer()
    // has disabled them.
    if (storyPage) {
        for (QWidget* part : {static_cast<QWidget*>(m_backgroundLabel), static_cast<QWidget*>(m_backgroundCombo),
                              static_cast<QWidget*>(m_backgroundButton), static_cast<QWidget*>(m_applyAllButton)})
            part->setVisible(baseLayer);
    }
    m_visibleLabel->setVisible(storyPage && !baseLayer);
    m_visibleCombo->setVisible(storyPage && !baseLayer);

    {
        // Without the blocker, setting the index could run onBackgroundComboChanged(), and merely
        // showing a page with a colour would reset it to the default colour in a new undo step.
        const QSignalBlocker blocker(m_backgroundCombo);
        // The picture's address decides the kind shown: an empty one selects Color, any other
        // Picture.
        m_backgroundCombo->setCurrentIndex(current->backgroundUrl().isEmpty() ? 0 : 1);
    }
    // Has to follow the combo's update, as the button takes its kind from the combo.
    updateBackgroundButton();
    for (const Flag& flag : flags())
        showFlag(static_cast<int>(flag.code));
    {
        // Keeps a refresh, for instance after undo, from pushing another visibility command.
        const QSignalBlocker blocker(m_visibleCombo);
        m_visibleCombo->setCurrentIndex(m_layer->isVisible() ? kVisibleIndex : 1);
    }
    // Undoes the disabling done when there was no page. Controls that setLayer() disabled one by
    // one stay disabled, as Qt keeps an explicit disabling of a child.
    setEnabled(true);
}

void PagePropertyWidget::showFlag(int code)
{
    const Page* current = page();
    QCheckBox* checkBox = box(code);
    if (!current || !checkBox)
        return;
    for (const Flag& flag : flags()) {
        if (static_cast<int>(flag.code) != code)
            continue;
        // A flag changed by undo or redo also arrives here; unblocked, the new check state would
        // call onFlagToggled() and yield another command.
        const QSignalBlocker blocker(checkBox);
        // The box is checked when the model's value differs from `inverted`: false with inverted
        // true gives a checked box, false with inverted false an unchecked one.
        checkBox->setChecked((current->model()->*flag.get)() != flag.inverted);
        // Hidden play controls make the other control flags pointless to edit, so their boxes are
        // disabled but still show their values. The hiding flag is left out, since otherwise it
        // could not be unchecked again.
        if (flag.controlSection && flag.code != PageProperty::HidePlayControls)
            checkBox->setEnabled(!current->model()->IsHidePlayControls());
    }
}

void PagePropertyWidget::onPropertyChanged(int code)
{
    if (!box(code))
        return;
    showFlag(code);
    // The other control boxes take their enabled state from this flag, so they are shown anew
    // although their own values did not change.
    if (code == static_cast<int>(PageProperty::HidePlayControls)) {
        for (const Flag& flag : flags()) {
            if (flag.controlSection)
                showFlag(static_cast<int>(flag.code));
        }
    }
}

void PagePropertyWidget::updateBackgroundButton()
{
    const Page* current = page();
    if (!current)
        return;
    // Follows the combo rather than the page, because the user may have chosen Picture while the
    // page still has no picture.
    if (m_backgroundCombo->currentData().toInt() == PictureKind)
        m_backgroundButton->updateBackgroundPicture(current->backgroundUrl());
    else
        m_backgroundButton->updateBackgroundColor(current->backgroundColor(), false);
}

void PagePropertyWidget::onFlagToggled(int code, bool checked)
{
    const Page* current = page();
    if (!current)
        return;
    for (const Flag& flag : flags()) {
        if (static_cast<int>(flag.code) != code)
            continue;
        // With reportOnCheckOnly only checking is reported, as for recordLeavingStateEnabled;
        // pipEnabled, without it, is reported on both checking and unchecking.
        if (flag.event && (checked || !flag.reportOnCheckOnly))
            report(flag.event, flag.value);
        // Turns the box's state back into the model's value, the reverse of showFlag(): checking
        // "pageForwardEnabled", an inverted flag, yields a command with the value false.
        undo_stack::yield(this, &PagePropertyWidget::undoCommandYielded,
                          new undo_cmds::PageChangePropertiesCommand(undo_cmds::forCommand(*current),
                                                                     checked != flag.inverted, code));
        return;
    }
}

QMap<Page*, PageBackground> PagePropertyWidget::allOtherBackgrounds() const
{
    QMap<Page*, PageBackground> backgrounds;
    // For the background's command, which records the pages it may change; the panel's own layer has them writable.
    Page* current = m_layer ? m_layer->page() : nullptr;
    if (!current)
        return backgrounds;
    Courseware& courseware = *current->courseware();
    for (int index = courseware.storyPageCount() - 1; index >= 0; --index) {
        Page* other = courseware.storyPageAt(index);
        // The current page is left out because its earlier background travels in the command's old
        // setting.
        if (other && other != current)
            backgrounds.insert(other, page_util::backgroundOf(*other));
    }
    return backgrounds;
}

void PagePropertyWidget::changeBackground(PageBackground current, bool applyToAll)
{
    const Page* target = page();
    if (!target)
        return;
    const Courseware& courseware = *target->courseware();
    // Taken before the page is changed below, since this is the state that undo returns to. It
    // holds both the page's background and the one the courseware has recorded as applied to all.
    const PageBackgroundSetting oldSetting{page_util::backgroundOf(*target), courseware.appliedBackground()};
    current.applyToAll = applyToAll;
    // An edit of a single page carries the courseware's applied background over unchanged; only
    // applying to all replaces it.
    const PageBackgroundSetting newSetting{current, applyToAll ? current : courseware.appliedBackground()};
    auto* command = new undo_cmds::PageBackgroundCommand(undo_cmds::forCommand(*target), newSetting, oldSetting,
                                                         allOtherBackgrounds());
    // Applied here first, on the page as the command finds it; the command's first redo applies it again.
    if (Page* changed = command->page())
        page_util::setBackground(*changed, newSetting);
    undo_stack::yield(this, &PagePropertyWidget::undoCommandYielded, command);
}

// The two choices differ: Color takes effect at once, as an undo step to the default colour, while
// Picture changes nothing in the page and only switches the button to choosing a file.
void PagePropertyWidget::onBackgroundComboChanged()
{
    const Page* current = page();
    if (!current)
        return;
    if (m_backgroundCombo->currentData().toInt() == ColourKind) {
        report("event_attributes_page_color");
        changeBackground({Page::kDefaultBackgroundColor, current->backgroundUrl(), PageBackground::Colour, false},
                         false);
    } else {
        report("event_attributes_page_picture");
    }
    updateBackgroundButton();
}

void PagePropertyWidget::onApplyAllClicked()
{
    const Page* current = page();
    if (!current)
        return;
    // Takes what the page really has, not what the combo shows. If Picture is selected but no file
    // was chosen yet, a page with a colour still applies its colour to all.
    const PageBackground background = page_util::backgroundOf(*current);
    report(background.type == PageBackground::Picture ? "event_attributes_page_allpicture"
                                                      : "event_attributes_page_allcolor");
    changeBackground(background, true);
}

void PagePropertyWidget::setCanvasBackground()
{
    if (!page())
        return;
    // The one button serves both kinds: it opens or closes the colour picker for a colour and asks
    // for a file for a picture.
    if (m_backgroundCombo->currentData().toInt() != PictureKind) {
        showColorPicker();
        return;
    }
    const QString file = picture_choice::choose(tr("Select Canvas Background Image"));
    // An empty name means that no file was chosen, and the page stays as it is.
    if (!file.isEmpty())
        setBackgroundPicture(file);
}

void PagePropertyWidget::setBackgroundPicture(const QString& file)
{
    const Page* current = page();
    if (!current || picture_choice::refuseLarge(file))
        return;
    const QString title = tr("Select Canvas Background Image");
    // Loading the file is the test whether it is a picture that Qt can read. It comes before the
    // file is added to the resources, so a refused file leaves nothing behind there.
    if (QPixmap(file).isNull()) {
        picture_choice::warnUnsupported(title);
        return;
    }
    // Stored for the background's step below to refer to.
    const Resource resource =
        undo_cmds::outsideUndo(*current->courseware()->resourceManager()).add(file, ztc::ResourceLocation::Local);
    if (!resource) {
        picture_choice::warnNotAdded(title);
        return;
    }
    // The colour is kept beside the picture, and the page refers to the stored resource's file,
    // not to the path the user chose.
    changeBackground({current->backgroundColor(), current->courseware()->resourceLocalFileName(resource.id()),
                      PageBackground::Picture, false},
                     false);
}

// Works as a toggle: a click while the picker is open closes it. Needs a page, which
// setCanvasBackground() has checked.
void PagePropertyWidget::showColorPicker()
{
    if (m_colorPicker && m_colorPicker->isVisible()) {
        m_colorPicker->hide();
        return;
    }
    // Made on first use and then kept for later clicks, so its signals are connected once.
    if (!m_colorPicker) {
        m_colorPicker = new ColorWidget(m_backgroundButton, this, page()->courseware(), window());
        m_colorPicker->setAlphaButtonVisible(false);
        connect(m_colorPicker, &ColorWidget::closeColor, m_colorPicker, &QWidget::hide);
        connect(m_colorPicker, &ColorWidget::selectColor, this, &PagePropertyWidget::onColorPicked);
        // The name carries the alpha value in front; opaque red, for example, is "#ffff0000".
        m_colorPicker->setSelectColor(page()->backgroundColor().name(QColor::HexArgb));
    }
    m_colorPicker->centerTo(m_backgroundButton, kColorPickerOffset);
}

// Each colour picked is an undo step of its own for this page alone.
void PagePropertyWidget::onColorPicked()
{
    const Page* current = page();
    if (!current || !m_colorPicker)
        return;
    changeBackground({m_colorPicker->getSelectColor(), current->backgroundUrl(), PageBackground::Colour, false}, false);
}

void PagePropertyWidget::onVisibleStateChanged()
{
    const Page* current = page();
    if (!current)
        return;
    // A page implies a layer, so m_layer can be put into the command's list below without a check
    // of its own.
    const bool visible = m_visibleCombo->currentIndex() == kVisibleIndex;
    undo_stack::push(
        new undo_cmds::ChangeLayerVisibleCommand(undo_cmds::forCommand(*current), {m_layer.data()}, visible));
}
