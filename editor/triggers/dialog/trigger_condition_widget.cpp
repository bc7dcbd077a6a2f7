/*
 * Lets the author choose what fires a trigger: a kind of source, the source itself and the event,
 * with a time or a check box for the events that need one. Each choice narrows the next, so a
 * change refills the combos after it and setConditionValue then writes the result into the
 * trigger's event condition. On opening, the stored condition is shown in the same order, source
 * first and event second. The combos are connected only after that, so showing a condition neither
 * rewrites it nor reports its use.
 */
#include "editor/triggers/dialog/trigger_condition_widget.h"

#include "base/util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/triggers/trigger_texts.h"
#include "editor/document/triggers/trigger_util.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/edits/time_edit.h"
#include "model/elements/drag_drop_exercise.h"
#include "model/page.h"
#include "model/triggers/trigger.h"
#include "model/variables/variable_manager.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using ztc::ConditionType;

// Width in pixels at which the name of a layer is cut in the layer combo.
constexpr int kLayerNameWidth = 140;

/// The events an element of a kind can fire, beside click and hover.
struct ElementEvents
{
    // An unused second place is null, which the search has to skip.
    const char* types[2];
    QList<ConditionType> events;
};

const ElementEvents kElementEvents[] = {
    {{"inputText", nullptr}, {ConditionType::FocusIn, ConditionType::FocusOut}},
    {{"radioButton", "checkBox"}, {ConditionType::Checked, ConditionType::Unchecked}},
    {{"audio", "video"}, {ConditionType::MediaPlay, ConditionType::MediaPause, ConditionType::MediaFinish}},
};

// Builds the events offered for an element type, in the order of the combo. A "video" gets click,
// hover, play, pause and finish; a type not in the table gets click and hover only.
QList<ConditionType> elementEvents(const QString& type)
{
    // This type replaces the common events instead of adding to them, so it offers neither click
    // nor hover.
    if (type == QLatin1String("oralControl"))
        return {ConditionType::OralStartRecord, ConditionType::OralRecorded};
    QList<ConditionType> events{ConditionType::Click, ConditionType::Hover};
    for (const ElementEvents& kind : kElementEvents) {
        if (std::any_of(std::begin(kind.types), std::end(kind.types),
                        [&](const char* name) { return name && type == QLatin1String(name); }))
            events += kind.events;
    }
    return events;
}

struct UsageEvent
{
    ConditionType type;
    const char* name;
};

// Events that are reported when the author chooses them. One without an entry, such as FocusIn, is
// chosen without a report.
constexpr UsageEvent kUsageEvents[] = {
    {ConditionType::Click, "event_trigger_time_onclick"},
    {ConditionType::Hover, "event_trigger_time_suspend"},
    {ConditionType::TimelineBegin, "event_trigger_time_timelines_start"},
    {ConditionType::TimelineEnd, "event_trigger_time_timelines_end"},
    {ConditionType::TimelinePosition, "event_trigger_time_timelines_arrive"},
    {ConditionType::PageEnter, "event_trigger_time_timelines_page_enter"},
    {ConditionType::PageLeave, "event_trigger_time_timelines_page_exit"},
    {ConditionType::VariableChanged, "event_trigger_time_variable"},
};

constexpr char kConditionUsageCode[] = "6010";

// Finds the first entry holding the value, at or after the given index, and returns -1 if there is
// none. Entries are looked up by their data because positions depend on what was filled in.
int indexOfData(const ComboSelection& combo, int data, int from = 0)
{
    for (int i = from; i < combo.count(); ++i) {
        if (combo.itemData(i).toInt() == data)
            return i;
    }
    return -1;
}

// An entry without data reads as 0, the result of toInt on an empty QVariant.
int currentInt(const ComboSelection& combo)
{
    return combo.currentData().toInt();
}

QLabel* columnLabel(const QString& text, const char* name)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

// The common part of both public ways to build the widget. It creates the controls but shows no
// condition, as the element or exercise is set only when the delegating constructor's body runs.
TriggerConditionWidget::TriggerConditionWidget(const Page* page, ztc::Trigger& trigger, QWidget* parent)
    : QFrame(parent)
    , m_page(page)
    , m_trigger(&trigger)
    , m_sourceType(new ComboSelection)
    , m_sourceLayer(new ComboSelection)
    , m_source(new ComboSelection)
    , m_condition(new ComboSelection)
    , m_hoverCheck(new QCheckBox(tr("restore state")))
    , m_timeContainer(new QFrame)
    , m_timeEdit(new TimeEdit)
{
    setupUi();
}

