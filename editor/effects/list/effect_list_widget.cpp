/*
 * Builds a settings page with two lists of effect groups, one for the time line and one for
 * triggered effects, between a toolbox and a frame with the selected effects' settings. setLayer()
 * ties the page to a layer's effect manager and selection model and must come before
 * setElements(), which picks the groups to show and splits them by purpose. The page's selection
 * model, not the lists, drives onSelectionChanged(), which decides what the buttons and the
 * setting frame work on. Toolbox actions change the document only through undo commands sent out
 * by undoCommandYielded(). Whatever changes the content ends in adjustAreaSize(), which shares out
 * the height.
 */
#include "editor/effects/list/effect_list_widget.h"

#include "base/editor/push_button.h"
#include "base/widgets/messagebox.h"
#include "base/widgets/widget_util.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/effects/effect_util.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/text_element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/effects/chooser/effect_adjust_time_dialog.h"
#include "editor/effects/chooser/effect_type_widget.h"
#include "editor/effects/list/effect_list_view.h"
#include "editor/effects/setting/effect_setting_widget.h"
#include "editor/properties/property_panel_registry.h"
#include "editor/undo/effects/add_effects_command.h"
#include "editor/undo/effects/remove_effects_command.h"
#include "editor/undo/effects/set_effects_times_command.h"
#include "editor/undo/for_command.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/views/empty_note.h"
#include "model/effects/effect.h"
#include "model/layer.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr int kEnsureVisibleMargin = 50;
constexpr int kChooserGap = 6;
// adjustAreaSize() adds this to the setting frame's own height while the frame is shown, and uses
// kPlainExtra alone while it is hidden.
constexpr int kSettingFrameExtra = 66;
constexpr int kPlainExtra = 56;
constexpr QPoint kAddIconPosition(80, 5);
constexpr QPoint kAddLabelPosition(100, 5);
// The time dialog works in seconds, the groups' times in milliseconds.
constexpr double kMsPerSecond = 1000.0;

// Element modes that the canvas sets.
constexpr int kSelectedMode = 1;
constexpr int kEditingMode = 2;

bool isMediaType(const Element* element)
{
    return element->isType("video") || element->isType("audio");
}

bool isMedia(const Element* element)
{
    if (isMediaType(element))
        return true;
    // A group counts as media as soon as one of its children is a video or audio element, so that
    // setChooserEnabling() withholds rotation from the group as a whole.
    if (!element->isType("group"))
        return false;
    const ReadOnlyList<Element> children = element->children();
    return std::any_of(children.begin(), children.end(), [](const Element* child) { return isMediaType(child); });
}

/// The elements whose effects the tab shows and to which it adds, for a selection in its order: the main element of
/// a state, which a click on the canvas chooses, stands for the element that owns the state, whose effects play
/// whatever state it shows. Elements that a state adds stay themselves.
QList<Element*> effectOwners(const QList<Element*>& selected)
{
    QList<Element*> owners;
    for (Element* element : selected) {
        Element* owner = element->isStateChild() && element->isStateMain() ? element->stateParentElement() : element;
        // Selecting an element together with the main element of one of its states yields the same
        // owner twice; it is kept once, at its first place, so that addEffect() gives it one
        // effect and not two.
        if (owner && !owners.contains(owner))
            owners.append(owner);
    }
    return owners;
}

QHBoxLayout* buttonRow()
{
    auto* row = ztcb::makeLayout<QHBoxLayout>(nullptr, 10);
    row->setContentsMargins(10, 0, 10, 0);
    return row;
}

ztcb::PushButton* toolButton(const char* name, const QString& toolTip, QWidget* parent)
{
    auto* button = ztcb::makeNamed<ztcb::PushButton>(name, parent);
    button->setToolTip(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    // Starts disabled; the selection and the chosen elements enable it later.
    button->setEnabled(false);
    return button;
}

QFrame* separator(QWidget* parent)
{
    return ztcb::makeNamed<QFrame>("seprator_line", parent);
}

} // namespace

EffectListWidget::EffectListWidget(QWidget* parent)
    : SettingsListPage(parent)
{
    // A plain widget paints no style sheet background of its own.
    setAttribute(Qt::WA_StyledBackground);
    setupUi();
}

