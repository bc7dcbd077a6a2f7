#pragma once

#include "editor/document/id.h"

#include <QJsonArray>
#include <QList>
#include <QString>

class Element;
class Layer;
class Page;

namespace ztc {
class Element;
}

/// A cell of a table element.
struct CellPosition
{
    int row = 0;
    int column = 0;

    bool operator==(const CellPosition& other) const { return row == other.row && column == other.column; }
};

/// What the document objects, the canvas and the commands ask about one element or a list of them. Type names are the
/// model's, plus the insert types "digitalInput", "textChoiceExercise", "audioChoiceExercise" and
/// "imageChoiceExercise", which exist only until the element is made.
namespace element_util {

// The per-type tables. A type that they do not know is resizable, nothing else, and has no display name.

/// The kind's translated display name, fixed at the first call.
QString getElementTypeStr(const QString& type);
bool isElementResizable(const QString& type);
bool isElementRotatable(const QString& type);
bool isElementSameRatio(const QString& type);
bool isElementKeepAlpha(const QString& type);
bool isShapeType(const QString& type);
bool isLineType(const QString& type);
bool isSupportStates(const QString& type);
/// The model type that an insert type makes.
QString mapToTYVElementType(const QString& type);

/// The text that a new text element shows.
QString textPlaceholder();
bool isDigitalInputText(const Element& element);
bool isDropTargetElement(const Element& element);
bool isDragObjectElement(const Element& element);
bool isOperButtonElement(const Element& element);
/// Whether the element has a move effect.
bool isSetMoveEffect(const Element& element);
/// The group's name and the element's, joined by "-", for a member of a group.
QString getGroupChildElementName(const Element& element);
/// The model page's id and the element's; empty off a page.
QString generateElementUuid(const Element& element);

// Look-ups, which also search group members and the members of states

Element* elementInLayerById(Layer* layer, Id id);
Element* elementInPageById(Page* page, Id id);

QJsonArray toJsonArray(const QList<CellPosition>& cells);
QList<CellPosition> toCellList(const QJsonArray& array);

// Construction

/// The wrapper of the model element's kind, which the caller owns; with a parent, it is made a child of it.
Element* createNewElement(Layer* layer, ztc::Element* model, Element* parent);
/// Sets the transform flags of a wrapper from its type.
void setElementTranslation(Element* element);

// Stacking. Only zMoveUp() changes z values, and only sortByZValue() reorders its list.

void sortByZValue(QList<Element*>& elements);
/// False for an empty list; else whether all have the same group, or none.
bool inSameGroup(const QList<Element*>& elements);
/// 0 for an empty list.
int maxZValue(const QList<Element*>& elements);
int minZValue(const QList<Element*>& elements);
/// Places `element` directly above `target`, which is among `siblings`, raising those above `target`.
void zMoveUp(const QList<Element*>& siblings, Element* element, Element* target);

} // namespace element_util
