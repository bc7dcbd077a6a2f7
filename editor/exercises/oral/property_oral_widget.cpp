/*
 * Edits the settings of the selected oral elements: the text to read, the strictness, what the
 * result shows and the recorded pronunciation. Controls are filled from the property by
 * onValueChanged and from the first element's record by updateCustomWidget; a user's change goes
 * the other way, into the elements' records between beginUndoCommand and endUndoCommand. Most
 * edits share recordEdit, while the result mode, the layer, the voice and the upload open their
 * own command. Because the same widgets carry both directions, signals are blocked where a refresh
 * would otherwise come back as an edit.
 */
#include "editor/exercises/oral/property_oral_widget.h"

#include "base/util.h"
#include "base/widgets/slider.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/outside_undo.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/services/media/transcode.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/widgets/text/text_edit.h"
#include "editor/widgets/views/no_focus_item_delegate.h"
#include "media/media_player.h"
#include "model/elements/element_oral_control.h"
#include "model/properties/property_oral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr char kTextType[] = "text";
constexpr char kUsageCode[] = "6007";
const QString kMp3 = QStringLiteral("mp3");

// The values travel as item data of the combo boxes and are read back with currentData, so the
// order of the entries may change without changing their meaning.
enum class ResultMode { TextOnly = 0, TextAndPronunciation = 1, None = 2 };
enum class Voice { System = 0, Custom = 1 };

// Folds two flags into one choice. A hidden reference wins: showReference false with
// showPronunciation true still gives None.
ResultMode resultModeOf(const ztc::PropertyOral& oral)
{
    if (!oral.showReference)
        return ResultMode::None;
    return oral.showPronunciation ? ResultMode::TextAndPronunciation : ResultMode::TextOnly;
}

/// The oral control's record, writable for a writable element.
template <class ElementType>
auto* oralOf(ElementType* element)
{
    // Null for a null element or one of another type. The loops over the selection skip such a
    // null, so an edit touches just the oral elements.
    return element && element->isType(ztc::ElementOralControl::kTypeName)
               ? element->model()->template As<ztc::ElementOralControl>()
               : nullptr;
}

// Finds an entry by its data instead of its position. The -1 for a missing entry can go straight
// to setCurrentIndex, which then shows no choice.
int indexOfData(const QComboBox* combo, int data)
{
    for (int index = 0; index < combo->count(); ++index) {
        if (combo->itemData(index).toInt() == data)
            return index;
    }
    return -1;
}

QComboBox* newCombo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    // A combo box does not take ownership of its delegate, so the delegate is made a child of the
    // box and goes with it.
    combo->setItemDelegate(new NoFocusItemDelegate(combo));
    return combo;
}

QLabel* newLabel(const QString& text, QWidget* parent, const char* name = nullptr)
{
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

/// The row of a reference combo box: a fixed indent, then the box.
QHBoxLayout* indentedRow(QComboBox* combo, const char* name)
{
    constexpr int kIndent = 20;
    auto* row = new QHBoxLayout;
    row->setObjectName(QLatin1String(name));
    row->setSpacing(0);
    row->addItem(new QSpacerItem(kIndent, kIndent, QSizePolicy::Fixed, QSizePolicy::Minimum));
    row->addWidget(combo);
    return row;
}

} // namespace

PropertyOralWidget::PropertyOralWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                                       QWidget* parent)
    : PropertyWidget(courseware, property, elements, parent)
{
    // The order matters: buildSettings appends to the layout that buildForm installs, and
    // updateCustomWidget needs the controls of both. Running it before connectWidgets also means
    // that this first fill cannot reach the edit handlers.
    buildForm();
    buildSettings();
    updateCustomWidget();
    m_autoShow->setChecked(static_cast<ztc::PropertyOral&>(property).autoShowResult);
    // Listens to clicked and not to toggled: setChecked does not emit clicked, so showing the
    // stored state never records an edit.
    connect(m_autoShow, &QCheckBox::clicked, this, [this](bool checked) {
        recordEdit([checked](ztc::ElementOralControl& oral) { oral.SetAutoShowResult(checked); });
    });
    if (const Page* shown = page()) {
        if (const Layer* layer = shown->selectionModel()->currentLayer()) {
            const ElementManager* manager = layer->elementManager();
            connect(manager, &ElementManager::elementAdded, this, &PropertyOralWidget::onElementAdded);
            connect(manager, &ElementManager::elementChanged, this, &PropertyOralWidget::onElementChanged);
            connect(manager, &ElementManager::elementAboutToBeRemoved, this, &PropertyOralWidget::onElementRemoved);
        }
        connectWidgets();
    }
    // The layers must be listed before onValueChanged, which picks the referenced text's layer
    // among them.
    initLayerItems();
    onValueChanged(-1);
    adjustSize();
}

