/*
 * Shows one effect as a row of labels and edits its name and its group's start time in place. The
 * constructor fills the labels once; later the update methods each read the borrowed effect again,
 * so the row keeps no copy that could go stale. The labels let mouse events through, so the row
 * itself compares click positions with label geometry to choose between renaming and time editing.
 * Each editor is remembered in m_editors, so that closeEditors() can drop it unsaved before the
 * row goes. A finished edit becomes one undo command that leaves through undoCommandYielded().
 */
#include "editor/effects/list/effect_list_view_item.h"

#include "base/util.h"
#include "editor/document/effects/effect_group.h"
#include "editor/document/effects/effect_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/undo/effects/change_effects_property_command.h"
#include "editor/undo/effects/set_effects_times_command.h"
#include "editor/undo/step_names.h"
#include "editor/undo/undo_stack.h"
#include "editor/widgets/edits/time_edit.h"
#include "editor/widgets/text/eliding_label.h"
#include "editor/widgets/text/in_place_edit.h"
#include "editor/widgets/text/line_edit.h"
#include "model/effects/effect.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int kMaxNameLength = 30;
// In pixels; updateElementName() cuts the element's name to this width.
constexpr int kElementNameWidth = 60;
// A lower bound only: editorGeometry() goes higher when the editor's own minimum asks for it.
constexpr int kEditorHeight = 20;
constexpr int kRightMargin = 5;
constexpr int kSpacing = 4;

template <typename Label = QLabel>
Label* makeLabel(const char* name, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new Label(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(alignment);
    // Without this the label would be the target of the click; the row relies on getting every
    // press and double click itself to test it against the label geometries.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

EffectListViewItem::EffectListViewItem(Layer* layer, Effect* effect, QWidget* parent)
    : QFrame(parent)
    , m_layer(layer)
    , m_effect(effect)
    , m_colorBar(new QFrame(this))
    // The names give way where the row is narrow, so that every row takes the list's width, whatever it names.
    , m_elementNameLabel(makeLabel<ElidingLabel>("element_name", Qt::AlignLeft | Qt::AlignVCenter, this))
    , m_nameLabel(makeLabel<ElidingLabel>("name", Qt::AlignCenter, this))
    , m_usedTimesLabel(makeLabel("used_times", Qt::AlignRight | Qt::AlignVCenter, this))
    , m_timeLabel(makeLabel("time", Qt::AlignRight | Qt::AlignVCenter, this))
{
    m_colorBar->setObjectName(QStringLiteral("color"));
    // An element can be without a layer; the colour is then left empty in the style sheet.
    const Layer* elementLayer = effect->element()->layer();
    m_colorBar->setStyleSheet(
        QStringLiteral("QFrame{background:%1;min-width:6px;max-width:6px;border-top-left-radius:3px;"
                       "border-bottom-left-radius:3px;}")
            .arg(elementLayer ? elementLayer->color() : QString()));
    m_elementNameLabel->setText(effect->element()->name());
    m_nameLabel->setText(effect->name());
    m_usedTimesLabel->setText(QString::number(effect->usedTime()));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, kRightMargin, 0);
    layout->setSpacing(kSpacing);
    layout->addWidget(m_colorBar, 0);
    // Both names have stretch 1 and share what the bar, time and count leave over, while those
    // three keep their own width.
    layout->addWidget(m_elementNameLabel, 1);
    layout->addWidget(m_nameLabel, 1);
    layout->addWidget(m_timeLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_usedTimesLabel, 0);
    setFocusPolicy(Qt::ClickFocus);

    updatePurpose();
    updateTime();
    updateUsedTimes();
}

void EffectListViewItem::updatePurpose()
{
    // The time and the count exclude each other: a triggered effect shows how often it is used,
    // any other its start time. Hiding the time label also blocks time editing, since
    // mousePressEvent() asks for it to be visible.
    const bool triggered = m_effect->purpose() == ztc::EffectPurpose::Trigger;
    QLabel* shown = triggered ? m_usedTimesLabel : m_timeLabel;
    QLabel* hidden = triggered ? m_timeLabel : m_usedTimesLabel;
    shown->setVisible(true);
    hidden->hide();
}

void EffectListViewItem::updateTime()
{
    const qint64 time = m_effect->model()->startTime;
    // A start time of -1 means that no time is set, so 0 is a real time at the very start and is
    // shown as one.
    m_timeLabel->setText(time == -1 ? QStringLiteral("--:--.-") : ztcb::util::clockDisplayString(time));
}

void EffectListViewItem::updateUsedTimes()
{
    const int count = m_effect->usedTime();
    // The count picks the wording's singular or plural form.
    m_usedTimesLabel->setText(count <= 0 ? QString() : tr("%1 times", nullptr, count).arg(count));
}

void EffectListViewItem::updateName()
{
    m_nameLabel->setText(m_effect->name());
}

void EffectListViewItem::updateElementName()
{
    const QString name = m_effect->element()->name();
    // The label holds only the shortened text, so the tooltip carries the whole name.
    m_elementNameLabel->setText(m_elementNameLabel->fontMetrics().elidedText(name, Qt::ElideRight, kElementNameWidth));
    m_elementNameLabel->setToolTip(name);
}

void EffectListViewItem::restyle()
{
    // Style sheet rules that depend on the selected and dragging properties are evaluated when the
    // widget is polished; changing a property alone would leave the old look. The setters return
    // early on an unchanged value to spare this work.
    style()->unpolish(this);
    style()->polish(this);
}

void EffectListViewItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    restyle();
}