TriggerConditionWidget::TriggerConditionWidget(const Page* page, const Element* element, ztc::Trigger& trigger,
                                               bool locked, QWidget* parent)
    : TriggerConditionWidget(page, trigger, parent)
{
    // Has to be set before the source is shown: the element is looked up in the combos and decides
    // which events are listed.
    m_element = element;
    if (element)
        showElementSource();
    else
        showTriggerSource();
    // Needs the source chosen above, since the events listed depend on it.
    showStoredCondition();
    // Locking fixes the source alone; the event can still be changed.
    if (locked) {
        m_sourceType->setEnabled(false);
        m_sourceLayer->setEnabled(false);
        m_source->setEnabled(false);
    }
    // Comes last, so that the selections made above do not reach the handlers that write to the
    // trigger.
    connectCombos();
}

TriggerConditionWidget::TriggerConditionWidget(const Page* page, ztc::DragDropExercise* exercise, int questionId,
                                               ztc::Trigger& trigger, QWidget* parent)
    : TriggerConditionWidget(page, trigger, parent)
{
    // Both values are read while the sources are listed and selected, so they precede
    // showTriggerSource.
    m_exercise = exercise;
    m_questionId = questionId;
    showTriggerSource();
    showStoredCondition();
    connectCombos();
}

void TriggerConditionWidget::setupUi()
{
    m_sourceType->setObjectName(QStringLiteral("source_type_combo"));
    m_sourceLayer->setObjectName(QStringLiteral("source_layer_combo"));
    m_source->setObjectName(QStringLiteral("source_combo"));
    m_condition->setObjectName(QStringLiteral("condition_combo"));
    m_hoverCheck->setObjectName(QStringLiteral("hover_check"));
    m_hoverCheck->setToolTip(tr("restore state"));
    // The check box, the time and the layer combo start hidden; each is shown when the chosen
    // source or event calls for it.
    m_hoverCheck->hide();
    m_timeContainer->setObjectName(QStringLiteral("page_time_edit_container"));
    m_timeEdit->setObjectName(QStringLiteral("page_time_edit"));
    m_timeContainer->hide();
    m_sourceLayer->hide();

    // The entry's data, not its position, tells the kind of source; getTriggerSourceType reads it
    // back.
    m_sourceType->addItem(tr("Element"), ElementSource);
    m_sourceType->addItem(tr("Variable"), VariableSource);
    m_sourceType->addItem(tr("Page"), PageSource);
    m_sourceType->addItem(tr("layer"), LayerSource);
    m_sourceType->addItem(tr("QuestionType"), QuestionSource, false);

    auto* sourceRow = new QHBoxLayout;
    sourceRow->setContentsMargins(0, 0, 0, 0);
    sourceRow->setSpacing(10);
    sourceRow->addWidget(m_sourceType);
    sourceRow->addWidget(m_sourceLayer);
    sourceRow->addWidget(m_source);
    auto* sourceColumn = new QVBoxLayout;
    sourceColumn->setContentsMargins(0, 0, 0, 0);
    sourceColumn->setSpacing(10);
    sourceColumn->addWidget(columnLabel(tr("source"), "source_label"));
    sourceColumn->addLayout(sourceRow);
    // Both columns stand at the top, also while the condition's check box makes its row taller.
    sourceColumn->addStretch(1);

    auto* timeLayout = new QHBoxLayout(m_timeContainer);
    timeLayout->setContentsMargins(0, 0, 0, 0);
    timeLayout->setSpacing(10);
    timeLayout->addWidget(m_timeEdit);
    auto* conditionRow = new QHBoxLayout;
    conditionRow->setContentsMargins(0, 0, 0, 0);
    conditionRow->setSpacing(10);
    conditionRow->addWidget(m_condition);
    conditionRow->addWidget(m_hoverCheck);
    conditionRow->addWidget(m_timeContainer);
    auto* conditionColumn = new QVBoxLayout;
    conditionColumn->setContentsMargins(0, 0, 0, 0);
    // As the source column's, so that the combos of both stand on one line.
    conditionColumn->setSpacing(10);
    conditionColumn->addWidget(columnLabel(tr("condition"), "condition_label"));
    conditionColumn->addLayout(conditionRow);
    conditionColumn->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(70);
    layout->addLayout(sourceColumn);
    layout->addLayout(conditionColumn);
    layout->addStretch(1);

    // Starts at the page's time cursor; a stored time replaces it in showStoredCondition.
    m_timeEdit->setTime(m_page->model()->GetTimeCursor());
}