// The player's finished signal leads to m_play, so it is cut off before the player is stopped and
// the child widgets go.
PropertyOralWidget::~PropertyOralWidget()
{
    if (m_player) {
        disconnect(m_player, nullptr, this, nullptr);
        m_player->stop();
    }
}

// Answers null for an empty selection, as the page and the pronunciation shown are taken from the
// first element.
PropertyWidget* PropertyOralWidget::create(QWidget* parent, Courseware* courseware, ztc::Property& property,
                                           const QList<Element*>& elements)
{
    if (elements.isEmpty())
        return nullptr;
    return new PropertyOralWidget(courseware, property, elements, parent);
}

void PropertyOralWidget::buildForm()
{
    setObjectName(QStringLiteral("PropertyOralWidget"));
    auto* main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("main_layout"));
    main->setSpacing(8);
    main->setContentsMargins(10, 0, 10, 0);

    m_referenceLabel = newLabel(tr("Reference"), this, "label_reference");
    main->addWidget(m_referenceLabel);

    auto* referenced = new QVBoxLayout;
    referenced->setObjectName(QStringLiteral("ref_text_layout1"));
    referenced->setSpacing(8);
    m_refTextRadio = new QRadioButton(tr("Ref Text"), this);
    m_refTextRadio->setObjectName(QStringLiteral("radio_ref_text"));
    m_layers = newCombo(this, "combo_layers");
    m_texts = newCombo(this, "combo_texts");
    referenced->addWidget(m_refTextRadio);
    referenced->addLayout(indentedRow(m_layers, "horizontalLayout"));
    referenced->addLayout(indentedRow(m_texts, "horizontalLayout_2"));
    main->addLayout(referenced);

    auto* typed = new QVBoxLayout;
    typed->setObjectName(QStringLiteral("ref_text_layout2"));
    typed->setSpacing(12);
    m_textRadio = new QRadioButton(tr("Text"), this);
    m_textRadio->setObjectName(QStringLiteral("radio_text"));
    m_refText = new TextEdit(this);
    m_refText->setObjectName(QStringLiteral("ref_text"));
    m_refText->setAcceptDrops(false);
    // The text is compared and stored as plain text, so formatting of pasted text is refused at
    // the door.
    m_refText->setAcceptRichText(false);
    m_refText->setTextInteractionFlags(Qt::TextEditorInteraction);
    typed->addWidget(m_textRadio);
    typed->addWidget(m_refText);
    main->addLayout(typed);
}

