#pragma once

#include <QList>
#include <QSet>
#include <QString>

class Element;

namespace ztc {
class Element;
}

/// The names of one layer's elements: an element's name is free among the top-level elements and their direct
/// children, and a new element without one gets its kind's name with the first free number. It reads the list of
/// top-level elements that its ElementManager owns and keeps; it announces nothing itself.
class ElementNamer
{
public:
    /// Names are cut to this length, unless a command puts an element back under its whole name.
    static constexpr int kAutoNameLength = 12;
    static constexpr int kMaxNameLength = 50;

    explicit ElementNamer(const QList<Element*>& elements)
        : m_elements(elements)
    {}

    /// An element with a name keeps it, cut to its length and numbered when taken; one without is named after its
    /// kind. Its members follow, and with `keepNames` unset, the members of its states.
    void setElementAutoName(Element& element, bool keepNames = false);
    QString autoElementName(const QString& base, bool digitalInput) const;
    QString genElementName(const QString& name, const ztc::Element* self, int maxLength) const;
    void enumNames(QList<QString>& names, const QString& base, bool digitalInput, Element* element) const;
    /// Names the element after its kind without announcing it.
    void repairElementName(Element& element) const;

    /// The names of the top-level elements and their members, and how many there are.
    struct TakenNames
    {
        QSet<QString> taken;
        int count = 0;
    };
    TakenNames takenNames() const;
    /// setElementAutoName() against gathered names, which then include the element's and its members'.
    void nameElement(Element& element, bool keepNames, TakenNames& names);

private:
    /// `candidate`, or the first free one of its numbered forms within `maxLength`, trying at most `tries`.
    static QString uniqueName(QString candidate, const QSet<QString>& taken, int tries, int maxLength);
    QString baseName(const Element& element) const;
    QString autoNameOf(const Element& element) const;

    const QList<Element*>& m_elements;
};
