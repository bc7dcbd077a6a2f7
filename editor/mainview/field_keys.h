#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

/// Gives a focused field the keys that it uses itself. Window-wide shortcuts such as Page Up and Page Down, which turn
/// the page, would otherwise take the keys with which a number box steps, and keys that a field passes on would reach
/// the canvas and the timeline. Installed on the application by the main view.
class FieldKeys : public QObject
{
public:
    using QObject::QObject;

    /// Whether the widget takes typed text or numbers: an editable line, text, number box or combo box.
    static bool isField(const QWidget* widget);
    /// Whether a focused field uses the key itself, before any shortcut.
    static bool fieldUses(const QWidget& field, const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