// Selects the owning element as the source. No handler is connected yet, so each combo is filled
// here by hand before an entry in it is selected.
void TriggerConditionWidget::showElementSource()
{
    m_sourceType->setCurrentIndex(indexOfSourceType(ElementSource));
    // A story page lists the elements of one layer at a time, so the element's layer must be
    // selected before the sources are listed.
    if (m_page->isStoryPage()) {
        resetSourceLayerComboItem(ElementSource);
        m_sourceLayer->setCurrentIndex(indexOfData(*m_sourceLayer, m_element->layer()->model()->GetId()));
    }
    resetSourceComboItem(ElementSource);
    m_source->setCurrentIndex(indexOfData(*m_source, m_element->id()));
}

// Works out the kind of source from the stored event when no element is given. A trigger without a
// condition, like one with a page or timeline event, falls to the page.
void TriggerConditionWidget::showTriggerSource()
{
    const ztc::TriggerCondition* condition = m_trigger->GetEventCondition();
    const ConditionType type = condition ? condition->type : ConditionType::None;
    switch (type) {
    case ConditionType::Submit:
    case ConditionType::Reset:
    case ConditionType::Redo:
        m_sourceType->setCurrentIndex(QuestionSource);
        resetSourceComboItem(QuestionSource);
        // A negative id stands for the whole exercise at index 0. Otherwise the search starts at
        // 1, so that an exercise with the same id as the question is not found in its place.
        m_source->setCurrentIndex(m_questionId < 0 ? 0 : indexOfData(*m_source, m_questionId, 1));
        break;
    case ConditionType::LayerShown:
    case ConditionType::LayerHidden:
        m_sourceType->setCurrentIndex(indexOfSourceType(LayerSource));
        resetSourceComboItem(LayerSource);
        m_source->setCurrentIndex(indexOfData(*m_source, condition->sourceId));
        break;
    case ConditionType::VariableChanged: {
        m_sourceType->setCurrentIndex(indexOfSourceType(VariableSource));
        resetSourceComboItem(VariableSource);
        // A variable condition keeps its variable in the observables, not in sourceId. Only the
        // first one is shown.
        const auto* observing = condition->As<ztc::VariableChangedCondition>();
        if (observing && !observing->observables.empty())
            m_source->setCurrentIndex(indexOfData(*m_source, observing->observables.front().id));
        break;
    }
    default:
        m_sourceType->setCurrentIndex(indexOfSourceType(PageSource));
        resetSourceComboItem(PageSource);
        m_source->setCurrentIndex(0);
        break;
    }
}

// Lists the events of the chosen source, selects the stored one and loads its extra value.
void TriggerConditionWidget::showStoredCondition()
{
    const int sourceType = getTriggerSourceType();
    resetConditionComboItem(sourceType, m_element);
    if (const ztc::TriggerCondition* condition = m_trigger->GetEventCondition()) {
        const int index = conditionItemIndex(static_cast<int>(condition->type));
        m_condition->setCurrentIndex(index);
        // Resets the time and the check box to their defaults, so it has to run before the stored
        // values are set below, or it would overwrite them.
        resetConditionComboSetting(index);
        if (const auto* time = condition->As<ztc::TimeCondition>()) {
            // The condition keeps its time as text, while the editor works in milliseconds.
            m_timeEdit->setTime(ztcb::util::stringToMilliseconds(QString::fromStdString(time->time)));
            m_timeEdit->setMaxTime(m_page->duration());
        } else if (const auto* hover = condition->As<ztc::HoverCondition>()) {
            m_hoverCheck->setChecked(hover->restoreState);
        }
    }
    // Question events are shown but cannot be changed here, so the whole widget is disabled.
    if (sourceType == QuestionSource)
        setEnabled(false);
}

