/*
 * Edits the effects of a composite effect through a private courseware of one page with a sample
 * text. The effect chosen in the tree is not handed to the setting widget:
 * onCurrentEffectChanged() puts a clone on the sample as m_copy, the widget works on that copy,
 * and onEffectEditFinished() writes it back into m_current. Sounds go along, by lendSound() into
 * the preview's resources before the clone is added and by keepSound() into the library after an
 * edit. m_current is a borrowed pointer into the edited effect, while m_copy lives on the preview
 * page.
 */
#include "editor/effects/library_dialog/composite_effect_edit.h"

#include "base/widgets/widget_util.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/elements/element_initializer.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/story_selection_model.h"
#include "editor/effects/library/effect_library.h"
#include "editor/effects/library_dialog/composite_effect_preview_widget.h"
#include "editor/effects/library_dialog/composite_effect_tree_widget.h"
#include "editor/effects/setting/effect_setting_widget.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/widgets/views/empty_note.h"
#include "editor/widgets/views/no_focus_item_delegate.h"
#include "model/effects/effect.h"
#include "model/elements/element_factory_manager.h"
#include "model/elements/element_text.h"
#include "model/properties/property_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 10;
constexpr int kSpacing = 10;
// The preview shows its page at about a fifth of its size, where the sample would read as a text of 5 pixels.
constexpr int kSampleFontSize = 96;
constexpr QSize kSampleSize(640, 160);

/// The sample in the middle of the page, large enough to be read in the preview.
void enlargeSample(ztc::ElementText& sample, const QSize& page)
{
    if (auto* style = sample.GetProperty<ztc::PropertyText>()) {
        style->fontSize = kSampleFontSize;
        style->hAlign = ztc::TextHAlign::Center;
    }
    // Centres the sample: on a page of 1280 by 720 it gets x = (1280 - 640) / 2 = 320 and y = (720
    // - 160) / 2 = 280. A page smaller than the sample gives negative positions, so it overhangs
    // evenly on both sides.
    ztc::PropertyLayout& layout = sample.GetLayout();
    layout.width = kSampleSize.width();
    layout.height = kSampleSize.height();
    layout.x = (page.width() - layout.width) / 2;
    layout.y = (page.height() - layout.height) / 2;
}

} // namespace

CompositeEffectEdit::CompositeEffectEdit(QWidget* parent)
    : QFrame(parent)
    , m_courseware(new Courseware(this))
{
    // The same folder that EffectLibrary uses, so sounds lent or kept between the two managers
    // have one root directory.
    m_courseware->resourceManager()->setRootDir(courseware_folders::coursewareResDir());
    // Story and page come first, because setupUi() gives the page to the preview and
    // addSampleElement() needs its first layer.
    Story* story = m_courseware->newStory(0);
    story->newPage(0);
    story->selectionModel()->setCurrentIndex(0, true);
    setupUi();
    addSampleElement();
    connect(m_tree, &CompositeEffectTreeWidget::currentEffectChanged, this,
            &CompositeEffectEdit::onCurrentEffectChanged);
    connect(m_setting, &EffectSettingWidget::changed, this, &CompositeEffectEdit::onEffectEditFinished);
}

