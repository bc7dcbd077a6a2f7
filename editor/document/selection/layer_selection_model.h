#pragma once

#include <QList>
#include <QObject>

class Element;
class Layer;

/// The selected elements of one layer. The selection is the elements' own flags; it only ever holds elements of one
/// level, top-level ones or the members of one group. The layer is its parent.
class LayerSelectionModel : public QObject
{
    Q_OBJECT

public:
    explicit LayerSelectionModel(Layer* layer);

    /// In the order of the element manager, each element followed by its selected state members and its members.
    QList<const Element*> selectedElements() const;
    /// What an edit of the selection reaches: without the locked elements, those with a locked member, and the element
    /// whose state is being edited (state_util::isEditingStateOf).
    QList<const Element*> unlockedSelectedElements() const;
    /// The same lists, writable, for the command or the step that edits them; views read the const ones.
    QList<Element*> selectedElementsToEdit();
    QList<Element*> unlockedSelectedElementsToEdit();

    void selectElement(Element* element, bool exclusive);
    void selectElements(const QList<Element*>& elements, bool exclusive);
    void selectAllElements();
    void unselectElement(Element* element);
    void unselectElements(const QList<Element*>& elements);
    void unselectAllElements();
    /// Extends the selection to `element` over the siblings between them in z order.
    void shiftSelectElement(Element* element);

signals:
    void selectionChanged();

private:
    /// The selection in the order of selectedElements().
    QList<Element*> gather() const;
    void gatherSelectedChildren(Element* element, QList<Element*>& list) const;
    QList<Element*> gatherUnlocked() const;
    /// Selects an element, or its summary control, keeping the selection on one level.
    void applySelectionRule(Element* element);
    /// The same, given any element of the selection or null; answers an element of the selection afterwards.
    Element* applySelectionRule(Element* element, Element* selected);
    /// Clears every flag; true when one was set.
    bool clearFlags();

    Layer* m_layer;
};
