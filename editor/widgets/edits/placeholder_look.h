#pragma once

#include <QObject>

/// Draws the placeholder of every text field, text box and list box at half the strength of the widget's own text.
/// Qt 5's style sheets give a widget that a rule colours a placeholder of that very colour, so that a hint such as
/// "Search files" read like text that was typed. Installed on the application, it mends each widget's placeholder
/// whenever the style sheet sets the widget's palette, which follows the widget's own text as its rules change. The
/// fields that a page's scene holds, as an input box on the canvas, show their hints in the player's faint grey.
class PlaceholderLook : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_mending = false;
};
