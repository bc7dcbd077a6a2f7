/*
 * Turns the names of known element states into display text and tells whether an element owns the
 * state being edited on its page. The two functions are independent and keep no data between
 * calls.
 */
#include "editor/document/states/state_util.h"

#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"
#include "editor/document/states/state.h"

#include <QCoreApplication>

#include <array>

namespace state_util {

namespace {

constexpr std::array kKnownStates{
    QT_TRANSLATE_NOOP("States", "normal"),     QT_TRANSLATE_NOOP("States", "hover"),
    QT_TRANSLATE_NOOP("States", "pressed"),    QT_TRANSLATE_NOOP("States", "disabled"),
    QT_TRANSLATE_NOOP("States", "drop"),       QT_TRANSLATE_NOOP("States", "correct"),
    QT_TRANSLATE_NOOP("States", "error"),      QT_TRANSLATE_NOOP("States", "dragOver"),
    QT_TRANSLATE_NOOP("States", "acceptDrop"),
};

} // namespace

QString displayNameByStateName(const QString& name)
{
    // "hover" matches its row and yields the translation in the context "States", or "hover"
    // itself when no translation is installed; "Hover" matches none.
    for (const char* known : kKnownStates) {
        if (name == QLatin1String(known))
            return QCoreApplication::translate("States", known);
    }
    return name;
}

bool isEditingStateOf(const Element* element)
{
    // A null element or one without a page ends up as false.
    const Page* page = element ? element->page() : nullptr;
    const State* edited = page ? page->currentEditState() : nullptr;
    return edited && edited->parentElement() == element;
}

} // namespace state_util
