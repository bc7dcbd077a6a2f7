#pragma once

#include "editor/document/element_manager/element_namer.h"
#include "editor/document/id.h"
#include "editor/document/read_only_list.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class Element;
class Layer;
class State;

namespace ztc {
class Element;
class ElementList;
class ElementText;
} // namespace ztc

namespace Constants {
/// Tells an operation that adds an element to choose its place itself.
inline const QPoint kInvalidElementPos{-10000, -10000};
} // namespace Constants

/// The owner of one layer's element wrappers: it adds and removes elements, names and places new ones, builds and
/// dissolves groups, stacks them, and announces every change. The layer is its parent.
///
/// It owns the top-level wrappers, and each group its members'; the model elements belong to the layer's list or to
/// their group. Look-ups reach top-level elements and their direct children.
class ElementManager : public QObject
{
    Q_OBJECT
    // Its signals are its own to emit, and its elements'.
    friend class Element;
    friend class StateManager;

public:
    /// Names are cut to this length, unless a command puts an element back under its whole name.
    static constexpr int kAutoNameLength = ElementNamer::kAutoNameLength;
    static constexpr int kMaxNameLength = ElementNamer::kMaxNameLength;

    /// Wraps the elements of `list` and names those without a name, without announcing anything.
    ElementManager(Layer* layer, ztc::ElementList& list);
    ~ElementManager() override;

    Layer* layer() { return m_layer; }
    const Layer* layer() const { return m_layer; }
    /// The top-level elements.
    const QList<Element*>& elements() { return m_elements; }
    ReadOnlyList<Element> elements() const { return ReadOnlyList<Element>(m_elements); }
    /// Each top-level element followed by its direct children.
    QList<const Element*> allElements() const;
    QList<Element*> allElements() { return writableParts(std::as_const(*this).allElements()); }
    const Element* elementByName(const QString& name) const;
    Element* elementByName(const QString& name)
    {
        return const_cast<Element*>(std::as_const(*this).elementByName(name));
    }
    const Element* elementById(Id id, bool withChildren = true) const;
    Element* elementById(Id id, bool withChildren = true)
    {
        return const_cast<Element*>(std::as_const(*this).elementById(id, withChildren));
    }
    QList<const Element*> elementsByIds(const QList<Id>& ids, bool withChildren = true) const;
    QList<Element*> elementsByIds(const QList<Id>& ids, bool withChildren = true)
    {
        return writableParts(std::as_const(*this).elementsByIds(ids, withChildren));
    }
    const Element* elementByEffectId(Id effectId) const;
    Element* elementByEffectId(Id effectId)
    {
        return const_cast<Element*>(std::as_const(*this).elementByEffectId(effectId));
    }
    const Element* elementByStateId(Id stateId) const;
    Element* elementByStateId(Id stateId)
    {
        return const_cast<Element*>(std::as_const(*this).elementByStateId(stateId));
    }

    // Adding and removing

    /// Makes a new element of an editor type with its defaults. An element with a non-zero `id` that exists already
    /// is answered instead; null for a type that no factory makes.
    Element* addElement(const QString& type, Id id, const QPoint& pos = Constants::kInvalidElementPos);
    /// Takes a model element to the top level, or into `group`, names it and announces it. With `keepNames` the
    /// element and its members keep their whole names where these are free, and state members keep their names as
    /// they are, also none. Null when the layer holds its id.
    Element* addElement(std::unique_ptr<ztc::Element> model, Element* group, bool keepNames = false);
    /// The same for many, named against the layer's names gathered once, so that a large paste is not quadratic.
    /// Answers the elements made, in order.
    QList<Element*> addElements(std::vector<std::unique_ptr<ztc::Element>> models, Element* group,
                                bool keepNames = false);
    // Elements made from outside content, added on top. An empty name gets the kind's automatic name; `pos` may be
    // Constants::kInvalidElementPos. Each file is stored in the courseware's resources under its MD5, and a file
    // that cannot be stored leaves the element without a resource.

    /// Sized to fit the page; null when no picture element can be made.
    Element* addImageElement(const QString& name, const QString& file, const QPoint& pos, Id id);
    Element* addAudioElement(const QString& name, const QString& file, const QPoint& pos, Id id);
    /// Sized to the video, fitted to the page's width and height when it is wider. A file that does not open gives
    /// an element of size 0 x 0.
    Element* addVideoElement(const QString& name, const QString& file, const QPoint& pos, Id id);
    /// A pasted text, as tall as its laid-out HTML.
    Element* addTextElement(const QString& html, Id id);
    // New texts are as tall as their lines are drawn, in the element's font and at its line height, whatever HTML
    // they are made of.

    /// One text element per fragment of the text `from`, stacked inside `rect`, for the caller to add. Each has the
    /// style of `from`, with the font that its fragment names.
    std::vector<std::unique_ptr<ztc::ElementText>>
    addTextElements(const ztc::ElementText& from, const QList<QString>& htmls, bool textArea, const QRect& rect);
    /// One text element of the HTML of all `texts` (at least one), in their order, for the caller to add: in the
    /// style of the first, each text's letters in the font that it shows them in. Null when none can be made.
    std::unique_ptr<ztc::ElementText> addTextElement(const std::vector<const ztc::ElementText*>& texts, bool textArea,
                                                     const QRect& rect);
    /// 4 x 5 cells; `type` 2 shades the first row, 3 the first column, 4 both.
    Element* addTableElement(int type, const QPoint& pos, Id id);

