/*
 * Holds what the panels share for editing a selection and for telling whether its values differ.
 * An edit runs through beginUndoCommand(), the changes to the records with notify() for each
 * element, then endUndoCommand(), which sends the finished command out through undoCommandYielded.
 * The first selected element is the reference for comparisons and supplies the command's page.
 */
#include "editor/properties/property_widget.h"

#include "editor/document/elements/element.h"
#include "editor/undo/elements/change_elements_properties_command.h"
#include "editor/undo/undo_stack.h"

namespace {

constexpr const char* kGroupType = "group";

/// Whether a group's members differ among themselves.
bool childrenDiffer(const Element& group, PropertyValueType type, const PropertyWidget::Comparison& differ)
{
    // With no member or just one the loop does not run, so such a group never differs and first()
    // is not called on an empty list.
    const auto children = group.children();
    for (int index = 1; index < children.size(); ++index) {
        if (differ(children.first(), children.at(index), type))
            return true;
    }
    return false;
}

} // namespace

PropertyWidget::PropertyWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                               QWidget* parent)
    : QFrame(parent)
    , m_courseware(courseware)
    , m_property(property)
    , m_elements(elements)
{}

PropertyWidget::~PropertyWidget()
{
    // QWidget deletes the child controls after this body has run, when a signal from one would
    // reach a panel already partly destroyed. The search is recursive, so nested controls are cut
    // off too.
    for (QObject* control : findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
}

bool PropertyWidget::hasDifferentValues(PropertyValueType type, const Comparison& differ) const
{
    if (m_elements.isEmpty())
        return false;
    const bool groupRule = type == PropertyValueType::Opacity;
    const Element* reference = m_elements.first();
    if (groupRule && reference->isType(kGroupType) && childrenDiffer(*reference, type, differ))
        return true;
    for (int index = 1; index < m_elements.size(); ++index) {
        const Element* element = m_elements.at(index);
        // A group is not compared with the reference: if the first element has opacity 50 and both
        // members of a group have 80, the group adds no difference.
        if (groupRule && element->isType(kGroupType)) {
            if (childrenDiffer(*element, type, differ))
                return true;
        } else if (differ(reference, element, type)) {
            return true;
        }
    }
    return false;
}

void PropertyWidget::onValueChanged(int) {}

undo_cmds::ChangeElementsPropertiesCommand* PropertyWidget::beginUndoCommand() const
{
    // A first element without a page also gives null, which callers may pass on unchecked to
    // endUndoCommand().
    if (m_elements.isEmpty() || !m_elements.first()->page())
        return nullptr;
    return new undo_cmds::ChangeElementsPropertiesCommand(*m_elements.first()->page(), m_elements, elementProperties(),
                                                          propertyType());
}

void PropertyWidget::endUndoCommand(undo_cmds::ChangeElementsPropertiesCommand* command, int change)
{
    if (!command)
        return;
    command->setChange(elementProperties(), change);
    undo_stack::yield(this, &PropertyWidget::undoCommandYielded, command);
}

QList<ztc::Property*> PropertyWidget::elementProperties() const
{
    QList<ztc::Property*> properties;
    properties.reserve(m_elements.size());
    // Nulls stay in the list, so entry i always belongs to element i.
    for (const Element* element : m_elements)
        properties.append(element->model()->GetPropertyByType(propertyType()));
    return properties;
}

void PropertyWidget::notify(Element* element, int change)
{
    element->notifyChanged(change, propertyType(), this);
}
