#pragma once

#include <QStyle>
#include <QVariant>
#include <QWidget>

/// Applies the style sheet again, after a change of a property that it selects on.
inline void repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

/// Polishing is costly, so a property that keeps its value is left alone.
inline void setRepolishedProperty(QWidget* widget, const char* name, const QVariant& value)
{
    if (widget->property(name) == value)
        return;
    widget->setProperty(name, value);
    repolish(widget);
}
