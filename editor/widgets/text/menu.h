#pragma once

#include "editor/services/text_paste_option.h"

#include <QMenu>

class QWidgetAction;

/// The editor's context menu, which can carry a row of buttons that choose how clipboard text is pasted.
class Menu : public QMenu
{
    Q_OBJECT

public:
    explicit Menu(QWidget* parent = nullptr);

    /// Adds the paste-option row, with the Paste shortcut, and answers its action; the menu owns it.
    QWidgetAction* addPasteFormatTextAction(bool enabled);

signals:
    void pasteTriggered(TextPasteOption option);
};
