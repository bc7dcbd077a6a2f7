/*
 * Edits the actions that go to a story, open an address, or show or hide one layer. Each
 * constructor fills its combo before connecting it, so filling is not taken for a choice of the
 * author. updateAction() then shows the stored values, the handlers write a choice into the action
 * and emit changed(), and setActionValue() writes again without emitting, but only after a choice
 * or an edit. With a null action or one of another kind, all of these do nothing.
 */
#include "editor/triggers/actions/target_action_widgets.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_util.h"
#include "editor/triggers/actions/action_combos.h"
#include "editor/widgets/combo/combo_selection.h"
#include "editor/widgets/text/line_edit.h"
#include "model/layer.h"
#include "model/triggers/trigger_action.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace action_combos;

namespace {

constexpr int kLayerSpacing = 10;
// An index in this list is also a row of the scheme combo, which is filled from it in order.
// Neither entry is a prefix of the other, so an address matches one at most.
const QStringList kSchemes{QStringLiteral("http://"), QStringLiteral("https://")};

QVBoxLayout* column(QWidget* owner, int spacing = -1)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

} // namespace

// Going to a story

GotoStoryActionWidget::GotoStoryActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action,
                                             QWidget* parent)
    : TriggerActionEdit(layer, trigger, action, parent)
    , m_storyCombo(new ComboSelection(this))
{
    auto* label = new QLabel(tr("Target Story"), this);
    label->setObjectName(QStringLiteral("target_page_label"));
    m_storyCombo->setObjectName(QStringLiteral("target_story_combo"));
    QVBoxLayout* layout = column(this);
    layout->addWidget(label);
    layout->addWidget(m_storyCombo);

    addEmptyItem(*m_storyCombo);
    if (const Courseware* document = courseware()) {
        for (int i = 0; i < document->storyCount(); ++i) {
            const Story* story = document->storyAt(i);
            // The number shown is the position counted from 1, while the row's data is the story
            // id, which is what gets stored. The title goes in last, so a %1 inside it stays text.
            m_storyCombo->addItem(QStringLiteral("%1 %2").arg(i + 1).arg(story->title()), story->id());
        }
    }
    connect(m_storyCombo, &ComboSelection::currentIndexChanged, this, &GotoStoryActionWidget::onStoryComboChanged);
}

void GotoStoryActionWidget::updateAction()
{
    const auto* go = action() ? action()->As<ztc::GotoAction>() : nullptr;
    if (!go || selectSilently(*m_storyCombo, indexOf(*m_storyCombo, go->storyId)))
        return;
    if (courseware() && !courseware()->storyById(go->storyId))
        showMissing(*m_storyCombo, tr("missing story"), go->storyId);
}

void GotoStoryActionWidget::setActionValue()
{
    auto* go = action() ? action()->As<ztc::GotoAction>() : nullptr;
    if (!go || !authorHasChosen())
        return;
    go->storyId = currentId(*m_storyCombo);
    // The handler stores the story alone, so the page id catches up with it here. Whoever reads
    // pageId after a choice needs this call first.
    if (const Courseware* document = courseware())
        go->pageId = page_util::storyFirstPage(document, go->storyId);
}

void GotoStoryActionWidget::onStoryComboChanged()
{
    if (auto* go = action() ? action()->As<ztc::GotoAction>() : nullptr) {
        noteAuthorChoice();
        go->storyId = currentId(*m_storyCombo);
        emit changed();
    }
}

// Opening an address