void EffectListViewItem::setDragging(bool dragging)
{
    if (dragging == m_dragging)
        return;
    m_dragging = dragging;
    restyle();
}

QRect EffectListViewItem::editorGeometry(const QLabel* label, const QSize& needed) const
{
    // A field may need more room than its label has, as a time does beside "--:--.-": it is centred on the label's
    // line at its own height and reaches left over its neighbours, so that what is typed shows whole.
    QRect area = label->geometry();
    const int height = std::max(kEditorHeight, needed.height());
    // The old height must be read before setTop() changes it. With a label at top 10 and 16 high
    // and an editor 24 high, the top becomes 10 + (16 - 24) / 2 = 6, and the editor covers 6 to
    // 29, four pixels beyond the label on either side.
    area.setTop(area.top() + (area.height() - height) / 2);
    area.setHeight(height);
    if (area.width() < needed.width())
        area.setLeft(area.right() + 1 - needed.width());
    return area;
}

void EffectListViewItem::showEditor(QWidget* editor, const QLabel* label)
{
    m_editors.append(editor);
    // Polishing first applies the style sheet's font and padding, so that the size hint taken next
    // is the final one.
    editor->ensurePolished();
    editor->setGeometry(editorGeometry(label, editor->minimumSizeHint()));
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
}

void EffectListViewItem::rename()
{
    LineEdit* editor =
        in_place_edit::start(this, m_nameLabel->geometry(), m_effect->name(), QStringLiteral("name_edit"),
                             kMaxNameLength, [this](const QString& name) { finishRename(name); });
    // The editor starts on the bare label geometry and is placed anew once its polished minimum
    // size is known.
    editor->ensurePolished();
    editor->setGeometry(editorGeometry(m_nameLabel, editor->minimumSizeHint()));
    m_editors.append(editor);
}

void EffectListViewItem::finishRename(const QString& name)
{
    Page* page = m_effect->element()->page();
    if (name.isEmpty() || name == m_effect->name() || !page)
        return;
    // The command is created while the effect still has its old name and is told of the change
    // after the new one is set; keep this order, so that it can meet both states.
    auto* command = new undo_cmds::ChangeEffectsPropertyCommand(page, {m_effect});
    command->setText(undo_cmds::stepName("Rename Effect"));
    m_effect->setName(name);
    m_effect->element()->setModified(true);
    command->setChange({m_effect}, ztc::EffectPropertyType::Other, this);
    updateName();
    undo_stack::yield(this, &EffectListViewItem::undoCommandYielded, command);
}

void EffectListViewItem::editTime()
{
    Page* page = m_effect->element()->page();
    if (!page)
        return;
    auto* editor = new TimeEdit(this);
    editor->setObjectName(QStringLiteral("time_edit"));
    editor->setMaxTime(page->duration());
    editor->setTime(m_effect->model()->startTime);
    connect(editor, &TimeEdit::editingFinished, this, [this, editor, page] {
        // editingFinished can come twice, on Return and again as the focus leaves; the property
        // lets only the first one yield a command.
        if (editor->property("finished").toBool())
            return;
        editor->setProperty("finished", true);
        const qint64 time = editor->time();
        // The group is looked up when editing ends, not when it starts. If it is gone, or the time
        // is the one it already has, the editor closes with no undo step.
        EffectGroup* group = page->effectManager()->groupById(m_effect->groupId());
        if (group && time != group->absoluteTime())
            undo_stack::yield(this, &EffectListViewItem::undoCommandYielded,
                              new undo_cmds::SetEffectsTimesCommand(page, {group}, {time}));
        // Deleted later because the editor is still emitting the signal that runs this; its entry
        // in m_editors then turns null by itself.
        editor->deleteLater();
    });
    showEditor(editor, m_timeLabel);
}

void EffectListViewItem::closeEditors()
{
    for (const QPointer<QWidget>& editor : qAsConst(m_editors)) {
        if (!editor)
            continue;
        // Blocked before the focus is taken away, since losing it would emit editingFinished and
        // store the value after all.
        editor->blockSignals(true);
        // Hidden with the focus, it would hand the keys on to whatever follows it in the window; the row's owner
        // places them.
        editor->clearFocus();
        editor->hide();
        editor->deleteLater();
    }
    m_editors.clear();
}

bool EffectListViewItem::event(QEvent* event)
{
    // Handled ahead of the base class, which would otherwise pass the double click to
    // mouseDoubleClickEvent().
    if (event->type() == QEvent::MouseButtonDblClick
        && m_nameLabel->geometry().contains(static_cast<QMouseEvent*>(event)->pos())) {
        rename();
        event->accept();
        return true;
    }
    return QFrame::event(event);
}

void EffectListViewItem::mousePressEvent(QMouseEvent* event)
{
    // The base handler ignores the press, so that it travels on to the parent widgets; accepting
    // it after editTime() keeps it here, and a press that opens the editor does nothing else.
    QFrame::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier && m_effect->isSelected()
        && m_timeLabel->isVisible() && m_timeLabel->geometry().contains(event->pos())) {
        editTime();
        event->accept();
    }
}
