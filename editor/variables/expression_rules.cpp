/*
 * Helpers shared by the editors of expressions: they list a layer's elements, check and tidy typed
 * numbers, report syntax errors in a bubble, mark an element on the canvas and empty a combo's
 * selection. They keep no state of their own and work on the widgets and page that the caller
 * passes in.
 */
#include "editor/variables/expression_rules.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/script/script_interpreter.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/widgets/combo/combo_selection_item.h"
#include "editor/widgets/views/tooltip_widget.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRegExpValidator>

namespace expression_rules {

QList<WalkedElement> walkElements(const Layer& layer)
{
    // For a group G with members A and B, followed by C, the result is G, A, B, C, with A and B
    // marked as members. Members of a nested group are not visited. The pointers are borrowed from
    // the layer.
    QList<WalkedElement> walked;
    const ElementManager* elements = layer.elementManager();
    if (!elements)
        return walked;
    for (const Element* element : elements->elements()) {
        walked.append({element, false});
        for (const Element* child : element->children())
            walked.append({child, true});
    }
    return walked;
}

QString markedName(const WalkedElement& walked)
{
    return walked.member ? QStringLiteral("- %1").arg(walked.element->name()) : walked.element->name();
}

QValidator* newNumberValidator(QObject* parent)
{
    // Unfinished input such as "-" or "7." counts as intermediate and can be typed on; "007" is
    // refused at its second digit. The largest number accepted is 99999.99.
    return new QRegExpValidator(QRegExp(QString::fromLatin1(kNumberPattern), Qt::CaseSensitive), parent);
}

QString completedNumber(const QString& typed)
{
    QString number = typed.trimmed();
    // The point goes before the check for a lone minus, so that "-." also ends as nothing.
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    if (number == QLatin1String("-"))
        number.clear();
    return number;
}

bool warnOfSyntax(const Page& page, QLineEdit& edit, QWidget* bubbleParent, const QString& bubbleName)
{
    const QString text = edit.text().trimmed();
    if (text.isEmpty() || ScriptInterpreter::checkSyntax(page, text))
        return false;
    // One end of editing is reported twice (the edit's own report, then its focus loss, also to the bubble), and
    // each bubble, a pop-up, would take one click of the author's.
    for (const TooltipWidget* shown :
         bubbleParent->findChildren<TooltipWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (shown->isVisible())
            return true;
    }
    auto* bubble = new TooltipWidget(QCoreApplication::translate("ExpressionListItem", "Syntax Error"),
                                     TooltipWidget::SyntaxError, bubbleParent);
    if (!bubbleName.isEmpty())
        bubble->setObjectName(bubbleName);
    // The bubble frees itself when it closes, so no pointer to it is kept.
    bubble->setAttribute(Qt::WA_DeleteOnClose);
    const QRect field = edit.contentsRect();
    // Global coordinates, since a pop-up is placed on the screen and not in its parent. With the
    // field's centre at 200 and a bubble 80 wide, its left edge lands at 160.
    const QPoint below = edit.mapToGlobal(QPoint(field.center().x(), field.bottom()));
    bubble->move(below.x() - bubble->width() / 2, below.y());
    bubble->show();
    bubble->raise();
    return true;
}

void highlightElement(const Page* page, int id)
{
    // An id of 0 clears the mark, as the hover helper does on leaving a row.
    if (page)
        page->selectionModel()->highlightElement(id);
}

void showNoItem(ComboSelection& combo)
{
    struct Item
    {
        QString text;
        QVariant data;
        bool enabled;
    };
    QList<Item> items;
    for (int index = 0; index < combo.count(); ++index) {
        const QWidget* row = combo.itemAt(index);
        // The row's own disabled flag is read, because isEnabled() would also be false for each
        // row of a disabled combo and the rebuilt items would then stay disabled. The items are
        // copied before clear() removes them; text, data and this flag are what carries over.
        items.append({combo.itemText(index), combo.itemData(index), row && !row->testAttribute(Qt::WA_ForceDisabled)});
    }
    combo.clear();
    for (const Item& item : qAsConst(items))
        combo.addItem(item.text, item.data, item.enabled);
}

} // namespace expression_rules
