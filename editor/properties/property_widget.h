#pragma once

#include "editor/document/read_only_list.h"
#include "model/property.h"

#include <QFrame>
#include <QList>

#include <functional>

class Courseware;
class Element;
#include <QUndoCommand>

namespace undo_cmds {
class ChangeElementsPropertiesCommand;
}

/// The single values about which a panel asks whether the selected elements differ. A kind means something only with
/// the comparison of the panel that asks; Opacity is the one that hasDifferentValues() treats a group's members for.
enum class PropertyValueType {
    X = 0,
    Y = 1,
    Width = 2,
    Height = 3,
    Rotation = 4,
    Opacity = 5,
    LineHeight = 6,
    FontSize = 7,
    FontName = 8,
    FontWeight = 9,
    FontColor = 10,
};

/// The base of the element panels of the settings panel's Format tab. A panel shows one kind of property: the record
/// of the first selected element, against which the others are compared, and every edit goes to all selected
/// elements as one undo step, which the panel yields to its host. A panel lives as long as the selection it was built
/// for; it owns none of the elements or records, and reads the courseware through const.
class PropertyWidget : public QFrame
{
    Q_OBJECT

public:
    /// Whether two elements differ in one value.
    using Comparison = std::function<bool(const Element*, const Element*, PropertyValueType)>;

    PropertyWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                   QWidget* parent = nullptr);
    /// Hears nothing more of its controls, which report a lost focus while they go after the panel's own parts.
    ~PropertyWidget() override;

    const Courseware* courseware() const { return m_courseware; }
    const ztc::Property& property() const { return m_property; }
    ztc::PropertyType propertyType() const { return m_property.GetType(); }
    ReadOnlyList<Element> elements() const { return ReadOnlyList<Element>(m_elements); }

    /// Whether any selected element differs from the first in that value. For Opacity a group differs when its own
    /// members differ among themselves.
    bool hasDifferentValues(PropertyValueType type, const Comparison& differ) const;

    /// Shows the record anew after someone else changed it. The host calls it with the panel's signals blocked;
    /// `change` is the change kind, or -1 for everything.
    virtual void onValueChanged(int change);

signals:
    /// The command already holds the states before and after; the receiver pushes it and owns it from then on.
    void undoCommandYielded(QUndoCommand* command);
    void addToLibraryRequested(const ztc::Property& property);
    void editingFinished();

protected:
    /// The elements, writable, for the steps that edit them.
    const QList<Element*>& elementsToEdit() { return m_elements; }
    /// Opens the undo step of an edit, before its first change; null without elements.
    undo_cmds::ChangeElementsPropertiesCommand* beginUndoCommand() const;
    /// Completes the step after its last change and yields it; a null command does nothing.
    void endUndoCommand(undo_cmds::ChangeElementsPropertiesCommand* command, int change);
    /// Each element's record of the panel's kind, in selection order (null where an element has none).
    QList<ztc::Property*> elementProperties() const;
    /// Reports a change of the panel's kind on `element`, with the panel as the sender.
    void notify(Element* element, int change);

private:
    const Courseware* m_courseware;
    ztc::Property& m_property;
    QList<Element*> m_elements;
};
