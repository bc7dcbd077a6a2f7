/*
 * Builds a menu entry out of a plain frame with a caption and three buttons at fixed positions. A
 * click on a button leaves the menu as pasteTriggered() with that button's option, and then closes
 * the menu.
 */
#include "editor/widgets/text/menu.h"

#include <QLabel>
#include <QPushButton>
#include <QWidgetAction>

Menu::Menu(QWidget* parent)
    : QMenu(parent)
{}

QWidgetAction* Menu::addPasteFormatTextAction(bool enabled)
{
    // Made without a parent because setDefaultWidget() below hands it to the action, which deletes
    // it. Disabling it disables the buttons inside too.
    auto* container = new QFrame;
    container->setObjectName(QStringLiteral("text_paste_container"));
    container->setAttribute(Qt::WA_DeleteOnClose);
    container->setEnabled(enabled);

    auto* label = new QLabel(tr("paste options:"), container);
    label->setObjectName(QStringLiteral("paste_option"));
    label->move(30, 0);

    struct Choice
    {
        const char* name;
        TextPasteOption option;
        QPoint position;
        QString toolTip;
    };
    const Choice choices[] = {
        {"paste_target", TextPasteOption::PasteTarget, {30, 30}, tr("Paste target format.")},
        {"paste_source", TextPasteOption::PasteSource, {65, 30}, tr("Paste source format.")},
        {"paste_none", TextPasteOption::PasteNone, {100, 30}, tr("Paste unformat.")},
    };
    for (const Choice& choice : choices) {
        auto* button = new QPushButton(container);
        button->setObjectName(QLatin1String(choice.name));
        button->setCursor(Qt::PointingHandCursor);
        button->setToolTip(choice.toolTip);
        button->move(choice.position);
        // Copied out for the lambda, which runs long after the local array is gone.
        const TextPasteOption option = choice.option;
        connect(button, &QPushButton::clicked, this, [this, option] {
            emit pasteTriggered(option);
            close();
        });
    }

    auto* action = new QWidgetAction(this);
    // The buttons do not trigger this action; whoever wants to act on its own trigger connects to
    // the action returned.
    action->setShortcut(QKeySequence::Paste);
    action->setShortcutVisibleInContextMenu(true);
    action->setDefaultWidget(container);
    addAction(action);
    return action;
}
