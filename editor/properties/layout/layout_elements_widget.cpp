/*
 * Lines up and spaces out the unlocked elements of a selection by rewriting the x or y of their
 * layout records. A button's id picks its handler, which calls one of the align methods or
 * distribute() for an axis. Each of these first works out a common target from the elements'
 * current places, then opens an undo command, writes and notifies element by element, and closes
 * the command. The targets have to be fixed before the first write, because the bounds they come
 * from belong to the same elements that are being moved.
 */
#include "editor/properties/layout/layout_elements_widget.h"

#include "editor/document/elements/element.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/undo_stack.h"
#include "model/properties/property_layout.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kMinimumToAlign = 2;
constexpr int kMinimumToDistribute = 3;
// Ids 0 to 5 are the align buttons and go to the upper row; from 6 on they distribute. The button
// table in the constructor has to keep that order.
constexpr int kAlignButtons = 6;

/// The bounds that the canvas shows of the element, or its own rectangle while no canvas item placed it.
QRectF shownRect(const Element* element)
{
    // QRectF counts as valid when its width and height are both above zero, so an empty scene
    // rectangle falls back to the element's own.
    const QRectF scene = element->sceneRect();
    return scene.isValid() ? scene : QRectF(element->rect());
}

// The pointers lead to the live records, in the order of the given list, so what they show depends
// on whether the list is built before or after an edit.
QList<ztc::Property*> layoutsOf(const QList<Element*>& elements)
{
    QList<ztc::Property*> layouts;
    for (Element* element : elements)
        layouts.append(&element->model()->GetLayout());
    return layouts;
}

/// Where shown bounds start along one axis, and how far they reach.
struct Span
{
    double start;
    double extent;
};

} // namespace

// A strict comparison, as std::sort requires. Elements that start at the same place count as
// equal, and std::sort may leave them in either order.
bool sortByItemX(Element* a, Element* b)
{
    return shownRect(a).x() < shownRect(b).x();
}

bool sortByItemY(Element* a, Element* b)
{
    return shownRect(a).y() < shownRect(b).y();
}

