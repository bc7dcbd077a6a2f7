#pragma once

#include "editor/document/id.h"

#include <QFont>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QSet>
#include <QSize>
#include <QString>

#include <Qt>

#include <algorithm>
#include <memory>

class Element;
class Layer;
class Page;
class QTextCharFormat;
class QTextDocument;

namespace ztc {
class Courseware;
class Element;
class ElementText;
class StateList;
} // namespace ztc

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
/// Whether the picture element shows a GIF, which can be neither flipped nor clipped.
bool containsGif(const Element& element);
bool containsGif(const QList<Element*>& elements);
bool canFlipElement(const Element& element);
bool canFlipElements(const QList<Element*>& elements);
bool canClipElement(const Element& element);
/// An audio player's size: the bar with its progress, or the icon alone in compact mode.
QSize audioPlayerSize(bool compact);
/// Whether the stored picture of that resource can be shown again: at most `maxSize` bytes, or any size for -1.
bool isResourceValid(const Element& element, const QString& resId, qint64 maxSize);
/// The dynamic panel of a story page that shows the panel page.
const Element* getDynamicPanelElementByStatePage(const Page* statePage);
inline Element* getDynamicPanelElementByStatePage(Page* statePage)
{
    return const_cast<Element*>(getDynamicPanelElementByStatePage(static_cast<const Page*>(statePage)));
}
bool isDigitalInputText(const Element& element);
bool isDropTargetElement(const Element& element);
bool isDragObjectElement(const Element& element);
bool isOperButtonElement(const Element& element);
/// Whether the element has a move effect.
bool isSetMoveEffect(const Element& element);
/// The plain text of a text element; empty for other kinds.
QString textElementPlainText(const Element& element);
/// The group's name and the element's, joined by "-", for a member of a group.
QString getGroupChildElementName(const Element& element);
/// The model page's id and the element's; empty off a page.
QString generateElementUuid(const Element& element);

// Look-ups, which also search group members and the members of states

const Element* elementInLayerById(const Layer* layer, Id id);
Element* elementInLayerById(Layer* layer, Id id);
Element* elementInPageById(Page* page, Id id);

QJsonArray toJsonArray(const QList<CellPosition>& cells);
QList<CellPosition> toCellList(const QJsonArray& array);

// Construction

/// The wrapper of the model element's kind, which the caller owns; with a parent, it is made a child of it.
Element* createNewElement(Layer* layer, ztc::Element* model, Element* parent);
/// Sets the transform flags of a wrapper from its type.
void setElementTranslation(Element* element);
/// A picture element of the file, which joins the courseware's resources, named after it and sized to it: fitted to
/// the page on a story page. Not on any layer; null when no picture element can be made.
std::unique_ptr<ztc::Element> createImageElement(Page* page, const QString& filePath, Id id);

// The text of text elements

/// Writes the character format and the alignment into the model's font settings.
void setTextFormat(ztc::ElementText& text, const QTextCharFormat& format, Qt::Alignment alignment);
/// The font that the model's font settings name, the element's own as the text panel shows it, on top of `font`.
/// Letters whose HTML names no font of theirs are drawn and measured in ztcb::text_util::unnamedLettersFont() instead.
QFont elementFont(const ztc::ElementText& text, QFont font = QFont());
/// Makes elementFont() the document's default font.
void setDefaultFont(QTextDocument* document, const ztc::ElementText& text);
/// Writes the player's form of the text's HTML, in which the placeholder reads "{empty}".
void updateTextPlayerContent(ztc::ElementText& text);
/// The texts among `elements` whose box follows its text in width and height, which a resize by width changes.
QList<Element*> textsFollowingInBothWays(const QList<Element*>& elements);
/// The rule of a resize by width: those texts follow their text in height only from then on, so that the width stays
/// as resized. Each is told with change kind TextAdjust and `sender`. undo_cmds::keepResizedWidth() records it.
void keepResizedWidth(const QList<Element*>& texts, void* sender);

// Stacking. Only zMoveUp() changes z values, and only sortByZValue() reorders its list.

// Of these three, each takes a list of elements held writable or through const.
template <class Pointer>
void sortByZValue(QList<Pointer>& elements)
{
    std::sort(elements.begin(), elements.end(), [](Pointer a, Pointer b) { return a->zValue() < b->zValue(); });
}
/// 0 for an empty list.
template <class Pointer>
int maxZValue(const QList<Pointer>& elements)
{
    const auto lower = [](Pointer a, Pointer b) { return a->zValue() < b->zValue(); };
    return elements.isEmpty() ? 0 : (*std::max_element(elements.begin(), elements.end(), lower))->zValue();
}
template <class Pointer>
int minZValue(const QList<Pointer>& elements)
{
    const auto lower = [](Pointer a, Pointer b) { return a->zValue() < b->zValue(); };
    return elements.isEmpty() ? 0 : (*std::min_element(elements.begin(), elements.end(), lower))->zValue();
}
/// False for an empty list; else whether all have the same group, or none.
bool inSameGroup(const QList<const Element*>& elements);
/// Places `element` directly above `target`, which is among `siblings`, raising those above `target`.
void zMoveUp(const QList<Element*>& siblings, Element* element, Element* target);

// XML, and the new ids of pasted elements. A map look-up that finds nothing, or 0, leaves an id as it is. The
// collecting functions go one level deep; the mapping functions reach every level of members.

QString toXML(const Element& element, bool cut);
/// A new model element of `type` with a fresh id, filled from `xml` when it is not empty; the caller owns it.
ztc::Element* createElementValueFromXML(Layer& layer, const QString& type, const QString& xml);
/// Fills the element from a stored element file; a file that cannot be read changes nothing.
void deserializeElementFromXml(const QString& filePath, ztc::Courseware& courseware, ztc::Element& element);

/// The element, its members, and the members of the states of both.
void getNewElementIds(QHash<int, int>& map, ztc::Element* element);
void getNewStateIds(QHash<int, int>& map, ztc::Element* element);
void getStatesElementsNewIds(QHash<int, int>& map, ztc::StateList& states);
/// Also gives the effects of the element and its members new group ids at once.
void getNewEffectIds(QHash<int, int>& map, ztc::Element* element);

void mapNewElementId(ztc::Element& element, const QHash<int, int>& map);
void mapNewStateId(ztc::Element& element, const QHash<int, int>& map);
void mapNewStatesElementsIds(ztc::StateList& states, const QHash<int, int>& map);
void mapNewLayerId(ztc::Element& element, const QHash<int, int>& map);
void mapNewEffectId(ztc::Element& element, const QHash<int, int>& map);
void mapNewVariableId(ztc::Element& element, const QHash<int, int>& ids, const QHash<QString, QString>& names);
void renewTriggerIds(ztc::Element& element);
/// The variables that the triggers of the element and its members use, and those of its panel pages.
void relatedVariables(const Element& element, QSet<int>& ids);

} // namespace element_util
