/*
 * Builds a row of four stacking buttons and works out, from the z values around the chosen
 * elements, which of them can be pressed. A click goes out as a signal, and the enabled state is
 * computed again right after it; signals of the element manager and the state manager start the
 * same computation. While a state that holds all the chosen elements is edited, the order within
 * that state decides, otherwise the siblings in the group or layer do. The buttons must exist
 * before the first status update, which looks them up by direction.
 */
#include "editor/properties/layout/property_zorder_widget.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/states/state.h"
#include "editor/document/states/state_manager.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

PropertyZOrderWidget::PropertyZOrderWidget(const QList<Element*>& elements, QWidget* parent)
    : QFrame(parent)
    , m_elements(elements)
{
    setObjectName(QStringLiteral("PropertyZOrderWidget"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setWindowTitle(tr("Frame"));
    resize(261, 24);

    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setContentsMargins(10, 0, 10, 0);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(10);
    column->addLayout(row);

    // Rows follow the values of Direction, because addButton() appends to m_buttons and
    // setEnabledMoves() indexes that list by direction. Reordering the rows would enable the wrong
    // buttons.
    const struct
    {
        const char* name;
        QString toolTip;
        bool checkable;
        Direction direction;
    } buttons[] = {
        {"z_up", tr("Up"), true, Up},
        {"z_down", tr("Down"), true, Down},
        {"z_top", tr("Top"), false, Top},
        {"z_bottom", tr("Bottom"), true, Bottom},
    };
    for (const auto& button : buttons)
        row->addWidget(addButton(button.name, button.toolTip, button.checkable, button.direction));
    row->addStretch(1);

    updateUiStatus();
    if (!m_elements.isEmpty() && m_elements.first()->layer()) {
        const Layer* layer = m_elements.first()->layer();
        connect(layer->elementManager(), &ElementManager::elementsZValuesChanged, this,
                &PropertyZOrderWidget::updateUiStatus);
        if (const StateManager* states = layer->page() ? layer->page()->stateManager() : nullptr) {
            connect(states, &StateManager::stateIndexChanged, this, &PropertyZOrderWidget::updateUiStatus);
            connect(states, &StateManager::stateElementAdded, this, &PropertyZOrderWidget::updateUiStatus);
            // Told before the element leaves the state's list.
            connect(states, &StateManager::stateElementRemove, this, [this](Element* leaving) {
                // The departing element is handed on so that it no longer counts as a neighbour.
                // When it is itself one of the chosen, nothing is recomputed here.
                if (!m_elements.contains(leaving))
                    updateStatus(leaving);
            });
        }
    }
}

QPushButton* PropertyZOrderWidget::addButton(const char* name, const QString& toolTip, bool checkable,
                                             Direction direction)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(toolTip);
    button->setCheckable(checkable);
    button->setFocusPolicy(Qt::NoFocus);
    // The request goes first: with a directly connected receiver the move is already made when
    // updateUiStatus() reads the z values.
    connect(button, &QPushButton::clicked, this, [this, direction] {
        emit zMoveRequested(direction);
        emit editingFinished();
        updateUiStatus();
    });
    m_buttons.append(button);
    return button;
}

// Needs a non-empty selection whose first element has a layer; updateStatus() checks both before
// calling. One chosen element outside the state is enough for null, and then the sibling rule
// applies.
const State* PropertyZOrderWidget::editedState() const
{
    const Layer* layer = m_elements.first()->layer();
    const State* edited = layer->page() ? layer->page()->currentEditState() : nullptr;
    if (!edited)
        return nullptr;
    const ReadOnlyList<Element> members = edited->elementList();
    const bool inside = std::all_of(m_elements.begin(), m_elements.end(),
                                    [&members](const Element* element) { return members.contains(element); });
    return inside ? edited : nullptr;
}

void PropertyZOrderWidget::setEnabledMoves(bool up, bool down)
{
    m_buttons[Up]->setEnabled(up);
    m_buttons[Top]->setEnabled(up);
    m_buttons[Down]->setEnabled(down);
    m_buttons[Bottom]->setEnabled(down);
}

// With z values 1 to 4 and 3 and 4 chosen, nothing unchosen lies above 3, so up is off, while 2
// lies below, so down is on. With 2 and 4 chosen, 3 lies between them and both are on.
void PropertyZOrderWidget::updateStateStatus(const State& edited, const Element* leaving)
{
    // As the state's restacking does: a move is possible when an unlocked chosen element has an element of the state
    // that is not chosen beyond it in that direction.
    QList<const Element*> order = edited.elementList().toList();
    order.removeOne(leaving);
    std::sort(order.begin(), order.end(), [](const Element* a, const Element* b) { return a->zValue() < b->zValue(); });
    // A locked chosen element counts as one that stays, so it can serve as the neighbour that
    // another chosen element passes.
    const auto isMoved = [this](const Element* element) {
        return m_elements.contains(const_cast<Element*>(element)) && !element->isLocked();
    };
    const auto firstMoved = std::find_if(order.begin(), order.end(), isMoved);
    const auto lastMoved = std::find_if(order.rbegin(), order.rend(), isMoved);
    if (firstMoved == order.end()) {
        setEnabledMoves(false, false);
        return;
    }
    // Searching from the lowest moved element covers the others too: whatever lies above a higher
    // one also lies above the lowest. Down mirrors this from the highest.
    const bool up = std::any_of(firstMoved, order.end(), [&](const Element* e) { return !isMoved(e); });
    const bool down = std::any_of(lastMoved, order.rend(), [&](const Element* e) { return !isMoved(e); });
    setEnabledMoves(up, down);
}

void PropertyZOrderWidget::updateUiStatus()
{
    updateStatus(nullptr);
}

void PropertyZOrderWidget::updateStatus(const Element* leaving)
{
    const Layer* layer = m_elements.isEmpty() ? nullptr : m_elements.first()->layer();
    if (!layer) {
        for (QPushButton* button : m_buttons)
            button->setEnabled(true);
        return;
    }
    if (const State* edited = editedState()) {
        updateStateStatus(*edited, leaving);
        return;
    }
    // What ElementManager::zCanMoveUp() and its kin answer, from one look at the siblings instead of a sort for
    // each element: a move is possible when every element has a sibling beyond it in that direction.
    bool up = false;
    bool down = false;
    // Both moves stay off when the elements do not share a group, since their z values belong to
    // different stacks.
    if (!m_elements.contains(nullptr) && element_util::inSameGroup(constParts(m_elements))) {
        const Element* first = m_elements.first();
        const QList<Element*>& siblings = first->parent() ? m_elements.first()->parent()->children()
                                                          : m_elements.first()->layer()->elementManager()->elements();
        const int highest = element_util::maxZValue(siblings);
        const int lowest = element_util::minZValue(siblings);
        // Stricter than the rule for states: among siblings 1 to 4 with 2 and 4 chosen, 4 is
        // already highest, so up is off, while both exceed 1, so down is on.
        up = std::all_of(m_elements.begin(), m_elements.end(),
                         [highest](const Element* element) { return element->zValue() < highest; });
        down = std::all_of(m_elements.begin(), m_elements.end(),
                           [lowest](const Element* element) { return element->zValue() > lowest; });
    }
    setEnabledMoves(up, down);
}
