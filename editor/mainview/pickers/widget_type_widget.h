#pragma once

#include <QFrame>
#include <QPushButton>

/// A tile of the widget picker: its icon (named "<type>_<sub-type>_icon" for the style sheet) over its text.
class WidgetTypeItemWidget : public QPushButton
{
    Q_OBJECT

public:
    WidgetTypeItemWidget(const QString& type, const QString& text, const QString& subType, QWidget* parent = nullptr);

    /// Room for the whole text: a button without text of its own asks for less. The style sheet gives the height.
    QSize sizeHint() const override;
};

/// The picker of exercise pages and widgets. It reports a type and a sub-type, which the editor view tells apart.
class WidgetTypeWidget : public QFrame
{
    Q_OBJECT

public:
    explicit WidgetTypeWidget(QWidget* parent = nullptr);

    /// Offers or withholds the tile of that type and sub-type.
    void setItemEnabled(const QString& type, const QString& subType, bool enabled);

signals:
    void clicked(const QString& type, const QString& subType);
};