void PropertyOralWidget::buildSettings()
{
    auto* block = new QVBoxLayout;
    block->setSpacing(10);
    block->setContentsMargins(0, 0, 0, 0);

    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("separator_frame"));
    block->addSpacing(10);
    block->addWidget(separator);
    block->addSpacing(10);

    auto* criteriaRow = new QHBoxLayout;
    criteriaRow->setSpacing(10);
    criteriaRow->addWidget(newLabel(tr("Criteria"), this, "criteria_label"), 0, Qt::AlignLeft | Qt::AlignTop);
    auto* criteriaColumn = new QVBoxLayout;
    criteriaColumn->setSpacing(2);
    m_criteria = new ztcb::Slider(Qt::Horizontal, this);
    m_criteria->setObjectName(QStringLiteral("criteria"));
    // The slider runs from easy on the left to hard on the right, while the stored criteria runs
    // the other way; the conversions are in connectWidgets and onValueChanged.
    m_criteria->setRange(0, kCriteriaSteps);
    m_criteria->setTickInterval(2);
    criteriaColumn->addWidget(m_criteria);
    auto* ends = new QHBoxLayout;
    ends->addWidget(newLabel(tr("Easy"), this));
    ends->addStretch();
    ends->addWidget(newLabel(tr("Hard"), this));
    criteriaColumn->addLayout(ends);
    criteriaRow->addLayout(criteriaColumn);
    block->addLayout(criteriaRow);

    auto* resultRow = new QHBoxLayout;
    resultRow->setSpacing(10);
    resultRow->addWidget(newLabel(tr("score result"), this, "result"));
    m_result = newCombo(this, "result");
    m_result->addItem(tr("show text only"), static_cast<int>(ResultMode::TextOnly));
    m_result->addItem(tr("show text and pronunciation"), static_cast<int>(ResultMode::TextAndPronunciation));
    m_result->addItem(tr("show none"), static_cast<int>(ResultMode::None));
    resultRow->addWidget(m_result, 1);
    block->addLayout(resultRow);

    m_pronunciationFrame = new QFrame(this);
    m_pronunciationFrame->setObjectName(QStringLiteral("pronunciation_frame"));
    auto* pronunciation = new QVBoxLayout(m_pronunciationFrame);
    pronunciation->setSpacing(10);
    pronunciation->setContentsMargins(0, 0, 0, 0);
    auto* voiceRow = new QHBoxLayout;
    voiceRow->setContentsMargins(24, 0, 0, 0);
    voiceRow->setSpacing(10);
    voiceRow->addWidget(newLabel(tr("pronunciation"), m_pronunciationFrame, "pronunciation"));
    m_voice = newCombo(m_pronunciationFrame, "voice");
    m_voice->addItem(tr("System"), static_cast<int>(Voice::System));
    m_voice->addItem(tr("Custom"), static_cast<int>(Voice::Custom));
    voiceRow->addWidget(m_voice, 1);
    m_upload = new QPushButton(m_pronunciationFrame);
    m_upload->setObjectName(QStringLiteral("upload"));
    voiceRow->addWidget(m_upload);
    pronunciation->addLayout(voiceRow);
    auto* fileRow = new QHBoxLayout;
    fileRow->setContentsMargins(58, 0, 0, 0);
    fileRow->setSpacing(10);
    m_voiceIcon = newLabel({}, m_pronunciationFrame, "voice_icon");
    m_voiceName = newLabel({}, m_pronunciationFrame, "voice_name");
    m_voiceName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_play = new QPushButton(m_pronunciationFrame);
    m_play->setObjectName(QStringLiteral("play_btn"));
    // Being checkable, the button passes its new state with clicked: checked means play, unchecked
    // means stop.
    m_play->setCheckable(true);
    fileRow->addWidget(m_voiceIcon);
    fileRow->addWidget(m_voiceName);
    fileRow->addWidget(m_play);
    fileRow->addStretch();
    pronunciation->addLayout(fileRow);
    m_uploadMessage = newLabel({}, m_pronunciationFrame, "upload_message");
    m_uploadMessage->setWordWrap(true);
    pronunciation->addWidget(m_uploadMessage);

    block->addWidget(m_pronunciationFrame);
    block->addStretch();
    m_autoShow = new QCheckBox(
        tr("The scoring result pop-up window will appear automatically after the recording is completed."), this);
    block->addWidget(m_autoShow);
    // The cast relies on buildForm having set a QVBoxLayout on this widget.
    static_cast<QVBoxLayout*>(layout())->addLayout(block);
}

