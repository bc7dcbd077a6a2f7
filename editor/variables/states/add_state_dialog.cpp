/*
 * Offers the predefined state names in a combo box whose popup is a list of styled labels. fill()
 * builds the rows once, asking the element which names it already has, and disables titles and
 * names that cannot be added. The combo and the list widget share one model, so a row number means
 * the same in both. A change of the current row updates the box's look and then announces the name
 * that statesName() reads from that row.
 */
#include "editor/variables/states/add_state_dialog.h"

#include "editor/document/elements/element.h"
#include "editor/document/states/state_util.h"
#include "editor/widgets/repolish.h"
#include "editor/widgets/views/no_focus_item_delegate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>

namespace {

constexpr int kLeftMargin = 30;
constexpr int kSpacing = 10;
// The rows show their labels only; the list's own item text stays invisible.
const char kListStyle[] = "QListWidget::item { color:rgba(0, 0, 0, 0); }";
const char kRowStyle[] = "padding-left:10px;";

// The two groups exclude each other on one element. A name in either group also needs its row in
// kRows to be offered.
const QStringList kDropStates{"drop", "correct", "error"};
const QStringList kAcceptDragStates{"dragOver", "acceptDrop"};

struct Row
{
    const char* name;
    bool title;
};

// Order of the popup. Titles are marked for translation in the dialog's context, where tr() looks
// them up in fill(); the other names are the internal state names.
const Row kRows[] = {
    {QT_TRANSLATE_NOOP("AddStateDialog", "inline"), true},
    {"hover", false},
    {"pressed", false},
    {"disabled", false},
    {QT_TRANSLATE_NOOP("AddStateDialog", "drag&drop"), true},
    {"drop", false},
    {"correct", false},
    {"error", false},
    {"dragOver", false},
    {"acceptDrop", false},
};

// Holds the internal name, which can differ from the text shown. Only rows that can be chosen
// carry it.
constexpr int kNameRole = Qt::UserRole;

} // namespace

AddStateItem::AddStateItem(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("state_row"));
    setStyleSheet(QString::fromLatin1(kRowStyle));
}

void AddStateItem::settitle(const QString& title, const QString& suffix)
{
    setText(title + suffix);
}

void AddStateItem::setIsTitleLabel(bool title)
{
    m_title = title;
    // The property lets a style sheet tell titles from names. It is set before the label is
    // polished, as a later change would not restyle it by itself.
    setProperty("title", title);
}

void AddStateItem::setItemDisabled(bool disabled)
{
    m_disabled = disabled;
    setProperty("greyed", disabled);
}

AddStateDialog::AddStateDialog(Element* element, QWidget* parent)
    : QFrame(parent)
    , m_element(element)
    , m_combo(new QComboBox(this))
    , m_list(new QListWidget(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kLeftMargin, 0, 0, 0);
    row->setSpacing(kSpacing);
    auto* label = new QLabel(tr("state name"), this);
    label->setObjectName(QStringLiteral("state_name"));
    m_combo->setObjectName(QStringLiteral("states_combo"));
    row->addWidget(label);
    row->addWidget(m_combo);
    row->addStretch();

    m_list->setStyleSheet(QString::fromLatin1(kListStyle));
    m_list->setItemDelegate(new NoFocusItemDelegate(m_list));
    // The model has to be set before the view: a combo box given a QListWidget as its view needs
    // that widget's own model first.
    m_combo->setModel(m_list->model());
    m_combo->setView(m_list);
    m_combo->setPlaceholderText(tr("choose a state"));
    fill();
    // The signal is connected only after filling, so building the rows announces nothing; the
    // box's initial look is therefore set by hand.
    showChosen();
    connect(m_combo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        showChosen();
        emit chosenChanged(statesName());
    });
}

void AddStateDialog::showChosen()
{
    // The style sheet greys the request for a name, as it greys a field's placeholder.
    setRepolishedProperty(m_combo, "chosen", !statesName().isEmpty());
}

void AddStateDialog::fill()
{
    const bool dropUsed = existDropState();
    const bool acceptUsed = existAcceptDragState();
    for (const Row& row : kRows) {
        const QString name = QString::fromLatin1(row.name);
        auto* label = new AddStateItem(this);
        label->setName(name);
        auto* item = new QListWidgetItem(m_list);
        if (row.title) {
            label->settitle(tr(row.name), QString());
            label->setIsTitleLabel(true);
            item->setFlags(Qt::NoItemFlags);
        } else {
            const QString shown = state_util::displayNameByStateName(name);
            label->settitle(shown, name == "hover" ? tr("(only for pc)") : QString());
            // An element that has "correct" gets that row greyed as used, and "dragOver" and
            // "acceptDrop" as the other group, while "drop" and "error" stay open.
            const bool greyed =
                existState(name) || (isAcceptDragState(name) && dropUsed) || (isDropState(name) && acceptUsed);
            label->setItemDisabled(greyed);
            if (greyed) {
                item->setFlags(Qt::NoItemFlags);
            } else {
                // The closed box displays this text, while the popup shows the label over it. That
                // is why the box says the plain name without the "(only for pc)" suffix.
                item->setText(shown);
                item->setData(kNameRole, name);
            }
        }
        // The rows take the height that the style sheet gives their labels.
        label->ensurePolished();
        // Measured only after polishing, since a label never shown has no style sheet sizes yet. A
        // minimum height larger than the text's own hint wins.
        item->setSizeHint(label->sizeHint().expandedTo(label->minimumSize()));
        m_list->setItemWidget(item, label);
    }
    // Nothing is chosen until the author picks a name: the box asks for one.
    m_combo->setCurrentIndex(-1);
}

QString AddStateDialog::statesName() const
{
    // With no current row the index is -1, for which the list returns null, and the name is empty.
    const QListWidgetItem* item = m_list->item(m_combo->currentIndex());
    return item && (item->flags() & Qt::ItemIsEnabled) ? item->data(kNameRole).toString() : QString();
}

bool AddStateDialog::existState(const QString& name) const
{
    // Without an element every name counts as taken, so all rows are greyed and nothing can be
    // chosen.
    return !m_element || m_element->existState(name);
}

bool AddStateDialog::existDropState() const
{
    return std::any_of(kDropStates.begin(), kDropStates.end(), [this](const QString& n) { return existState(n); });
}

bool AddStateDialog::existAcceptDragState() const
{
    return std::any_of(kAcceptDragStates.begin(), kAcceptDragStates.end(),
                       [this](const QString& n) { return existState(n); });
}

bool AddStateDialog::isDropState(const QString& name)
{
    return kDropStates.contains(name);
}

bool AddStateDialog::isAcceptDragState(const QString& name)
{
    return kAcceptDragStates.contains(name);
}