void EffectListWidget::registerPage()
{
    PropertyPanelRegistry::registerListPage(PropertyPanelRegistry::ListTab::Effect, [](QWidget* parent) {
        // The cast fixes the lambda's return type to the base class pointer.
        return static_cast<SettingsListPage*>(new EffectListWidget(parent));
    });
}

// Widget tree

void EffectListWidget::setupUi()
{
    m_timelineTab = ztcb::makeNamed<ztcb::PushButton>("timeline", tr("timeline"), this);
    m_triggerTab = ztcb::makeNamed<ztcb::PushButton>("trigger", tr("trigger"), this);
    m_timelineTab->setCheckable(true);
    m_timelineTab->setChecked(true);
    m_triggerTab->setCheckable(true);
    m_tabs = new QButtonGroup(this);
    // With an exclusive group, one switch of tabs emits toggled twice, once for the button going
    // off and once for the one coming on; onTabToggled() acts on the second kind only.
    m_tabs->setExclusive(true);
    m_tabs->addButton(m_timelineTab);
    m_tabs->addButton(m_triggerTab);

    // Created without a parent: QScrollArea::setWidget() in setupArea() takes ownership of the
    // list.
    m_timelineList = new EffectListView;
    m_triggerList = new EffectListView;
    m_triggerList->setPurpose(ztc::EffectPurpose::Trigger);
    m_timelineArea = setupArea(m_timelineList);
    m_triggerArea = setupArea(m_triggerList);
    m_timelineNote = setupNote(m_timelineArea);
    m_triggerNote = setupNote(m_triggerArea);
    // Matches the timeline button, which was checked above before its signal was connected, so
    // that onTabToggled() has not run to hide this area.
    m_triggerArea->hide();
    m_toolbox = setupToolbox();
    setupSettingFrame();

    auto* main = ztcb::makeLayout<QVBoxLayout>(this, 10);
    main->setContentsMargins(0, 16, 0, 10);
    auto* tabs = ztcb::makeLayout<QHBoxLayout>(nullptr);
    tabs->setSizeConstraint(QLayout::SetMinimumSize);
    tabs->addStretch(1);
    tabs->addWidget(m_timelineTab);
    tabs->addWidget(m_triggerTab);
    tabs->addStretch(1);
    main->addLayout(tabs);
    main->addSpacing(10);
    auto* content = ztcb::makeLayout<QVBoxLayout>(nullptr, 10);
    content->addWidget(m_toolbox);
    content->addWidget(m_timelineArea);
    content->addWidget(m_triggerArea);
    main->addLayout(content);
    main->addWidget(m_settingFrame);
    main->addStretch(1);

    connect(m_addButton, &QPushButton::clicked, this, &EffectListWidget::onAdd);
    connect(m_previewButton, &QPushButton::clicked, this, &EffectListWidget::onPreview);
    connect(m_delButton, &QPushButton::clicked, this, &EffectListWidget::onDel);
    connect(m_clearTimesButton, &QPushButton::clicked, this, &EffectListWidget::onClearTimes);
    connect(m_adjustTimesButton, &QPushButton::clicked, this, &EffectListWidget::onAdjustTimes);
    connect(m_timelineList, &EffectListView::ensureVisibleRequest, this, &EffectListWidget::ensureTimelineVisible);
    // Both lists report alike: a changed size shares out the height again, and a command is passed
    // on unchanged to whoever takes this widget's own signal.
    for (EffectListView* list : {m_timelineList, m_triggerList}) {
        connect(list, &EffectListView::resized, this, &EffectListWidget::adjustAreaSize);
        connect(list, &EffectListView::undoCommandYielded, this, &EffectListWidget::undoCommandYielded);
    }
    connect(m_settingWidget, &EffectSettingWidget::resized, this, &EffectListWidget::adjustAreaSize);
    connect(m_settingWidget, &EffectSettingWidget::undoCommandYielded, this, &EffectListWidget::undoCommandYielded);
    // The tab buttons are connected only here, after the initial setChecked(): the handler uses
    // the areas, the buttons and the setting widget, which did not exist at that point.
    connect(m_timelineTab, &QPushButton::toggled, this, &EffectListWidget::onTabToggled);
    connect(m_triggerTab, &QPushButton::toggled, this, &EffectListWidget::onTabToggled);
}