void PropertyOralWidget::connectWidgets()
{
    connect(m_criteria, &QSlider::valueChanged, this, [this](int value) {
        // Turns the slider round: five steps below its top stores 5 * 0.1 = 0.5, and the top
        // itself stores 0, the hardest setting.
        const double criteria = (kCriteriaSteps - value) * 0.1;
        recordEdit([criteria](ztc::ElementOralControl& oral) { oral.SetCriteria(criteria); });
    });
    connect(m_result, qOverload<int>(&QComboBox::currentIndexChanged), this, &PropertyOralWidget::onResultIndexChanged);
    connect(m_textRadio, &QRadioButton::toggled, this, &PropertyOralWidget::onTextRadioToggled);
    connect(m_refTextRadio, &QRadioButton::toggled, this, &PropertyOralWidget::onRefTextRadioToggled);
    connect(m_texts, qOverload<int>(&QComboBox::currentIndexChanged), this, &PropertyOralWidget::onComboIndexChanged);
    // Moving through the open list only highlights the text on the page; the reference changes
    // when an entry is chosen, through onComboIndexChanged.
    connect(m_texts, qOverload<int>(&QComboBox::highlighted), this,
            [this](int index) { highlight(m_texts->itemData(index).toInt()); });
    connect(m_layers, qOverload<int>(&QComboBox::currentIndexChanged), this, &PropertyOralWidget::onLayerIndexChanged);
    connect(m_refText, &TextEdit::editingFinished, this, &PropertyOralWidget::onRefTextEdited);
    connect(m_voice, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PropertyOralWidget::onVoiceTypeIndexChanged);
    connect(m_upload, &QPushButton::clicked, this, &PropertyOralWidget::onUploadResClicked);
    connect(m_play, &QPushButton::clicked, this, &PropertyOralWidget::onPlayLocalFile);
}

// The selection is represented by its first element's page. Null when nothing is selected, when
// the first element is null or when it is on no page, so callers test the result.
const Page* PropertyOralWidget::page() const
{
    return elements().isEmpty() || !elements().first() ? nullptr : elements().first()->page();
}

// The record that the pronunciation part shows and edits. Null when nothing is selected or the
// first element is not an oral control.
ztc::ElementOralControl* PropertyOralWidget::firstOral()
{
    return elements().isEmpty() ? nullptr : oralOf(elementsToEdit().first());
}

void PropertyOralWidget::highlight(Id id)
{
    if (const Page* shown = page())
        shown->selectionModel()->highlightElement(id);
}

// Applies one change to each oral element of the selection within a single undo command, so that
// one undo takes it back from all of them. The change is called before this returns, so it may
// capture the caller's locals by reference. A usage event, when given, is reported once per
// element changed, not once per edit.
void PropertyOralWidget::recordEdit(const std::function<void(ztc::ElementOralControl&)>& change, const char* usageEvent,
                                    const char* usageControl)
{
    auto* command = beginUndoCommand();
    for (Element* element : elementsToEdit()) {
        ztc::ElementOralControl* oral = oralOf(element);
        if (!oral)
            continue;
        change(*oral);
        element->setModified(true);
        element->notifyChanged(element_change::OralSettings, ztc::PropertyType::Oral, this);
        if (usageEvent) {
            BIDataReporter::setEditorBIData(QLatin1String(usageEvent), QLatin1String(kUsageCode),
                                            QLatin1String(usageControl), {});
        }
    }
    endUndoCommand(command, element_change::OralSettings);
}

int PropertyOralWidget::layerItemIndex(int layerId) const
{
    return indexOfData(m_layers, layerId);
}

int PropertyOralWidget::textItemIndex(int elementId) const
{
    return indexOfData(m_texts, elementId);
}

