/*
 * Offers the audio and video elements found on the layers of the edited page and stores the chosen
 * one's id as the action's target. The constructor fills the list once, updateAction() selects the
 * stored target without signalling, and a choice in the combo goes through onMediaComboChanged()
 * to setActionValue(). Id 0 stands for no target.
 */
#include "editor/triggers/actions/media_action_widget.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/triggers/actions/action_combos.h"
#include "editor/widgets/combo/combo_selection.h"
#include "model/triggers/trigger_action.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace action_combos;

namespace {

ztc::MediaAction* mediaAction(ztc::TriggerAction* action)
{
    return action ? action->As<ztc::MediaAction>() : nullptr;
}

} // namespace

MediaActionWidget::MediaActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action,
                                     QWidget* parent)
    : TriggerActionEdit(layer, trigger, action, parent)
    , m_mediaCombo(new ComboSelection(this))
{
    auto* label = new QLabel(tr("Select Media"), this);
    label->setObjectName(QStringLiteral("play_media_label"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_mediaCombo->setObjectName(QStringLiteral("play_media_combo"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(label);
    column->addWidget(m_mediaCombo);

    addEmptyItem(*m_mediaCombo);
    if (const Page* edited = page()) {
        for (const Layer* each : edited->layers()) {
            for (const Element* element : each->elementManager()->allElements()) {
                if (element->isType("audio") || element->isType("video")) {
                    m_mediaCombo->addItem(each->displayName() + '-' + element_util::getGroupChildElementName(*element),
                                          element->id());
                }
            }
        }
    }
    // The empty item counts as one, so a page with a single video gives 2 and enables the combo,
    // while a page without media gives 1 and disables it.
    m_mediaCombo->setEnabled(m_mediaCombo->count() > 1);
    // Connected after the list is filled, so that index changes during filling do not count as a
    // choice.
    connect(m_mediaCombo, &ComboSelection::currentIndexChanged, this, &MediaActionWidget::onMediaComboChanged);
    highlightElementsOf(m_mediaCombo);
}

void MediaActionWidget::updateAction()
{
    const ztc::MediaAction* media = mediaAction(action());
    if (!media || selectLastSilently(*m_mediaCombo, media->targetId))
        return;
    // Reached when the list lacks the target. An element that still exists gets no "missing"
    // entry.
    if (media->targetId != 0 && page() && !page()->elementById(media->targetId))
        showMissing(*m_mediaCombo, tr("missing media"), media->targetId);
}

void MediaActionWidget::setActionValue()
{
    ztc::MediaAction* media = mediaAction(action());
    if (media && authorHasChosen())
        media->targetId = currentId(*m_mediaCombo);
}

void MediaActionWidget::onMediaComboChanged()
{
    // Must come before setActionValue(), which writes nothing until a choice is noted.
    noteAuthorChoice();
    setActionValue();
    emit changed();
}