QWidget* EffectListWidget::setupToolbox()
{
    auto* toolbox = ztcb::makeNamed<QWidget>("toolbox", this);
    toolbox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_addButton = toolButton("add", QString(), toolbox);
    // The icon and the caption are child labels at fixed positions on the button, not its own icon
    // and text. They let the mouse through, or a click on them would miss the button.
    for (auto [name, text, position] : {std::make_tuple("add_btn", QString(), kAddIconPosition),
                                        std::make_tuple("add_label", tr("add effect"), kAddLabelPosition)}) {
        auto* label = ztcb::makeNamed<QLabel>(name, text, m_addButton);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->move(position);
    }
    m_previewButton = toolButton("preview", tr("Preview"), toolbox);
    m_delButton = toolButton("del", tr("Delete"), toolbox);
    m_clearTimesButton = toolButton("clear_times", tr("Clear times"), toolbox);
    m_adjustTimesButton = toolButton("adjust_times", tr("Shift times"), toolbox);

    auto* layout = ztcb::makeLayout<QVBoxLayout>(toolbox, 10);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->addWidget(m_addButton, 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(separator(toolbox));
    QHBoxLayout* first = buttonRow();
    first->addWidget(m_previewButton);
    first->addWidget(m_delButton);
    first->addWidget(m_clearTimesButton);
    first->addStretch(1);
    layout->addLayout(first);
    QHBoxLayout* second = buttonRow();
    second->addWidget(m_adjustTimesButton);
    second->addStretch(1);
    layout->addLayout(second);
    return toolbox;
}

QScrollArea* EffectListWidget::setupArea(EffectListView* list)
{
    auto* area = ztcb::makeNamed<QScrollArea>("area", this);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    // The list follows the viewport's width, which is why the horizontal scroll bar can stay off;
    // only the height scrolls.
    area->setWidgetResizable(true);
    area->setWidget(list);
    return area;
}

EmptyNote* EffectListWidget::setupNote(QScrollArea* area)
{
    // A child of the viewport rather than of the list, so that the note lies in the visible part
    // of the area and does not count as list content.
    auto* note = new EmptyNote(area->viewport());
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return note;
}

void EffectListWidget::setupSettingFrame()
{
    m_settingFrame = ztcb::makeNamed<QFrame>("setting", this);
    m_settingFrame->setContentsMargins(0, 0, 0, 0);
    m_settingFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_settingWidget = ztcb::makeNamed<EffectSettingWidget>("attr_widget", m_settingFrame);
    auto* layout = ztcb::makeLayout<QVBoxLayout>(m_settingFrame, 10);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->addWidget(separator(m_settingFrame));
    auto* inner = ztcb::makeLayout<QVBoxLayout>(nullptr, 10);
    inner->setContentsMargins(10, 0, 0, 0);
    inner->setSizeConstraint(QLayout::SetMinimumSize);
    inner->addWidget(ztcb::makeNamed<QLabel>("header", tr("Setting"), m_settingFrame));
    inner->addWidget(m_settingWidget);
    layout->addLayout(inner);
    // Shown by onSelectionChanged() once the open tab has a selected effect.
    m_settingFrame->hide();
}

// Document

const Page* EffectListWidget::page() const
{
    const Layer* layer = m_layer;
    return layer ? layer->page() : nullptr;
}

EffectManager* EffectListWidget::effectManagerToEdit()
{
    Page* page = m_layer ? m_layer->page() : nullptr;
    return page ? page->effectManager() : nullptr;
}

bool EffectListWidget::triggerTabChecked() const
{
    return m_triggerTab->isChecked();
}

void EffectListWidget::setLayer(Layer* layer)
{
    // Without a layer before and after there is nothing to do, and the same layer again keeps the
    // connections and the lists as they are.
    if (!m_layer) {
        if (!layer)
            return;
    } else if (layer == m_layer) {
        return;
    }
    // The old connections go first even if both layers lie on the same page. Otherwise a change
    // from one layer to another of that page would connect its managers a second time, and each
    // selection change would run onSelectionChanged() twice.
    if (const Page* previous = page()) {
        disconnect(previous->effectManager(), nullptr, this, nullptr);
        disconnect(previous->selectionModel(), nullptr, this, nullptr);
        // The lambda below is connected with the setting widget as its context, so disconnecting
        // this widget does not cover it.
        disconnect(previous->effectManager(), nullptr, m_settingWidget, nullptr);
        // The setting widget lets go of the previous page's effects before the layer changes.
        m_settingWidget->setEffects({}, true, true);
    }
    m_layer = layer;
    m_timelineList->setLayer(layer);
    m_triggerList->setLayer(layer);
    if (const Page* current = page()) {
        const EffectManager* effects = current->effectManager();
        connect(effects, &EffectManager::groupTimeChanged, this, &EffectListWidget::updateTimeButtonsStatus);
        connect(effects, &EffectManager::effectsPurposesChanged, this, &EffectListWidget::onEffectsPurposesChanged);
        connect(effects, &EffectManager::effectPropertyChanged, m_settingWidget,
                [this](Effect* effect, ztc::EffectPropertyType kind) { m_settingWidget->updateEffect(effect, kind); });
        connect(current->selectionModel(), &PageSelectionModel::effectsChanged, this,
                &EffectListWidget::onSelectionChanged);
    }
    // Everything is off until setElements() and the selection say what can be done on the new
    // layer.
    updateUiStatus();
}

void EffectListWidget::setElements(const QList<Element*>& elements)
{
    // A non-null manager also proves that m_layer is set, which the branches below rely on.
    EffectManager* effects = effectManagerToEdit();
    if (!effects)
        return;
    // The raw selection is kept beside the owners: onEffectsPurposesChanged() feeds it in again,
    // and setChooserEnabling() needs the mode of the element that was really selected.
    m_selection = elements;
    m_elements = effectOwners(elements);
    QList<EffectGroup*> groups;
    // Three cases: with nothing selected, the base layer lists every group of the manager and any
    // other layer only the groups of its own elements; with a selection, the groups of the
    // selected owners are listed, sorted by time here.
    if (m_elements.isEmpty() && m_layer->model()->IsBaseLayer()) {
        groups = effects->groups();
    } else if (m_elements.isEmpty()) {
        groups = effects->groups(m_layer->elementManager()->allElements());
    } else {
        groups = effects->groups(m_elements);
        effect_util::sortGroupsByTime(groups);
    }
    QList<EffectGroup*> timeline;
    QList<EffectGroup*> triggered;
    // Each group goes to exactly one list, and the order found above is kept within both.
    for (EffectGroup* group : groups)
        (group->purpose() == int(ztc::EffectPurpose::Trigger) ? triggered : timeline).append(group);
    m_timelineList->setEffectGroups(timeline);
    m_timelineList->adjustSize();
    m_triggerList->setEffectGroups(triggered);
    m_triggerList->adjustSize();
    adjustAreaSize();
    m_addButton->setEnabled(!m_elements.isEmpty());
}

QList<Effect*> EffectListWidget::selectedEffects(bool triggers) const
{
    return (triggers ? m_triggerList : m_timelineList)->selectedEffects();
}

void EffectListWidget::updateUiStatus()
{
    for (QPushButton* button : {m_addButton, m_previewButton, m_delButton, m_clearTimesButton, m_adjustTimesButton})
        button->setEnabled(false);
    m_settingFrame->hide();
    updateEmptyNotes();
}

void EffectListWidget::onTabToggled(bool checked)
{
    if (!checked)
        return;
    // Both signals of a switch come here, but the one for the button going off has returned above,
    // so this runs once with the new tab in force.
    const bool triggers = triggerTabChecked();
    m_timelineArea->setVisible(!triggers);
    m_triggerArea->setVisible(triggers);
    // Triggered effects do not run by a start time, so the two time buttons belong to the timeline
    // tab alone, as does adding.
    m_clearTimesButton->setVisible(!triggers);
    m_adjustTimesButton->setVisible(!triggers);
    m_addButton->setEnabled(!triggers && !m_elements.isEmpty());
    // The selection has not changed, but the tab decides which part of it counts, so buttons and
    // settings are worked out again.
    onSelectionChanged();
}

void EffectListWidget::onEffectsPurposesChanged(const QList<Effect*>&)
{
    setElements(m_selection);
}

void EffectListWidget::onSelectionChanged()
{
    const Page* page = this->page();
    if (!page)
        return;
    QList<Effect*> timeline;
    QList<Effect*> triggered;
    // The page's selection may mix both purposes. With two timeline effects and one triggered
    // effect selected, the trigger tab offers just the one for its buttons and settings.
    for (Effect* effect : page->selectionModel()->selectedEffectsToEdit())
        (effect->purpose() == ztc::EffectPurpose::Trigger ? triggered : timeline).append(effect);
    const QList<Effect*>& current = triggerTabChecked() ? triggered : timeline;
    for (QPushButton* button : {m_previewButton, m_delButton, m_clearTimesButton, m_adjustTimesButton})
        button->setEnabled(!current.isEmpty());
    m_settingWidget->setEffects(current, true, true);
    // The visibility must be settled before adjustAreaSize(), which reserves the frame's height
    // only if it is shown.
    m_settingFrame->setVisible(!current.isEmpty());
    adjustAreaSize();
    // Must stay after the loop above, which enables the time buttons for any selection; this
    // narrows them to a selection that has a time.
    updateTimeButtonsStatus();
}

void EffectListWidget::updateTimeButtonsStatus()
{
    const QList<Effect*> effects = currentSelectedEffects();
    // One timed effect is enough: start times of -1 and 3000 enable both buttons, -1 alone
    // disables them.
    const bool timed = std::any_of(effects.begin(), effects.end(),
                                   [](const Effect* effect) { return effect->model()->startTime != -1; });
    m_clearTimesButton->setEnabled(timed);
    m_adjustTimesButton->setEnabled(timed);
}

void EffectListWidget::updateEmptyNotes()
{
    const bool shown = page() != nullptr;
    // The note has a text only when there is a page and the list has no rows; the wording then
    // depends on whether an element is there to be animated.
    m_timelineNote->say(!shown || !m_timelineList->groupItems().isEmpty() ? QString()
                        : m_elements.isEmpty() ? tr("Select an element on the page, then Add Effect animates it.")
                                               : tr("No effect yet: Add Effect animates what is selected."));
    m_triggerNote->say(!shown || !m_triggerList->groupItems().isEmpty()
                           ? QString()
                           : tr("Effects that a trigger plays are listed here. Add an effect on the Timeline list "
                                "and leave it without a time, then give a trigger on the Triggers tab the action "
                                "Play effect."));
}

void EffectListWidget::adjustAreaSize()
{
    // Runs first, since whether the note is visible decides below which height is needed.
    updateEmptyNotes();
    const int settings =
        m_settingFrame->isVisibleTo(this) ? m_settingFrame->sizeHint().height() + kSettingFrameExtra : kPlainExtra;
    const int fixed = m_timelineTab->sizeHint().height() + m_toolbox->sizeHint().height() + settings;
    // With a height of 600, tabs of 30, a toolbox of 120 and the frame hidden, 600 - (30 + 120 +
    // 56) = 394 is left. A list that needs 900 gets an area of 394 and scrolls; one that needs 150
    // gets 150.
    const int available = height() - fixed;
    const bool triggers = !m_timelineTab->isChecked();
    EffectListView* list = triggers ? m_triggerList : m_timelineList;
    QScrollArea* area = triggers ? m_triggerArea : m_timelineArea;
    // An empty list leaves its area the room of the note that says what belongs there.
    const EmptyNote* note = triggers ? m_triggerNote : m_timelineNote;
    const int needed = note->isVisibleTo(area) ? note->heightForWidth(width()) : list->sizeHint().height();
    const int areaHeight = std::min(available, needed);
    // With no room, or nothing to show, the area keeps the size it had.
    if (areaHeight <= 0)
        return;
    list->resize(width(), needed);
    list->adjustSize();
    area->resize(width(), areaHeight);
    // The resize lasts only until the layout next runs; the minimum height is what makes the
    // layout keep it.
    area->setMinimumHeight(areaHeight);
}

void EffectListWidget::resizeEvent(QResizeEvent* event)
{
    SettingsListPage::resizeEvent(event);
    adjustAreaSize();
}

void EffectListWidget::ensureTimelineVisible(const QPoint& pos, int xmargin, int ymargin)
{
    const QScrollBar* bar = m_timelineArea->verticalScrollBar();
    // Equal ends of the range mean that the whole list fits and there is nothing to scroll.
    if (bar->maximum() != bar->minimum())
        m_timelineArea->ensureVisible(pos.x(), pos.y(), xmargin, ymargin);
}

void EffectListWidget::keyPressEvent(QKeyEvent* event)
{
    const Page* page = this->page();
    // Delete is taken only while the page has selected effects; otherwise, like any other key, it
    // goes on to the base class.
    if (event->matches(QKeySequence::Delete) && page && !page->selectionModel()->selectedEffects().isEmpty()) {
        onDel();
        event->accept();
        return;
    }
    SettingsListPage::keyPressEvent(event);
}

// Toolbox

void EffectListWidget::onDel()
{
    const Page* page = this->page();
    const QList<Effect*> effects = currentSelectedEffects();
    if (!page || effects.isEmpty())
        return;
    // Yes is the default button, so Return confirms the deletion; any other answer, closing the
    // box included, leaves the effects alone.
    const auto answer = ztcb::Messagebox::warning(this, tr("Delete effect"), tr("Are you sure to delete the effect?"),
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    undo_stack::yield(this, &EffectListWidget::undoCommandYielded,
                      new undo_cmds::RemoveEffectsCommand(undo_cmds::forCommand(page), effects));
    adjustAreaSize();
}

void EffectListWidget::onAdd()
{
    if (!page())
        return;
    // Built at the first use and kept. The slots run in the order they were connected, so the
    // effect is added before the chooser hides.
    if (!m_typeChooser) {
        m_typeChooser = new EffectTypeWidget(this);
        connect(m_typeChooser, &EffectTypeWidget::clicked, this, &EffectListWidget::addEffect);
        connect(m_typeChooser, &EffectTypeWidget::clicked, m_typeChooser, &QWidget::hide);
    }
    setChooserEnabling();
    // The chooser needs its final size before its width is used to centre it. Under a button 200
    // wide, a chooser 300 wide starts 100 - 150 = -50, so 50 pixels left of the button's edge.
    m_typeChooser->adjustSize();
    const QPoint anchor = m_addButton->mapToGlobal(QPoint(m_addButton->width() / 2, m_addButton->height()));
    m_typeChooser->move(anchor.x() - m_typeChooser->width() / 2, anchor.y() + kChooserGap);
    m_typeChooser->show();
}

void EffectListWidget::setChooserEnabling()
{
    bool media = false;
    bool exercise = false;
    bool allText = true;
    bool locked = false;
    for (const Element* element : qAsConst(m_elements)) {
        if (element->isLocked()) {
            locked = true;
            // One locked element rules out every effect, so the remaining elements need no look.
            break;
        }
        media = media || isMedia(element);
        exercise = exercise || m_layer->isExerciseElement(element);
        allText = allText && element->isType("text");
    }
    // The order is the precedence: a lock beats everything, then one element that is not text, as
    // in a text and a video selected together, turns the text effects off. Only a selection of
    // pure text gets as far as the modes.
    if (locked) {
        m_typeChooser->setAllEnabled(false);
    } else if (!allText) {
        m_typeChooser->setTextEnabled(false, false);
    } else if (m_elements.size() == 1 && m_selection.size() == 1) {
        // The canvas sets the mode of what it selected, which may be the state that stands for the element.
        const Element* element = m_selection.first();
        if (element->currentMode() == kSelectedMode) {
            m_typeChooser->setAllEnabled(true);
        } else if (element->currentMode() == kEditingMode) {
            const auto* text = dynamic_cast<const TextElement*>(element);
            // Only a real range of characters counts: a selection from 3 to 7 does, a bare cursor
            // at 4, with start and end equal, does not.
            if (text && text->selectionStart() < text->selectionEnd())
                m_typeChooser->setTextEnabled(true, true);
            else
                m_typeChooser->setAllEnabled(true);
        }
    } else {
        m_typeChooser->setAllEnabled(true);
    }
    // These two restrictions come last, because a setAllEnabled(true) after them could switch
    // rotation and movement on again.
    if (media)
        m_typeChooser->setRotationEnabled(false);
    if (exercise)
        m_typeChooser->setMoveEnabled(false);
}

void EffectListWidget::addEffect(ztc::EffectActionType type)
{
    const Page* page = this->page();
    if (!page || m_elements.isEmpty())
        return;
    // A copy, because the ids are matched to the elements by position after the push, and
    // m_elements may be replaced by setElements() while the command runs.
    const QList<Element*> elements = m_elements;
    QList<ztc::Effect*> effects;
    QList<int> ids;
    for (const Element* element : elements) {
        ztc::Effect* effect = effect_util::newEffect(element, type);
        effects.append(effect);
        // The ids are noted before the command gets the models, so that the effects can be found
        // again in the document afterwards.
        ids.append(effect->id);
    }
    undo_stack::yield(this, &EffectListWidget::undoCommandYielded,
                      new undo_cmds::AddEffectsCommand(undo_cmds::forCommand(page), elements, effects));

    // The push has run the command, so the added effects are in their groups now.
    QList<Effect*> added;
    EffectManager* manager = effectManagerToEdit();
    for (int i = 0; i < elements.size(); ++i) {
        // The way back goes from the id to the element's model, from there to its group and then
        // to the group's effect. An effect missing at any step is left out of the preview.
        const ztc::Effect* model = elements.at(i)->model()->GetEffects().GetById(ids.at(i));
        if (!model)
            continue;
        if (EffectGroup* group = manager ? manager->groupById(model->groupId) : nullptr) {
            if (Effect* effect = group->effectById(model->id))
                added.append(effect);
        }
    }
    if (!added.isEmpty()) {
        emit page->selectionModel()->previewEffectsRequested(added, false, true);
        // Only the first added effect is scrolled to, and only if the timeline list has a row for
        // it.
        if (QWidget* row = m_timelineList->item(added.first()->model()))
            m_timelineArea->ensureWidgetVisible(row, kEnsureVisibleMargin, kEnsureVisibleMargin);
    }
    adjustAreaSize();
}

void EffectListWidget::onPreview()
{
    const Page* page = this->page();
    const QList<Effect*> effects = currentSelectedEffects();
    if (page && !effects.isEmpty())
        emit page->selectionModel()->previewEffectsRequested(effects, true, false);
}

QList<EffectGroup*> EffectListWidget::groupsOf(const QList<Effect*>& effects, bool timedOnly)
{
    QList<EffectGroup*> groups;
    EffectManager* manager = effectManagerToEdit();
    if (!manager)
        return groups;
    for (const Effect* effect : effects) {
        EffectGroup* group = manager->groupById(effect->groupId());
        // With timedOnly, groups at -1 are left out: a shift of 2000 would otherwise turn "no
        // time" into a time of 1999.
        if (group && (!timedOnly || group->absoluteTime() != -1))
            groups.append(group);
    }
    return groups;
}

void EffectListWidget::onClearTimes()
{
    const Page* page = this->page();
    if (!page)
        return;
    const QList<EffectGroup*> groups = groupsOf(currentSelectedEffects(), false);
    if (groups.isEmpty())
        return;
    // The command takes groups and times as parallel lists, so there is one -1, meaning no time,
    // for each group.
    QList<qint64> untimed;
    for (int i = 0; i < groups.size(); ++i)
        untimed.append(-1);
    undo_stack::yield(this, &EffectListWidget::undoCommandYielded,
                      new undo_cmds::SetEffectsTimesCommand(undo_cmds::forCommand(page), groups, untimed));
}

void EffectListWidget::onAdjustTimes()
{
    if (!page())
        return;
    EffectAdjustTimeDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The layer may have gone while the dialog ran.
    const Page* page = this->page();
    if (!page)
        return;
    // The dialog gives a size in seconds and a direction apart from it: 1.5 becomes 1500 ms, added
    // for a delay and subtracted otherwise. Fractions of a millisecond are cut off.
    const auto magnitude = static_cast<qint64>(std::trunc(dialog.time() * kMsPerSecond));
    const qint64 shift = dialog.isDelay() ? magnitude : -magnitude;
    // Gathered after the dialog has closed, so the groups are those selected now.
    const QList<EffectGroup*> groups = groupsOf(currentSelectedEffects(), true);
    if (groups.isEmpty())
        return;
    QList<qint64> times;
    // Each time is held between 0 and the page's duration. On a page of 10000 ms, a delay of 1500
    // moves a group from 9000 to 10000, and an advance of 1500 moves one from 500 to 0; groups
    // that hit a limit lose their distance from each other.
    for (const EffectGroup* group : groups)
        times.append(std::clamp<qint64>(group->absoluteTime() + shift, 0, page->duration()));
    undo_stack::yield(this, &EffectListWidget::undoCommandYielded,
                      new undo_cmds::SetEffectsTimesCommand(undo_cmds::forCommand(page), groups, times));
}