// Brings the controls in line with the property and ignores which part of it changed. It must not
// record anything itself, hence the blockers: without them, setting an index would run the layer
// or text handler and write a new reference while merely showing the present one.
void PropertyOralWidget::onValueChanged(int /*change*/)
{
    const QSignalBlocker textsBlocker(m_texts);
    const QSignalBlocker layersBlocker(m_layers);
    const auto& oral = static_cast<const ztc::PropertyOral&>(property());
    m_refText->setPlainText(QString::fromStdString(oral.text));
    if (oral.useReference) {
        {
            // Blocks just the radio button being checked. The other one is unchecked by
            // exclusivity and does signal, but its handler records nothing for false.
            const QSignalBlocker blocker(m_refTextRadio);
            m_refTextRadio->setChecked(true);
        }
        if (oral.referenceId != 0) {
            if (const Page* shown = page()) {
                if (const Element* referenced = shown->elementById(oral.referenceId)) {
                    if (const Layer* layer = shown->layerByElementId(referenced->id()))
                        m_layers->setCurrentIndex(layerItemIndex(layer->id()));
                }
            }
            // The layer box is blocked, so its text list does not follow by itself. Say the
            // reference is text 12 on another layer than the one listed: the layer box has moved
            // there, 12 is not found, the list is refilled and the next line finds it. If the text
            // no longer exists, the index stays -1 and the placeholder shows.
            if (textItemIndex(oral.referenceId) == -1)
                initTextElementList(m_layers->currentData().toInt());
            m_texts->setCurrentIndex(textItemIndex(oral.referenceId));
            highlight(oral.referenceId);
        } else {
            // Reference mode with nothing chosen yet: the layer's texts are offered and none is
            // picked.
            initTextElementList(m_layers->currentData().toInt());
            m_texts->setCurrentIndex(-1);
        }
        m_refText->setEnabled(false);
        m_layers->setEnabled(true);
        m_texts->setEnabled(true);
    } else {
        {
            const QSignalBlocker blocker(m_textRadio);
            m_textRadio->setChecked(true);
        }
        m_layers->setEnabled(false);
        m_texts->setEnabled(false);
        m_refText->setEnabled(true);
    }
    {
        const QSignalBlocker blocker(m_result);
        m_result->setCurrentIndex(indexOfData(m_result, static_cast<int>(resultModeOf(oral))));
    }
    updateCustomWidget();
    const QSignalBlocker blocker(m_criteria);
    // The reverse of the conversion in connectWidgets: criteria 0.5 becomes 5 and puts the slider
    // five steps below its top. Blocked, so that showing the value does not write it back.
    m_criteria->setValue(kCriteriaSteps - static_cast<int>(oral.criteria * 10));
}

// Lists the page's layers and preselects the one that holds the referenced element, or the first
// when none does. It appends without clearing the box, so a second call would list the layers
// twice.
void PropertyOralWidget::initLayerItems()
{
    const Page* shown = page();
    if (!shown)
        return;
    const QSignalBlocker blocker(m_layers);
    const int referenceId = static_cast<const ztc::PropertyOral&>(property()).referenceId;
    int selected = 0;
    for (const Layer* layer : shown->layers()) {
        m_layers->addItem(layer->displayName(), layer->id());
        if (layer->elementManager()->elementById(referenceId, true))
            selected = m_layers->count() - 1;
    }
    m_layers->setCurrentIndex(selected);
    initTextElementList(m_layers->itemData(selected).toInt());
}

// Refills the text box with the layer's text elements and with texts that are direct children of
// its other elements; it looks no deeper. Clearing and filling may move the current index, which
// is why signals are blocked and why callers set the index they want afterwards.
void PropertyOralWidget::initTextElementList(int layerId)
{
    const QSignalBlocker blocker(m_texts);
    m_texts->clear();
    const Page* shown = page();
    const Layer* layer = shown ? shown->layerById(layerId) : nullptr;
    if (!layer)
        return;
    for (const Element* element : layer->elements()) {
        if (element->isType(kTextType)) {
            m_texts->addItem(element->name(), element->id());
            continue;
        }
        for (const Element* child : element->children()) {
            if (child->isType(kTextType))
                m_texts->addItem(child->name(), child->id());
        }
    }
    updateTextsPlaceholder();
}

void PropertyOralWidget::updateTextsPlaceholder()
{
    // The list shows no text until one is chosen: the grey words say what to do, or why there is nothing to choose.
    m_texts->setPlaceholderText(m_texts->count() > 0 ? tr("Choose a text") : tr("No text on this layer"));
}