void CompositeEffectEdit::setupUi()
{
    m_workArea = ztcb::makeNamed<QFrame>("work_area", this);
    m_workArea->hide();
    m_preview = new CompositeEffectPreviewWidget(m_workArea);
    m_preview->setPage(previewPageToEdit());
    m_tree = ztcb::makeNamed<CompositeEffectTreeWidget>("effect_tree", m_workArea);
    m_tree->setItemDelegate(new NoFocusItemDelegate(m_tree));
    m_tree->setHeaderHidden(true);
    auto* settingPanel = ztcb::makeNamed<QFrame>("setting_panel", m_workArea);
    m_setting = ztcb::makeNamed<EffectSettingWidget>("effect_setting", settingPanel);
    m_setting->hide();
    auto* settingLayout = new QHBoxLayout(settingPanel);
    settingLayout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    settingLayout->addWidget(m_setting, 0, Qt::AlignLeft | Qt::AlignTop);
    m_settingNote = new EmptyNote(settingPanel);
    // Said while the composite effect holds nothing, whichever command emptied it.
    auto* treeNote = new EmptyNote(m_tree->viewport());
    // The model's count, not the tree's: the tree's items go while the tree itself is being destroyed.
    QAbstractItemModel* nodes = m_tree->model();
    const auto updateTreeNote = [nodes, treeNote] {
        treeNote->say(nodes->rowCount() > 0 ? QString() : tr("Right-click here and choose Add Effect to build it."));
    };
    // The note is the context object of these connections, so they end with it and the lambda
    // cannot run on a deleted note.
    connect(nodes, &QAbstractItemModel::rowsInserted, treeNote, updateTreeNote);
    connect(nodes, &QAbstractItemModel::rowsRemoved, treeNote, updateTreeNote);
    connect(nodes, &QAbstractItemModel::modelReset, treeNote, updateTreeNote);
    // No signal has come yet, so the first text is set by hand.
    updateTreeNote();
    m_settingNote->say(tr("Choose an effect under Structure to set it here."));

    // The tree is as tall as its rows; the room below them stays the window's.
    m_tree->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_tree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* row = ztcb::makeLayout<QHBoxLayout>(nullptr, kSpacing);
    row->addWidget(m_tree, 0, Qt::AlignTop);
    // As tall as the tree at least, which leaves the note that stands in for the settings the room of its lines.
    row->addWidget(settingPanel, 1);
    auto* column = ztcb::makeLayout<QVBoxLayout>(nullptr, kSpacing);
    column->addWidget(ztcb::makeNamed<QLabel>("label", tr("Property"), m_workArea));
    column->addWidget(ztcb::makeNamed<QFrame>("prop_panel", m_workArea));
    column->addWidget(ztcb::makeNamed<QLabel>("label", tr("Structure"), m_workArea));
    column->addLayout(row);
    column->addStretch(1);
    auto* work = ztcb::makeLayout<QHBoxLayout>(m_workArea, kSpacing);
    work->addLayout(column);
    work->addWidget(m_preview, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(m_workArea);
    m_emptyNote = new EmptyNote(this);
    m_emptyNote->say(tr("Choose an effect to edit it here."));
}

// A null at any step, be it story, page or layer, is passed on by these lookups, so callers test
// only the final result.
const Page* CompositeEffectEdit::previewPage() const
{
    const Courseware* courseware = m_courseware;
    const Story* story = courseware->storyAt(0);
    return story ? story->findPageAt(0) : nullptr;
}

Page* CompositeEffectEdit::previewPageToEdit()
{
    Story* story = m_courseware->storyAt(0);
    return story ? story->pageAt(0).page.Get() : nullptr;
}

const Element* CompositeEffectEdit::sampleElement() const
{
    const Page* page = previewPage();
    const Layer* layer = page ? page->layerAt(0) : nullptr;
    // value(0) gives null when the layer holds no element.
    return layer ? layer->elementManager()->elements().value(0) : nullptr;
}

Element* CompositeEffectEdit::sampleElementToEdit()
{
    Page* page = previewPageToEdit();
    Layer* layer = page ? page->layerAt(0) : nullptr;
    return layer ? layer->elementManager()->elements().value(0) : nullptr;
}

// Called once, from the constructor. If no sample can be made, onCurrentEffectChanged() later
// finds none and shows the note in place of the settings.
void CompositeEffectEdit::addSampleElement()
{
    Page* page = previewPageToEdit();
    Layer* layer = page ? page->layerAt(0) : nullptr;
    if (!layer)
        return;
    std::unique_ptr<ztc::Element> model = page->elementFactoryManager().CreateElement("text", 0);
    if (!model)
        return;
    // General defaults go in first, so that the content, font size and layout set below have the
    // last word.
    ElementInitializer::instance()->initElement(*page, *model);
    if (auto* text = dynamic_cast<ztc::ElementText*>(model.get())) {
        text->SetContent("Sample");
        text->SetTextArea(true);
        enlargeSample(*text, m_courseware->size());
    }
    // The model is moved away here; from now on the sample is reached through the returned
    // Element.
    if (Element* sample = layer->elementManager()->addElement(std::move(model), nullptr))
        layer->selectionModel()->selectElement(sample, false);
}

// Null is allowed and swaps the work area for the note. The preview copy is not touched here: it
// is renewed when the tree reports another current effect.
void CompositeEffectEdit::setEffect(ztc::CompositeEffect* effect)
{
    m_tree->setEffect(effect);
    m_workArea->setVisible(effect != nullptr);
    m_emptyNote->say(effect ? QString() : tr("Choose an effect to edit it here."));
}

void CompositeEffectEdit::dropPreviewCopy()
{
    Effect* copy = m_copy;
    // Cleared before the removal, so that onEffectEditFinished() returns early if it is called
    // while the copy is being taken away.
    m_copy = nullptr;
    if (!copy)
        return;
    // Element and id are read now, because the copy may not be used after removeEffect().
    Element* sample = copy->element();
    const int id = copy->id();
    previewPageToEdit()->effectManager()->removeEffect(copy->model());
    // The sample's model has its own list of effects, which is cleaned separately from the page's
    // effect manager. The entry is looked up by id instead of through a pointer taken before the
    // removal.
    if (sample)
        sample->model()->GetEffects().Remove(sample->model()->GetEffects().GetById(id));
}

void CompositeEffectEdit::onCurrentEffectChanged(ztc::Effect* effect)
{
    // A repeated report of the same effect keeps the present copy and leaves the setting widget as
    // it is.
    if (effect == m_current)
        return;
    m_current = effect;
    // The setting widget must let go of the old copy before dropPreviewCopy() removes it, or it
    // would be left holding a removed effect.
    m_setting->setEffects({}, false, false);
    // Each choice starts from a fresh copy: a copy kept from before would hold settings that a pull replaced.
    dropPreviewCopy();
    Element* sample = effect ? sampleElementToEdit() : nullptr;
    if (!sample) {
        showSetting(false);
        return;
    }
    // Done before the clone is added, so that the preview can already resolve the sound named by
    // its resId.
    lendSound(*effect);
    // release() gives up ownership of the clone, so this method must not delete it, even when no
    // effect comes back.
    m_copy = previewPageToEdit()->effectManager()->addNewEffect(sample, effect->Clone().release());
    if (!m_copy) {
        showSetting(false);
        return;
    }
    m_setting->setEffects({m_copy}, true, false);
    showSetting(true);
}

// Keeps the setting widget and the note that stands in for it opposite: when one is shown, the
// other is hidden or has an empty text.
void CompositeEffectEdit::showSetting(bool shown)
{
    m_setting->setVisible(shown);
    m_settingNote->say(shown ? QString() : tr("Choose an effect under Structure to set it here."));
}

void CompositeEffectEdit::onEffectEditFinished()
{
    // m_current can be set while m_copy is null, namely when there was no sample or the clone was
    // not accepted; there is nothing to write back then.
    if (!m_current || !m_copy || m_setting->effects().isEmpty())
        return;
    const ztc::Effect& edited = *m_setting->effects().first()->model();
    // Comes before the write-back, so the library is offered the sound before m_current names it.
    keepSound(edited);
    // The name is edited in the tree, and the grouping belongs to the preview page.
    const std::string name = m_current->name;
    const int groupId = m_current->groupId;
    const int groupIndex = m_current->groupIndex;
    const int index = m_current->index;
    *m_current = edited;
    // The assignment overwrote these four fields with the copy's values. If the effect had index 2
    // in its composite and the copy index 0 on the preview page, 2 is put back and the composite
    // keeps its order.
    m_current->name = name;
    m_current->groupId = groupId;
    m_current->groupIndex = groupIndex;
    m_current->index = index;
    // The effect is updated even without a library instance; only the mark for unpushed changes is
    // then left out.
    if (EffectLibrary* library = EffectLibrary::instance())
        library->modified = true;
}

// Does nothing without a library, for an effect without a sound, or when the preview has the sound
// already, so choosing an effect again adds no second entry. The id is kept, which lets the
// clone's resId work unchanged in the preview.
void CompositeEffectEdit::lendSound(const ztc::Effect& effect)
{
    EffectLibrary* library = EffectLibrary::instance();
    const QString id = QString::fromStdString(effect.resId);
    ResourceManager* preview = m_courseware->resourceManager();
    if (!library || id.isEmpty() || preview->contains(id))
        return;
    const ztc::Resource* record = library->resourceById(id);
    const QString file = library->resourceLocalFileName(id);
    // Both the record and a local file are needed; with either one missing, the effect is
    // previewed without its sound being lent.
    if (record && !file.isEmpty())
        preview->add(id, QString::fromStdString(record->name), file, ztc::ResourceLocation::Local);
}

// The counterpart of lendSound(): a sound newly picked in the setting widget is known to the
// preview's courseware only, and is added to the library under the same id. A sound that the
// effect no longer uses is not removed here.
void CompositeEffectEdit::keepSound(const ztc::Effect& effect)
{
    EffectLibrary* library = EffectLibrary::instance();
    const QString id = QString::fromStdString(effect.resId);
    if (!library || id.isEmpty() || library->contains(id))
        return;
    const ztc::Resource* record = m_courseware->resourceManager()->resourceById(id);
    const QString file = m_courseware->resourceLocalFileName(id);
    // Pushed with the library, so that other editors can fetch the sound that the effect names.
    if (record && !file.isEmpty())
        library->add(id, QString::fromStdString(record->name), file, ztc::ResourceLocation::Local);
}