// Called once, at the end of each public constructor. From here on a change in a combo writes to
// the trigger.
void TriggerConditionWidget::connectCombos()
{
    connect(m_sourceType, &ComboSelection::currentIndexChanged, this,
            &TriggerConditionWidget::onSourceTypeComboChanged);
    connect(m_sourceLayer, &ComboSelection::currentIndexChanged, this,
            &TriggerConditionWidget::onSourceLayerComboChanged);
    connect(m_source, &ComboSelection::currentIndexChanged, this, &TriggerConditionWidget::onSourceComboChanged);
    connect(m_condition, &ComboSelection::currentIndexChanged, this, &TriggerConditionWidget::onConditionComboChanged);
    connect(m_timeEdit, &TimeEdit::timeChanged, this, &TriggerConditionWidget::onTimeChanged);
    connect(m_source, &ComboSelection::enter, this, &TriggerConditionWidget::highlightSource);
    // Element id 0 takes the highlight away. Other kinds of source never set one, so they are left
    // out.
    connect(m_source, &ComboSelection::leave, this, [this] {
        if (getTriggerSourceType() == ElementSource)
            m_page->selectionModel()->highlightElement(0);
    });
}

// Highlights on the page the element whose entry the combo reports. The check matters because the
// ids of variables, layers and pages share the same item data and could match an element's.
void TriggerConditionWidget::highlightSource(int index)
{
    if (getTriggerSourceType() == ElementSource)
        m_page->selectionModel()->highlightElement(m_source->itemData(index).toInt());
}

int TriggerConditionWidget::getTriggerSourceType() const
{
    return currentInt(*m_sourceType);
}

int TriggerConditionWidget::conditionItemIndex(int type) const
{
    return indexOfData(*m_condition, type);
}

int TriggerConditionWidget::indexOfSourceType(int type) const
{
    return indexOfData(*m_sourceType, type);
}

// Fills the layer combo for element sources and hides it for the others. It only adds, so a caller
// that refills must clear the combo first.
void TriggerConditionWidget::resetSourceLayerComboItem(int type)
{
    if (type != ElementSource) {
        m_sourceLayer->hide();
        return;
    }
    m_sourceLayer->show();
    // Only the shown name is cut to the width; the layer's id in the item data identifies it.
    const QFontMetrics metrics(font());
    for (const Layer* layer : m_page->layers())
        m_sourceLayer->addItem(
            metrics.elidedText(layer->displayName(), Qt::ElideRight, kLayerNameWidth, Qt::TextSingleLine),
            layer->model()->GetId());
}

// Adds the possible sources of one layer. A null layer, or one without an element manager, adds
// nothing, so the result of a layer lookup can be passed straight in.
void TriggerConditionWidget::addElementItems(const Layer* layer)
{
    if (!layer || !layer->elementManager())
        return;
    const QList<const Element*> sources = trigger_util::elementsForTriggerSource(layer->elementManager());
    for (const Element* element : sources)
        m_source->addItem(element_util::getGroupChildElementName(*element), element->id());
    // The owner of the trigger is always a source of its own, also where it is of a kind that fires for no other
    // trigger, such as a dynamic panel: a trigger saved without it would lose its source.
    if (m_element && m_element->layer() == layer && !sources.contains(m_element))
        m_source->addItem(element_util::getGroupChildElementName(*m_element), m_element->id());
}

// Refills the source combo from scratch for a kind of source and leaves the selection to the
// caller. The item data is the id that setConditionValue later stores.
void TriggerConditionWidget::resetSourceComboItem(int type)
{
    m_source->clear();
    switch (type) {
    case ElementSource:
        if (m_page->isStoryPage()) {
            // Reads the layer combo, which must already be filled and have its entry selected.
            addElementItems(m_page->layerById(currentInt(*m_sourceLayer)));
        } else {
            for (const Layer* layer : m_page->layers())
                addElementItems(layer);
        }
        break;
    case VariableSource:
        for (const ztc::Variable* variable : *m_page->courseware()->variableManager())
            m_source->addItem(QString::fromStdString(variable->name), variable->id);
        break;
    case PageSource:
        m_source->addItem(tr("Current Page"), m_page->model()->GetId());
        break;
    case LayerSource:
        for (const Layer* layer : m_page->layers()) {
            // The base layer is not offered as a source of shown and hidden events.
            if (!layer->isBaseLayer())
                m_source->addItem(layer->name(), layer->model()->GetId());
        }
        break;
    case QuestionSource:
        if (!m_exercise)
            break;
        // The exercise always comes first, at index 0, which showTriggerSource relies on.
        m_source->addItem(tr("Exercise"), m_exercise->id);
        // Questions are lettered by position: index 0 is A, 25 is Z, and 26 starts again at A. The
        // id in the item data still tells them apart.
        for (std::size_t i = 0; i < m_exercise->questions.size(); ++i)
            m_source->addItem(tr("Question") + QLatin1Char(' ') + QChar('A' + static_cast<int>(i % 26)),
                              m_exercise->questions[i].id);
        break;
    default:
        break;
    }
}