// Shows the pronunciation part as the first element's record has it. With pronunciation off, the
// whole frame is hidden and its contents are left alone. A custom voice offers the upload button,
// with the file's name and the play button once there is a file, or a hint on the size limit
// before that. The system voice shows neither the upload button nor a file.
void PropertyOralWidget::updateCustomWidget()
{
    const ztc::ElementOralControl* oral = firstOral();
    if (!oral)
        return;
    if (!oral->GetShowPronunciation()) {
        m_pronunciationFrame->hide();
        return;
    }
    m_pronunciationFrame->show();
    m_uploadMessage->hide();
    bool fileShown = false;
    if (oral->IsCustomPronunciation()) {
        {
            // Without the blocker, showing a custom voice would run onVoiceTypeIndexChanged and
            // record an edit.
            const QSignalBlocker blocker(m_voice);
            m_voice->setCurrentIndex(indexOfData(m_voice, static_cast<int>(Voice::Custom)));
        }
        m_upload->show();
        const QString fileName = QString::fromStdString(oral->GetCustomPronunciationFileName());
        if (!fileName.isEmpty()) {
            // The record keeps the name without its suffix, as onUploadResClicked cuts it off:
            // "intro" is shown as "intro.mp3".
            m_voiceName->setText(fileName + QStringLiteral(".mp3"));
            m_upload->setText(tr("Update File"));
            fileShown = true;
        } else {
            showUploadMessage(tr("Please upload audio format no more than 5M"), false);
            m_upload->setText(tr("Upload File"));
        }
        // The path serves two others: onPlayLocalFile plays it, and onUploadResClicked ignores a
        // choice of the same file.
        m_localFile = courseware()->resourceLocalFileName(QString::fromStdString(oral->GetCustomPronunciationRes()));
    } else {
        m_voice->setCurrentIndex(indexOfData(m_voice, static_cast<int>(Voice::System)));
        m_upload->hide();
    }
    m_play->setVisible(fileShown);
    m_voiceIcon->setVisible(fileShown);
    m_voiceName->setVisible(fileShown);
}

void PropertyOralWidget::showUploadMessage(const QString& text, bool error)
{
    m_uploadMessage->setText(text);
    m_uploadMessage->setProperty("error", error);
    // A style sheet rule on the "error" property takes effect only after the label is polished
    // again.
    m_uploadMessage->style()->unpolish(m_uploadMessage);
    m_uploadMessage->style()->polish(m_uploadMessage);
    m_uploadMessage->show();
}

void PropertyOralWidget::onResultIndexChanged(int /*index*/)
{
    // The mode comes from the entry's data, so the index that the signal carries is not needed.
    const auto mode = static_cast<ResultMode>(m_result->currentData().toInt());
    auto* command = beginUndoCommand();
    for (Element* element : elementsToEdit()) {
        ztc::ElementOralControl* oral = oralOf(element);
        if (!oral)
            continue;
        oral->SetShowReference(mode != ResultMode::None);
        oral->SetShowPronunciation(mode == ResultMode::TextAndPronunciation);
        element->setModified(true);
    }
    // Reads the flags written in the loop, so that the pronunciation part appears or goes with the
    // new mode.
    updateCustomWidget();
    endUndoCommand(command, element_change::OralSettings);
    emit editingFinished();
}

// Checking it drops the reference and makes the elements read the typed text. Unchecking records
// nothing, since the switch to a reference is recorded by onRefTextRadioToggled; otherwise one
// click would make two undo steps.
void PropertyOralWidget::onTextRadioToggled(bool checked)
{
    m_refText->setEnabled(checked);
    if (checked) {
        recordEdit([](ztc::ElementOralControl& oral) { oral.SetReferenceRef(0, {}, false); },
                   "event_attributes_radio_spoken_grade_content", "radio_text");
    }
    highlight(0);
}

void PropertyOralWidget::onRefTextRadioToggled(bool checked)
{
    m_texts->setEnabled(checked);
    m_layers->setEnabled(checked);
    if (!checked)
        return;
    // With no text chosen the id is 0: the elements are in reference mode but refer to nothing
    // until onComboIndexChanged stores a choice.
    const int id = m_texts->currentIndex() >= 0 ? m_texts->currentData().toInt() : 0;
    recordEdit([id](ztc::ElementOralControl& oral) { oral.SetReferenceRef(id, {}, true); },
               "event_attributes_radio_spoken_grade_text", "radio_ref_text");
    highlight(id);
}

void PropertyOralWidget::onComboIndexChanged(int index)
{
    // Index -1 has no data, which toInt turns into 0, so losing the choice clears the reference.
    const int id = m_texts->itemData(index).toInt();
    recordEdit([id](ztc::ElementOralControl& oral) { oral.SetReferenceRef(id, {}, true); });
    highlight(id);
}

