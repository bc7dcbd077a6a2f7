#pragma once

#include <QList>
#include <QString>

class ComboSelection;
class Element;
class Layer;
class Page;
class QLineEdit;
class QObject;
class QValidator;
class QWidget;

/// The rules that the expression rows and the assignment action editor share: which elements a layer offers, what a
/// number field accepts, how a typed expression is judged, and how an element under the pointer is shown.
namespace expression_rules {

/// An optional minus, 0 or up to five digits without a leading zero, and at most two decimals; or nothing.
inline constexpr char kNumberPattern[] = R"(^(-?[0]|-?[1-9][0-9]{0,4})(?:\.\d{1,2})?$|(^\t?$))";

/// One element of a layer as the lists offer it.
struct WalkedElement
{
    const Element* element;
    /// Directly inside a group that the walk visited before.
    bool member;
};

/// The layer's elements in the order of its list, each followed directly by its members one level down.
QList<WalkedElement> walkElements(const Layer& layer);
/// The text of a walked element in the lists that mark members: "- " before a member's name.
QString markedName(const WalkedElement& walked);

/// A validator of kNumberPattern, a child of `parent`.
QValidator* newNumberValidator(QObject* parent);
/// What a number field holds once the author stops typing: a trailing point and a lone minus, which the validator
/// lets through on the way to a number but the player cannot read, are dropped ("7." is 7, "-" is nothing).
QString completedNumber(const QString& typed);

/// Judges the edit's trimmed text as an expression of the page's courseware; a text that fails shows the bubble
/// "Syntax Error" under the edit, a child of `bubbleParent`. The text is never refused. Answers whether a bubble
/// shows, its own or one that the same end of editing showed already.
bool warnOfSyntax(const Page& page, QLineEdit& edit, QWidget* bubbleParent, const QString& bubbleName = QString());

/// While `active()` answers true, the element named by the data of the row under the pointer is marked on the page's
/// canvas, and the mark is cleared when the pointer leaves the row. The connections live as long as `context`.
template <class Active>
void highlightHoveredElements(ComboSelection* combo, const Page* page, QObject* context, Active active);
void highlightElement(const Page* page, int id);

/// Leaves the combo with its items but no current one and an empty label, without a signal: how a stored operand
/// that its list cannot show appears.
void showNoItem(ComboSelection& combo);

} // namespace expression_rules

#include "editor/widgets/combo/combo_selection.h"

template <class Active>
void expression_rules::highlightHoveredElements(ComboSelection* combo, const Page* page, QObject* context,
                                                Active active)
{
    QObject::connect(combo, &ComboSelection::enter, context, [combo, page, active](int index) {
        if (active())
            highlightElement(page, combo->itemData(index).toInt());
    });
    QObject::connect(combo, &ComboSelection::leave, context, [page, active](int) {
        if (active())
            highlightElement(page, 0);
    });
}