// Adds the events that fit the kind of source, each with its number as item data. It does not
// clear the combo, so callers that refill it do so first. An element source without an element
// adds none.
void TriggerConditionWidget::resetConditionComboItem(int type, const Element* element)
{
    // A text given here replaces the general name of the event, where a shorter one fits the
    // chosen source.
    const auto add = [this](ConditionType event, const QString& text = {}) {
        const int kind = static_cast<int>(event);
        m_condition->addItem(text.isEmpty() ? trigger_util::getTriggerTypeStr(kind) : text, kind);
    };
    switch (type) {
    case ElementSource:
        if (!element)
            break;
        for (ConditionType event : elementEvents(element->type())) {
            // Events that cannot be used for this element and trigger are left out, so the list
            // may be shorter than elementEvents gives, or empty.
            if (trigger_util::canCreateTrigger(element, m_trigger->GetId(), static_cast<int>(event)))
                add(event);
        }
        break;
    case VariableSource:
        add(ConditionType::VariableChanged, tr("Changed"));
        break;
    case PageSource:
        for (ConditionType event :
             {ConditionType::TimelineBegin, ConditionType::TimelineEnd, ConditionType::TimelinePosition,
              ConditionType::PageEnter, ConditionType::PageLeave})
            add(event);
        break;
    case LayerSource:
        add(ConditionType::LayerShown);
        add(ConditionType::LayerHidden);
        break;
    case QuestionSource:
        // The same event reads "Complete" for a single question and "Submit" for the whole
        // exercise. This is told from the text of the current source, which must be selected
        // beforehand.
        add(ConditionType::Submit, m_source->currentText().contains(tr("Question")) ? tr("Complete") : tr("Submit"));
        add(ConditionType::Reset, tr("Reset"));
        add(ConditionType::Redo, tr("Redo"));
        break;
    default:
        break;
    }
}

// Shows the extra control of the event at this index and gives it its default value. Only hover
// and timeline position have one.
void TriggerConditionWidget::resetConditionComboSetting(int index)
{
    // Both are hidden first, so that going from hover to click, for example, leaves neither
    // behind.
    m_hoverCheck->hide();
    m_timeContainer->hide();
    const auto type = static_cast<ConditionType>(m_condition->itemData(index).toInt());
    if (type == ConditionType::Hover) {
        m_hoverCheck->show();
    } else if (type == ConditionType::TimelinePosition) {
        // Setting the default is not an edit by the author, so onTimeChanged is kept from running.
        const QSignalBlocker blocker(m_timeEdit);
        m_timeEdit->setTime(m_page->model()->GetTimeCursor());
        m_timeContainer->show();
    }
    // A hover chosen by the author starts by restoring the state.
    m_hoverCheck->setChecked(true);
}

// Starts the whole chain again: the layer, source and event lists all depend on the kind of
// source.
void TriggerConditionWidget::onSourceTypeComboChanged(int index)
{
    // Empties the dependent combos before refilling, so that no entry of the old kind is read as
    // an id of the new one.
    m_source->clear();
    m_condition->clear();
    m_sourceLayer->clear();
    const int type = m_sourceType->itemData(index).toInt();
    if (m_page->isStoryPage()) {
        m_sourceLayer->clear();
        resetSourceLayerComboItem(type);
        // The layer has to be current before the sources are listed, as they are read from it.
        m_sourceLayer->setCurrentIndex(0);
    }
    resetSourceComboItem(type);
    m_source->setCurrentIndex(0);
    // Stores the state reached once all the lists are filled, after whatever the handlers of the
    // other combos stored on the way.
    setConditionValue();
}

// Another layer changes which elements are listed but not the kind of source, so the layer combo
// itself is left alone.
void TriggerConditionWidget::onSourceLayerComboChanged(int /*index*/)
{
    m_source->clear();
    resetSourceComboItem(getTriggerSourceType());
    m_source->setCurrentIndex(0);
    setConditionValue();
}

