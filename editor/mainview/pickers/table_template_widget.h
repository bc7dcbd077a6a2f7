#pragma once

#include <QFrame>
#include <QPushButton>

/// A tile of the table picker: a preview that the style sheet draws (a frame named "icon" + the id) over its text.
class TableTemplateButton : public QPushButton
{
    Q_OBJECT

public:
    TableTemplateButton(int id, const QString& text, QWidget* parent = nullptr);
};

/// The picker of table templates: plain, header row, header column, both. It reports the template id.
class TableTemplateWidget : public QFrame
{
    Q_OBJECT

public:
    enum Template { Normal = 1, Row = 2, Column = 3, RowColumn = 4 };

    explicit TableTemplateWidget(QWidget* parent = nullptr);

signals:
    void clicked(int templateId);
};
