/*
 * Finds names for a layer's elements and sets them. A nameless element takes the display name of
 * its kind, followed by a number if needed; one that has a name keeps it, shortened and given a
 * dash and a number when it is taken. setElementAutoName() scans the current element list for each
 * name, while nameElement() checks existing names against a set gathered once by takenNames() and
 * extended with every name it gives. Both ways of checking an existing name end in uniqueName().
 */
#include "editor/document/element_manager/element_namer.h"

#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/services/util/text.h"

#include <QObject>

namespace {

QString digitalInputName()
{
    return QObject::tr("digitalInput");
}

} // namespace

// A digital input has the type "inputText", so its type alone would name it like an ordinary
// input.
QString ElementNamer::baseName(const Element& element) const
{
    return element_util::isDigitalInputText(element) ? digitalInputName()
                                                     : element_util::getElementTypeStr(element.type());
}

QString ElementNamer::autoNameOf(const Element& element) const
{
    return autoElementName(baseName(element), element_util::isDigitalInputText(element));
}

void ElementNamer::setElementAutoName(Element& element, bool keepNames)
{
    QString name;
    // The model is passed along so that the element, if already in the list, does not collide with
    // its own name.
    if (!element.name().isEmpty())
        name = genElementName(element.name(), element.model(), keepNames ? kMaxNameLength : kAutoNameLength);
    else
        name = autoNameOf(element);
    element.setName(name, true);
    for (Element* child : element.children())
        setElementAutoName(*child, keepNames);
    // State members are named against the layer's names only when they are first named, and do not join them: a
    // later element may take a member's name. Put back or moved, a member keeps its name as it is, also none.
    if (!keepNames) {
        for (Element* member : element.allStatesElements())
            setElementAutoName(*member);
    }
}

ElementNamer::TakenNames ElementNamer::takenNames() const
{
    TakenNames names;
    for (const Element* element : m_elements) {
        names.taken.insert(element->name());
        for (const Element* child : element->children())
            names.taken.insert(child->name());
        // Counts elements, not distinct names, so it is never smaller than the set. uniqueName()
        // uses it as its number of tries.
        names.count += 1 + element->childCount();
    }
    return names;
}

void ElementNamer::nameElement(Element& element, bool keepNames, TakenNames& names)
{
    const int maxLength = keepNames ? kMaxNameLength : kAutoNameLength;
    if (element.name().isEmpty())
        element.setName(autoNameOf(element), true);
    else
        element.setName(uniqueName(element.name().left(maxLength), names.taken, names.count, maxLength), true);
    // The set and the count must grow together: the set keeps the next element off this name, and
    // the count keeps enough tries for the larger set.
    names.taken.insert(element.name());
    ++names.count;
    for (Element* child : element.children())
        nameElement(*child, keepNames, names);
    // As with one element, state members are named against the layer's names but do not join them.
    if (!keepNames) {
        for (Element* member : element.allStatesElements())
            setElementAutoName(*member);
    }
}

QString ElementNamer::autoElementName(const QString& base, bool digitalInput) const
{
    if (m_elements.isEmpty())
        return base;
    QList<QString> names;
    for (Element* element : m_elements)
        enumNames(names, base, digitalInput, element);
    const QSet<QString> taken(names.begin(), names.end());
    if (!taken.contains(base))
        return base;
    // With "circle" and "circle1" taken, the result is "circle2". The loop ends because the taken
    // names are finite.
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!taken.contains(candidate))
            return candidate;
    }
}

// Gathers names from elements of the same kind only, at any depth of nesting. `digitalInput` is
// needed because the type name of a digital input never equals its base name.
void ElementNamer::enumNames(QList<QString>& names, const QString& base, bool digitalInput, Element* element) const
{
    if (element_util::getElementTypeStr(element->type()) == base
        || (digitalInput && element_util::isDigitalInputText(*element)))
        names.append(element->name());
    for (Element* child : element->children())
        enumNames(names, base, digitalInput, child);
    // Only an element with a default state uses its states.
    if (!element->defaultStateName().isEmpty()) {
        for (Element* member : element->allStatesElements())
            enumNames(names, base, digitalInput, member);
    }
}

QString ElementNamer::genElementName(const QString& name, const ztc::Element* self, int maxLength) const
{
    QString candidate = name.left(maxLength);
    if (m_elements.isEmpty())
        return candidate;

    QSet<QString> taken;
    int tries = 0;
    for (const Element* element : m_elements) {
        // Counted even for the element itself, which only raises the upper limit of tries.
        ++tries;
        if (element->model() == self)
            continue;
        taken.insert(element->name());
        for (const Element* child : element->children()) {
            ++tries;
            if (child->model() != self)
                taken.insert(child->name());
        }
    }
    return uniqueName(candidate, taken, tries, maxLength);
}

QString ElementNamer::uniqueName(QString candidate, const QSet<QString>& taken, int tries, int maxLength)
{
    if (!taken.contains(candidate))
        return candidate;

    // A name that already ends in a number counts on from it: "Title-3" leads to "Title-4", while
    // "Title" leads to "Title-1". The dash may not be the first character, so "-5" becomes "-5-1".
    QString base = candidate;
    qint64 start = 0;
    const int dash = candidate.lastIndexOf(QLatin1Char('-'));
    if (dash >= 1 && util::isDigit(candidate.mid(dash + 1))) {
        base = candidate.left(dash);
        bool fits = false;
        start = candidate.mid(dash + 1).toInt(&fits);
        // A number too large for int starts again from 0. The 64-bit `start` keeps the sum below
        // from overflowing when the number is just within int.
        if (!fits)
            start = 0;
    }
    // The numbers differ, so all candidates differ, and the original name is not tried again. With
    // at least as many tries as taken names, one of them must be free.
    for (int i = 1; i <= tries; ++i) {
        const auto build = [&] { return base + QLatin1Char('-') + QString::number(start + i); };
        candidate = build();
        // Shortens the base, never the number: with a limit of 12, "abcdefghijkl" becomes
        // "abcdefghij-1". The shortened base is kept for the following tries.
        while (candidate.size() > maxLength && !base.isEmpty()) {
            base.chop(1);
            candidate = build();
        }
        if (!taken.contains(candidate))
            return candidate;
    }
    return candidate;
}

void ElementNamer::repairElementName(Element& element) const
{
    element.setName(autoNameOf(element), false);
}