// Offers the new layer's texts with none chosen, and clears the reference to a text of the layer
// left. The text box is blocked meanwhile, so that the clearing below is the one edit recorded.
void PropertyOralWidget::onLayerIndexChanged(int index)
{
    initTextElementList(m_layers->itemData(index).toInt());
    {
        const QSignalBlocker blocker(m_texts);
        m_texts->setCurrentIndex(-1);
    }
    // Another layer's texts leave no reference to clear where none was made; what the elements read stays.
    const QList<Element*>& elements = elementsToEdit();
    // One reference in the selection is enough to go on: ids 0 and 12 lead to an undo step, 0 and
    // 0 do not.
    if (std::none_of(elements.cbegin(), elements.cend(), [](const Element* element) {
            const ztc::ElementOralControl* oral = oralOf(element);
            return oral && oral->GetReferenceRef() != 0;
        }))
        return;
    // Owned here while the elements are changed, then given up by release to endUndoCommand.
    std::unique_ptr<undo_cmds::ChangeElementsPropertiesCommand> command(beginUndoCommand());
    for (Element* element : elements) {
        ztc::ElementOralControl* oral = oralOf(element);
        if (!oral)
            continue;
        oral->SetReferenceRef(0, {}, true);
        element->setModified(true);
        element->notifyChanged(element_change::OralSettings, ztc::PropertyType::Oral, this);
    }
    endUndoCommand(command.release(), element_change::OralSettings);
    highlight(0);
}

void PropertyOralWidget::onRefTextEdited()
{
    const QString text = m_refText->toPlainText();
    // Finishing the edit without a change, for instance by just leaving the field, must not make
    // an undo step.
    if (text == QString::fromStdString(static_cast<const ztc::PropertyOral&>(property()).text))
        return;
    const std::string typed = text.toStdString();
    recordEdit([&typed](ztc::ElementOralControl& oral) { oral.SetReferenceText(typed); });
    emit editingFinished();
}

// Switches the first element between the system's voice and an uploaded one. A recording is stored
// together with the text it was made for, so the reference text is passed along in each case.
// Choosing Custom hands back the resource and file name that the record already holds, so a file
// it still has is used again.
void PropertyOralWidget::onVoiceTypeIndexChanged(int /*index*/)
{
    ztc::ElementOralControl* oral = firstOral();
    if (!oral)
        return;
    auto* command = beginUndoCommand();
    const std::string text = oral->GetReferenceText();
    if (static_cast<Voice>(m_voice->currentData().toInt()) == Voice::Custom) {
        oral->SetCustomPronunciationRes(text, oral->GetCustomPronunciationRes(),
                                        oral->GetCustomPronunciationFileName());
    } else if (oral->IsCustomPronunciation()) {
        // The system recording kept from before may be of an earlier text; packaging fetches it again.
        oral->SetSystemPronunciationRes(text, {});
    } else {
        oral->SetSystemPronunciationRes(text, oral->GetSystemPronunciationRes());
    }
    elementsToEdit().first()->setModified(true);
    elementsToEdit().first()->notifyChanged(element_change::OralSettings, ztc::PropertyType::Oral, this);
    updateCustomWidget();
    endUndoCommand(command, element_change::OralSettings);
}