    /// The next place of the model element's type; see Constants::kInvalidElementPos.
    void setElementInitPos(ztc::Element& model, const QPoint& pos);
    /// Removes the element with its members, and deletes it and its model. A member of a state leaves its state.
    void removeElement(Element* element);
    void removeElement(Id id);
    void setModified(bool modified);

    // Names

    void setElementAutoName(Element& element, bool keepNames = false);
    /// The first of base, base1, base2 ... that no element of the same kind has.
    QString autoElementName(const QString& base, bool digitalInput) const;
    /// `name`, cut to `maxLength`, with a number after "-" when another element has it.
    QString genElementName(const QString& name, const ztc::Element* self, int maxLength = kAutoNameLength) const;
    void enumNames(QList<QString>& names, const QString& base, bool digitalInput, Element* element) const;
    void repairElementName(Element& element);
    void repairElementsNames();

    // Groups. Neither the group's rectangle nor its members' local places are fitted here.

    /// Null when an entry is null or in a group, or when `id` is taken.
    Element* buildGroup(const QList<Element*>& elements, Id id, bool sceneLocation);
    void moveToGroup(Element* element, Element* group, bool sceneLocation);
    void takeFromGroup(Element* group, Element* element);
    void cancelGroup(Element* group, bool remove);

    // Stacking among siblings: the members of one group, or the top-level elements

    /// By element id: with a state, its members; with a group, its members; else all elements and their members.
    QMap<Id, int> elementsZValues(Id groupId, Id stateId) const;
    void setElementsZValues(const QMap<Id, int>& values, Id groupId, Id stateId);
    /// Orders the wrappers of the state by their z values.
    void resetStateZValue(Id stateId);
    bool zCanMoveUp(const Element* element) const;
    bool zCanMoveDown(const Element* element) const;
    bool zCanMoveToTop(const Element* element) const;
    bool zCanMoveToBottom(const Element* element) const;
    // A list passes when all entries are siblings and each passes.
    bool zCanMoveUp(const QList<const Element*>& elements) const;
    bool zCanMoveDown(const QList<const Element*>& elements) const;
    bool zCanMoveToTop(const QList<const Element*>& elements) const;
    bool zCanMoveToBottom(const QList<const Element*>& elements) const;
    void zMoveUp(const QList<Element*>& elements);
    void zMoveDown(const QList<Element*>& elements);
    void zMoveToTop(const QList<Element*>& elements);
    void zMoveToBottom(const QList<Element*>& elements);
    /// Places `element` directly above its sibling `other`, or at the bottom without one.
    void zMoveUpTo(Element* element, Element* other);
    /// The same, moving the element into or out of a group first when the two are not siblings.
    void moveTo(Element* element, Element* other);

signals:
    void elementAdded(Element* element, QPrivateSignal);
    void elementChanged(Element* element, int change, int property_type, const QVariant& user_data, void* trigger,
                        QPrivateSignal);
    void elementAboutToBeRemoved(Element* element, QPrivateSignal);
    void elementsZValuesChanged(Element* group, QPrivateSignal);
    void elementTakeToGroup(Element* element, Element* group, bool scene_location, QPrivateSignal);
    void elementTakeFromGroup(Element* element, Element* group, QPrivateSignal);
    /// For listeners; the manager never emits it.
    void updateGroupRect(Element* group, QPrivateSignal);

private:
    /// Puts the model where addElement() does, without naming or announcing it.
    Element* insertModel(std::unique_ptr<ztc::Element> model, Element* group);

    QList<const Element*> siblings(const Element* element) const;
    QList<Element*> siblings(const Element* element) { return writableParts(std::as_const(*this).siblings(element)); }
    const Element* siblingAbove(const Element* element) const;
    Element* siblingAbove(const Element* element)
    {
        return const_cast<Element*>(std::as_const(*this).siblingAbove(element));
    }
    const Element* siblingBelow(const Element* element) const;
    Element* siblingBelow(const Element* element)
    {
        return const_cast<Element*>(std::as_const(*this).siblingBelow(element));
    }
    template <class Test>
    bool allPass(const QList<const Element*>& elements, Test test) const;
    void applyZValues(const QMap<Id, int>& values, const QList<Element*>& elements);
    /// The state whose member the element is, or null.
    const State* owningState(const Element& element) const;
    State* owningState(const Element& element) { return const_cast<State*>(std::as_const(*this).owningState(element)); }
    std::unique_ptr<ztc::Element> createModel(const char* type, Id id) const;
    std::unique_ptr<ztc::ElementText> createText(Id id) const;
    /// Names, stacks and sizes an audio or video element, and places it at `pos`, or at the next place of its type
    /// when there is one, or in the page's centre. The next place stays.
    void setUpMediaElement(ztc::Element& model, const QString& name, const QSize& size, const QPoint& pos) const;

    Layer* m_layer;
    ztc::ElementList& m_list;
    QList<Element*> m_elements;
    // By model type, where the next element placed without a position goes.
    QHash<QString, QPoint> m_nextPositions;
    ElementNamer m_namer;
};