LayoutElementsWidget::LayoutElementsWidget(const QList<Element*>& elements, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("LayoutElementsWidget"));
    setFocusPolicy(Qt::NoFocus);
    resize(286, 56);
    // A locked element is dropped here altogether, so it also doesn't count when the common edge,
    // centre or gap is worked out.
    std::copy_if(elements.begin(), elements.end(), std::back_inserter(m_elements),
                 [](const Element* element) { return !element->isLocked(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 0, 0);
    column->setSpacing(10);
    auto* alignRow = new QHBoxLayout;
    alignRow->setSpacing(10);
    auto* distributeRow = new QHBoxLayout;
    distributeRow->setSpacing(10);
    column->addLayout(alignRow);
    column->addLayout(distributeRow);

    using Operation = void (LayoutElementsWidget::*)();
    const struct
    {
        const char* name;
        QString toolTip;
        Operation operation;
    } buttons[] = {
        {"element_left", tr("Align Left"), &LayoutElementsWidget::onLeftClick},
        {"element_center", tr("Align Horz Center"), &LayoutElementsWidget::onCenterClick},
        {"element_right", tr("Align Right"), &LayoutElementsWidget::onRightClick},
        {"element_top", tr("Align Top"), &LayoutElementsWidget::onTopClick},
        {"element_middle", tr("Align Vert Center"), &LayoutElementsWidget::onMiddleClick},
        {"element_bottom", tr("Align Bottom"), &LayoutElementsWidget::onBottomClick},
        {"element_distributeh", tr("Horz Equal Space"), &LayoutElementsWidget::onDistributeHClick},
        {"element_distributev", tr("Vert Equal Space"), &LayoutElementsWidget::onDistributeVClick},
    };
    auto* group = new QButtonGroup(this);
    QList<Operation> operations;
    for (const auto& button : buttons) {
        // Taken before the append below, so the id is also the index of the button's operation in
        // the list.
        const int id = operations.size();
        auto* push = new QPushButton(this);
        push->setObjectName(QLatin1String(button.name));
        push->setToolTip(button.toolTip);
        push->setFocusPolicy(Qt::NoFocus);
        group->addButton(push, id);
        const bool distributes = id >= kAlignButtons;
        (distributes ? distributeRow : alignRow)->addWidget(push);
        if (distributes)
            push->setEnabled(elements.size() >= kMinimumToDistribute);
        operations.append(button.operation);
    }
    alignRow->addStretch(1);
    distributeRow->addStretch(1);
    connect(group, &QButtonGroup::idClicked, this, [this, operations](int id) {
        if (id >= 0 && id < operations.size())
            (this->*operations.at(id))();
    });
}

// Has to run before the first write, while the layouts still hold the old values, and after any
// sort, so that the layouts given here and in endUndoCommand() come in the same order. Returns
// null when there is no unlocked element or the first one has no page; the edit then still
// happens, but without an undo step.
undo_cmds::ChangeElementsPropertiesCommand* LayoutElementsWidget::beginUndoCommand() const
{
    if (m_elements.isEmpty() || !m_elements.first()->page())
        return nullptr;
    return new undo_cmds::ChangeElementsPropertiesCommand(*m_elements.first()->page(), m_elements,
                                                          layoutsOf(m_elements), ztc::PropertyType::Layout);
}

// Hands the command the layouts as they stand after the edit, then yields it through
// undoCommandYielded.
void LayoutElementsWidget::endUndoCommand(undo_cmds::ChangeElementsPropertiesCommand* command, int kind)
{
    if (!command)
        return;
    command->setChange(layoutsOf(m_elements), kind);
    undo_stack::yield(this, &LayoutElementsWidget::undoCommandYielded, command);
}

// Asks for each element's shift just before writing it, so the answer rests on bounds from before
// that element's own move. The sum is cut towards zero when stored: 10 with a shift of -2.5 gives
// 7.5 and is kept as 7.
template <typename Shift>
void LayoutElementsWidget::moveAll(Axis axis, Shift shift)
{
    const bool horizontal = axis == Axis::Horizontal;
    const int kind = static_cast<int>(horizontal ? element_change::X : element_change::Y);
    auto* command = beginUndoCommand();
    for (Element* element : qAsConst(m_elements)) {
        ztc::PropertyLayout& layout = element->model()->GetLayout();
        int& position = horizontal ? layout.x : layout.y;
        position = static_cast<int>(position + shift(element));
        element->notifyChanged(kind, ztc::PropertyType::Layout, this);
    }
    endUndoCommand(command, kind);
}

namespace {

Span spanOf(const Element* element, bool horizontal)
{
    const QRectF rect = shownRect(element);
    return horizontal ? Span{rect.x(), rect.width()} : Span{rect.y(), rect.height()};
}

} // namespace

// After the sort the first element has the smallest shown start, which becomes the edge. The shift
// is a distance between shown starts but is added to the stored position, so a rotated element
// keeps the offset between the two: with the edge at 40, an element stored at 100 and shown from
// 90 moves by -50 to 50, and is shown from 40.
void LayoutElementsWidget::alignStart(Axis axis)
{
    if (m_elements.size() < kMinimumToAlign)
        return;
    const bool horizontal = axis == Axis::Horizontal;
    std::sort(m_elements.begin(), m_elements.end(), horizontal ? &sortByItemX : &sortByItemY);
    const double edge = spanOf(m_elements.first(), horizontal).start;
    moveAll(axis, [&](const Element* element) { return -(spanOf(element, horizontal).start - edge); });
}

void LayoutElementsWidget::alignEnd(Axis axis)
{
    if (m_elements.size() < kMinimumToAlign)
        return;
    const bool horizontal = axis == Axis::Horizontal;
    int edge = 0;
    for (const Element* element : qAsConst(m_elements)) {
        const Span span = spanOf(element, horizontal);
        edge = std::max(edge, static_cast<int>(span.start + span.extent));
    }
    // With shown ends at 150 and 90 the edge is 150, so the first element stays and the second
    // moves by 60.
    moveAll(axis, [&](const Element* element) {
        const Span span = spanOf(element, horizontal);
        return edge - (span.start + span.extent);
    });
}

void LayoutElementsWidget::alignCentre(Axis axis)
{
    if (m_elements.size() < kMinimumToAlign)
        return;
    const bool horizontal = axis == Axis::Horizontal;
    if (!horizontal) {
        // The vertical centres go by the elements' own rectangles.
        int top = std::numeric_limits<int>::max();
        int bottom = std::numeric_limits<int>::min();
        for (const Element* element : qAsConst(m_elements)) {
            top = std::min(top, element->y());
            bottom = std::max(bottom, element->y() + element->height());
        }
        // Whole-number arithmetic: with top 0, bottom 100 and a height of 40, the element's y
        // becomes 0 + 60 / 2 = 30, wherever it stood before.
        moveAll(axis,
                [&](const Element* element) { return top + (bottom - top - element->height()) / 2 - element->y(); });
        return;
    }
    // Each element moves by the distance from its shown centre to the common one, so a rotated element, whose
    // rectangle is narrower than its outline, is centred too.
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    for (const Element* element : qAsConst(m_elements)) {
        const Span span = spanOf(element, true);
        left = std::min(left, static_cast<int>(span.start));
        right = std::max(right, static_cast<int>(span.start + span.extent));
    }
    const double centre = (left + right) * 0.5;
    // Cutting the shift to whole pixels keeps an element in place when it is less than a pixel
    // off. A shift of -0.5 becomes 0 here; passed on as it is, it would turn an x of 10 into 9.
    moveAll(axis, [&](const Element* element) {
        const Span span = spanOf(element, true);
        return std::trunc(centre - (span.start + span.extent * 0.5));
    });
}

// The first and last elements stay and those between them are moved so that the gaps come out
// even. The order follows the shown bounds, the gaps the elements' own rectangles.
void LayoutElementsWidget::distribute(Axis axis)
{
    // The button is enabled by the size of the whole selection, so with locked elements in it
    // fewer than three may arrive here.
    if (m_elements.size() < kMinimumToDistribute)
        return;
    const bool horizontal = axis == Axis::Horizontal;
    std::sort(m_elements.begin(), m_elements.end(), horizontal ? &sortByItemX : &sortByItemY);
    auto start = [horizontal](const Element* element) { return horizontal ? element->x() : element->y(); };
    auto extent = [horizontal](const Element* element) { return horizontal ? element->width() : element->height(); };
    const Element* first = m_elements.first();
    const Element* last = m_elements.last();
    double inner = 0;
    for (int index = 1; index < m_elements.size() - 1; ++index)
        inner += extent(m_elements.at(index));
    // One gap fewer than there are elements. If the first ends at 10, the last starts at 100 and
    // two inner ones of 20 lie between, each gap is (100 - 10 - 40) / 3, about 16.67. It turns
    // negative when the elements don't fit, and they then overlap evenly.
    double gap = (start(last) - (start(first) + extent(first)) - inner) / (m_elements.size() - 1);
    if (horizontal) {
        // Whole pixels, rounded away from zero.
        const float single = static_cast<float>(gap);
        // The 16.67 becomes 17 here, and since the last element doesn't move, the gap before it
        // takes up the difference: 17, 17 and 16.
        gap = single < 0 ? std::floor(single) : std::ceil(single);
    }

    const int kind = static_cast<int>(horizontal ? element_change::X : element_change::Y);
    auto* command = beginUndoCommand();
    double position = start(first) + extent(first);
    for (int index = 1; index < m_elements.size() - 1; ++index) {
        Element* element = m_elements.at(index);
        ztc::PropertyLayout& layout = element->model()->GetLayout();
        // The running position stays unrounded and just the stored value is rounded, so on the
        // vertical axis, where the gap keeps its fraction, rounding errors don't add up.
        position += gap;
        (horizontal ? layout.x : layout.y) = static_cast<int>(std::round(position));
        position += extent(element);
        element->notifyChanged(kind, ztc::PropertyType::Layout, this);
    }
    endUndoCommand(command, kind);
}

void LayoutElementsWidget::onLeftClick()
{
    alignStart(Axis::Horizontal);
}

void LayoutElementsWidget::onCenterClick()
{
    alignCentre(Axis::Horizontal);
}

void LayoutElementsWidget::onRightClick()
{
    alignEnd(Axis::Horizontal);
}

void LayoutElementsWidget::onTopClick()
{
    alignStart(Axis::Vertical);
}

void LayoutElementsWidget::onMiddleClick()
{
    alignCentre(Axis::Vertical);
}

void LayoutElementsWidget::onBottomClick()
{
    alignEnd(Axis::Vertical);
}

void LayoutElementsWidget::onDistributeHClick()
{
    distribute(Axis::Horizontal);
}

void LayoutElementsWidget::onDistributeVClick()
{
    distribute(Axis::Vertical);
}