// Lets the user choose an audio file, converts it to mp3, stores it as a resource and points the
// first element at it. The steps that can fail or be cancelled come before beginUndoCommand, so a
// refused file leaves neither an open command nor an undo step.
void PropertyOralWidget::onUploadResClicked(bool /*checked*/)
{
    if (elements().isEmpty())
        return;
    // Starts in the folder of the last upload, else in the system's music folder, else in the
    // working directory.
    QString folder = m_lastUploadFolder;
    if (folder.isEmpty()) {
        const QStringList music = QStandardPaths::standardLocations(QStandardPaths::MusicLocation);
        folder = music.isEmpty() ? QStringLiteral(".") : music.first();
    }
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Select Audio Files"), folder,
                                                        tr("Audio (%1)").arg(ztcb::util::audioSuffixJoinString()));
    // A cancelled dialog answers an empty name.
    if (chosen.isEmpty() || chosen == m_localFile)
        return;
    QStringList converted;
    // No limit is given here because the size that counts is that of the mp3, checked below. Past
    // this line, at least one file was converted, so converted.first() is valid.
    if (util::transcodeMediaFiles({chosen}, converted, kMp3, util::kNoSizeLimit) == 0)
        return;
    Element* element = elementsToEdit().first();
    ztc::ElementOralControl* oral = oralOf(element);
    if (!oral)
        return;
    const QFileInfo candidate(converted.first());
    // The limit itself is already too much: a file of exactly kMaximumUploadBytes is refused.
    if (candidate.size() >= kMaximumUploadBytes) {
        const bool update = !oral->GetCustomPronunciationFileName().empty();
        showUploadMessage(update ? tr("update failed, Supports uploading audio files less than 5M only")
                                 : tr("upload failed, Supports uploading audio files less than 5M only"),
                          true);
        return;
    }
    m_lastUploadFolder = candidate.absolutePath();
    // Stored for the pronunciation step below to refer to.
    const QString resourceId = undo_cmds::outsideUndo(*courseware()->resourceManager())
                                   .add(candidate.absoluteFilePath(), ztc::ResourceLocation::Local)
                                   .id();
    if (resourceId.isEmpty()) {
        showUploadMessage(tr("upload failed"), true);
        return;
    }
    m_localFile = candidate.absoluteFilePath();
    // Cuts the four characters of ".mp3", so "intro.mp3" is stored as "intro"; updateCustomWidget
    // adds the suffix again for display.
    const QString baseName = candidate.fileName().chopped(4);
    auto* command = beginUndoCommand();
    oral->SetCustomPronunciationRes(oral->GetReferenceText(), resourceId.toStdString(), baseName.toStdString());
    element->setModified(true);
    element->notifyChanged(element_change::OralSettings, ztc::PropertyType::Oral, this);
    updateCustomWidget();
    endUndoCommand(command, element_change::OralSettings);
}

void PropertyOralWidget::onPlayLocalFile(bool checked)
{
    if (!m_player) {
        // Made at the first click and owned by the widget. When the file ends, the button is
        // released with setChecked, which does not emit clicked and so does not come back here.
        m_player = new ztcm::MediaPlayer(this);
        connect(m_player, &ztcm::MediaPlayer::finished, this, [this] { m_play->setChecked(false); });
    }
    if (!checked) {
        m_player->stop();
        return;
    }
    if (m_localFile.isEmpty() || !QFileInfo::exists(m_localFile))
        return;
    m_player->stop();
    if (m_player->open(m_localFile))
        m_player->play();
}

void PropertyOralWidget::onElementAdded(Element* element)
{
    if (!element->isType(kTextType))
        return;
    // The first entry of an empty box may become current by itself. The index from before is put
    // back, -1 included, and the blocker keeps a new text on the page from turning into a
    // reference.
    const QSignalBlocker blocker(m_texts);
    const int current = m_texts->currentIndex();
    m_texts->addItem(element->name(), element->id());
    m_texts->setCurrentIndex(current);
    updateTextsPlaceholder();
}

void PropertyOralWidget::onElementChanged(Element* element, int kind, int /*propertyType*/, const QVariant& /*value*/,
                                          void* /*sender*/)
{
    if (kind == element_change::Name && element->isType(kTextType)) {
        const int index = textItemIndex(element->id());
        // A renamed text that is not in the list is ignored.
        if (index >= 0)
            m_texts->setItemText(index, element->name());
        return;
    }
    // The box is checked when all the selected oral elements show their result by themselves: true
    // and false together leave it unchecked.
    bool allAutoShow = true;
    for (Element* selected : elementsToEdit()) {
        if (const ztc::ElementOralControl* oral = oralOf(selected))
            allAutoShow = allAutoShow && oral->IsAutoShowResult();
    }
    const QSignalBlocker blocker(m_autoShow);
    m_autoShow->setChecked(allAutoShow);
}

void PropertyOralWidget::onElementRemoved(Element* element)
{
    const int index = textItemIndex(element->id());
    if (index < 0)
        return;
    // Blocked, so that no removal, also inside another command's redo, repoints the reference.
    const QSignalBlocker blocker(m_texts);
    // Asked before the removal, which itself moves the current index. When the chosen text goes,
    // the box falls back to its placeholder instead of showing a neighbour that no element refers
    // to.
    const bool wasCurrent = index == m_texts->currentIndex();
    m_texts->removeItem(index);
    if (wasCurrent)
        m_texts->setCurrentIndex(-1);
    updateTextsPlaceholder();
}