// Lists the events again, as elements of different types fire different ones. The first event is
// then selected, whatever was chosen before.
void TriggerConditionWidget::onSourceComboChanged(int index)
{
    m_condition->clear();
    const int type = getTriggerSourceType();
    // The id means an element only for that kind of source; for the others a null element is
    // passed, which their events do not need.
    const Element* element = type == ElementSource ? m_page->elementById(m_source->itemData(index).toInt()) : nullptr;
    resetConditionComboItem(type, element);
    m_condition->setCurrentIndex(0);
}

// Runs for each newly selected event, whether the author picked it or a refill did.
void TriggerConditionWidget::onConditionComboChanged(int index)
{
    const int type = m_condition->itemData(index).toInt();
    // Precedes setConditionValue, which reads the time and the check box; otherwise the values of
    // the previous event would be stored.
    resetConditionComboSetting(index);
    for (const UsageEvent& usage : kUsageEvents) {
        if (static_cast<int>(usage.type) == type)
            BIDataReporter::setEditorBIData(QLatin1String(usage.name), QLatin1String(kConditionUsageCode), {}, {});
    }
    setConditionValue();
    // Emitted after the condition is stored, so that a listener asking the trigger finds the new
    // event.
    emit typeChanged(type);
}

void TriggerConditionWidget::onTimeChanged(qint64 ms)
{
    // The limit is read from the page at each change, so it follows the page's current duration.
    m_timeEdit->setMaxTime(m_page->duration());
    if (ms < 0) {
        // A negative time becomes 0. The blocker keeps this correction from calling the handler
        // again.
        const QSignalBlocker blocker(m_timeEdit);
        m_timeEdit->setTime(0);
    }
}

// Builds a new event condition from the combos and puts it into the trigger in place of the
// present one.
void TriggerConditionWidget::setConditionValue()
{
    // A trigger without an event condition stays without one: the widget replaces a condition but
    // never creates the first.
    ztc::TriggerCondition* present = m_trigger->GetEventCondition();
    if (!present)
        return;
    const auto type = static_cast<ConditionType>(currentInt(*m_condition));
    const int sourceId = currentInt(*m_source);
    // Written ahead of the switch, so that a type not handled there keeps its condition and still
    // gets the new source. The pointer is not used after the condition is replaced.
    present->sourceId = sourceId;
    switch (type) {
    case ConditionType::TimelineBegin:
    case ConditionType::TimelineEnd:
        m_trigger->SetEventCondition(ztc::TimeCondition(type, sourceId, std::string(), 0));
        break;
    case ConditionType::TimelinePosition:
        // The time goes back to text, the reverse of the conversion in showStoredCondition.
        m_trigger->SetEventCondition(
            ztc::TimeCondition(type, sourceId, ztcb::util::millisecondsToString(m_timeEdit->time()).toStdString(), 0));
        break;
    case ConditionType::Click:
        m_trigger->SetEventCondition(ztc::ClickCondition(sourceId, false));
        break;
    case ConditionType::Hover:
        m_trigger->SetEventCondition(ztc::HoverCondition(sourceId, m_hoverCheck->isChecked()));
        break;
    case ConditionType::PageEnter:
        m_trigger->SetEventCondition(ztc::PageEnterCondition(sourceId));
        break;
    case ConditionType::PageLeave:
        m_trigger->SetEventCondition(ztc::PageLeaveCondition(sourceId));
        break;
    case ConditionType::VariableChanged: {
        // The player watches the variable itself; the condition has no source of its own.
        ztc::VariableChangedCondition changed(0);
        // Here the source combo holds the id of a variable, which goes into the observables, where
        // showTriggerSource looks for it.
        changed.observables.emplace_back(ztc::OperandType::Variable, sourceId);
        m_trigger->SetEventCondition(changed);
        break;
    }
    case ConditionType::FocusIn:
    case ConditionType::FocusOut:
    case ConditionType::Checked:
    case ConditionType::Unchecked:
    case ConditionType::MediaPlay:
    case ConditionType::MediaPause:
    case ConditionType::MediaFinish:
    case ConditionType::Reset:
    case ConditionType::Redo:
    case ConditionType::OralStartRecord:
    case ConditionType::OralRecorded:
    case ConditionType::LayerShown:
    case ConditionType::LayerHidden:
        // These events carry nothing beyond their type and source, so the plain condition is
        // enough.
        m_trigger->SetEventCondition(ztc::TriggerCondition(type, sourceId));
        break;
    default:
        break;
    }
}