OpenUrlActionWidget::OpenUrlActionWidget(const Layer* layer, ztc::Trigger* trigger, ztc::TriggerAction* action,
                                         QWidget* parent)
    : TriggerActionEdit(layer, trigger, action, parent)
    , m_schemeCombo(new ComboSelection(this))
    , m_urlEdit(new LineEdit(this))
{
    auto* label = new QLabel(tr("Config Url"), this);
    label->setObjectName(QStringLiteral("action_url_label"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_schemeCombo->setObjectName(QStringLiteral("http_combo"));
    m_urlEdit->setObjectName(QStringLiteral("action_url_edit"));
    m_urlEdit->setPlaceholderText(tr("Please Input Url"));
    for (const QString& scheme : kSchemes)
        m_schemeCombo->addItem(scheme);
    m_schemeCombo->setCurrentIndex(0);

    QVBoxLayout* layout = column(this);
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_schemeCombo);
    row->addWidget(m_urlEdit);
    layout->addLayout(row);

    connect(m_schemeCombo, &ComboSelection::currentIndexChanged, this, &OpenUrlActionWidget::onHttpComboChanged);
    // textEdited comes from typing, not from setText(), so showing a stored address does not count
    // as an edit.
    connect(m_urlEdit, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    connect(m_urlEdit, &QLineEdit::editingFinished, this, &OpenUrlActionWidget::onUrlEditingFinished);
}

void OpenUrlActionWidget::updateAction()
{
    const auto* open = action() ? action()->As<ztc::OpenUrlAction>() : nullptr;
    if (!open)
        return;
    // Selecting a scheme would otherwise run onHttpComboChanged(), which marks the address as
    // edited and writes it back.
    const QSignalBlocker comboBlocker(m_schemeCombo);
    const QSignalBlocker editBlocker(m_urlEdit);
    const QString url = QString::fromStdString(open->url).trimmed();
    m_urlEdit->setText(url);
    for (int index = 0; index < kSchemes.size(); ++index) {
        if (url.startsWith(kSchemes.at(index))) {
            m_urlEdit->setText(url.mid(kSchemes.at(index).size()));
            m_schemeCombo->setCurrentIndex(index);
        }
    }
    m_edited = false;
}

QString OpenUrlActionWidget::composedUrl()
{
    const QString text = m_urlEdit->text().trimmed();
    // An empty field gives an empty address rather than a scheme with nothing behind it.
    if (text.isEmpty())
        return QString();
    for (int index = 0; index < kSchemes.size(); ++index) {
        if (text.startsWith(kSchemes.at(index), Qt::CaseInsensitive)) {
            // onHttpComboChanged() calls this method, so an unblocked selection would enter it
            // again and emit changed() from here.
            const QSignalBlocker blocker(m_schemeCombo);
            m_schemeCombo->setCurrentIndex(index);
            return kSchemes.at(index) + text.mid(kSchemes.at(index).size());
        }
    }
    // An address with a scheme of its own takes none from the combo.
    static const QRegularExpression otherScheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*://|(mailto|tel):)"),
                                                QRegularExpression::CaseInsensitiveOption);
    // mailto and tel are named because they have no "//". Accepting any word with a colon would
    // also take a host with a port, such as "localhost:8080", for a scheme.
    if (otherScheme.match(text).hasMatch())
        return text;
    return m_schemeCombo->currentText() + text;
}

void OpenUrlActionWidget::setActionValue()
{
    auto* open = action() ? action()->As<ztc::OpenUrlAction>() : nullptr;
    if (open && m_edited)
        open->url = composedUrl().toStdString();
}

void OpenUrlActionWidget::onHttpComboChanged()
{
    auto* open = action() ? action()->As<ztc::OpenUrlAction>() : nullptr;
    if (!open)
        return;
    // Changing the scheme counts as an edit, even with the text untouched. If the field itself
    // starts with a listed scheme, that one still wins and composedUrl() puts the combo back to
    // it.
    m_edited = true;
    open->url = composedUrl().toStdString();
    emit changed();
}

void OpenUrlActionWidget::onUrlEditingFinished()
{
    auto* open = action() ? action()->As<ztc::OpenUrlAction>() : nullptr;
    if (!open || !m_edited)
        return;
    const std::string url = composedUrl().toStdString();
    // editingFinished also comes when the field loses focus, so an address that is already stored
    // must not emit changed() again.
    if (url == open->url)
        return;
    open->url = url;
    emit changed();
}

// Showing or hiding a layer

SetLayerVisibleActionWidget::SetLayerVisibleActionWidget(const Layer* layer, ztc::Trigger* trigger,
                                                         ztc::TriggerAction* action, bool show, QWidget* parent)
    : TriggerActionEdit(layer, trigger, action, parent)
    , m_layerCombo(new ComboSelection(this))
    , m_hideOthers(new QCheckBox(tr("hide other layers"), this))
    , m_show(show)
{
    QVBoxLayout* layout = column(this, kLayerSpacing);
    layout->addWidget(new QLabel(tr("layer"), this));
    layout->addWidget(m_layerCombo);
    layout->addWidget(m_hideOthers);
    m_hideOthers->hide();
    if (const Page* edited = page()) {
        for (const Layer* each : edited->layers()) {
            if (!each->model()->IsBaseLayer())
                m_layerCombo->addItem(each->name(), each->id());
        }
    }
    connect(m_layerCombo, &ComboSelection::currentIndexChanged, this,
            &SetLayerVisibleActionWidget::onTargetComboIndexChanged);
    // clicked is not emitted by setChecked(), so updateAction() can set the box without writing
    // back.
    connect(m_hideOthers, &QCheckBox::clicked, this, &SetLayerVisibleActionWidget::onCheckBoxCliecked);
}

// Points into the action itself, so reading and writing are the same for both kinds. The action's
// own kind decides, not m_show; null means no action or another kind.
int* SetLayerVisibleActionWidget::targetLayerId() const
{
    if (auto* shown = action() ? action()->As<ztc::ShowLayerAction>() : nullptr)
        return &shown->targetId;
    if (auto* hidden = action() ? action()->As<ztc::HideLayerAction>() : nullptr)
        return &hidden->targetId;
    return nullptr;
}

void SetLayerVisibleActionWidget::updateAction()
{
    int* target = targetLayerId();
    if (!target)
        return;
    if (const auto* shown = m_show ? action()->As<ztc::ShowLayerAction>() : nullptr)
        m_hideOthers->setChecked(shown->hideOther);
    // Its choice handler would write the same layer again; nobody listens to changed() yet.
    if (!selectLastSilently(*m_layerCombo, *target) && *target != 0 && page() && !page()->layerById(*target))
        showMissing(*m_layerCombo, tr("missing layer"), *target);
}

void SetLayerVisibleActionWidget::setActionValue()
{
    int* target = targetLayerId();
    if (target && authorHasChosen())
        *target = currentId(*m_layerCombo);
}

void SetLayerVisibleActionWidget::onTargetComboIndexChanged()
{
    if (int* target = targetLayerId()) {
        noteAuthorChoice();
        *target = currentId(*m_layerCombo);
        emit changed();
    }
}

void SetLayerVisibleActionWidget::onCheckBoxCliecked(bool checked)
{
    // The condition reads as (m_show && action()) before the question mark. The click does not
    // call noteAuthorChoice(): no layer was chosen, and noting one would let setActionValue()
    // write the combo's current id over the stored target.
    if (auto* shown = m_show && action() ? action()->As<ztc::ShowLayerAction>() : nullptr) {
        shown->hideOther = checked;
        emit changed();
    }
}
