#pragma once

#include <QString>
#include <QWidget>

#include <utility>

namespace ztcb {

/// Makes a widget from the constructor's arguments and gives it the object name by which style sheets know it.
template <class Widget, class... Arguments>
Widget* makeNamed(const char* objectName, Arguments&&... arguments)
{
    auto* widget = new Widget(std::forward<Arguments>(arguments)...);
    widget->setObjectName(QLatin1String(objectName));
    return widget;
}

/// Makes a layout without margins: the layout of `owner`, or one to be nested when `owner` is null.
template <class Layout>
Layout* makeLayout(QWidget* owner, int spacing = 0)
{
    auto* layout = new Layout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    if (owner)
        owner->setLayout(layout);
    return layout;
}

} // namespace ztcb
