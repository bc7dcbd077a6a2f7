/*
 * Builds four checkable tiles, two to a row, and reports the template id of the one clicked. Each
 * tile draws nothing itself: it stacks a named frame and a label inside a button. An exclusive
 * button group keeps one tile checked and carries the template ids, so its idClicked() goes
 * straight out as clicked().
 */
#include "editor/mainview/pickers/table_template_widget.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>

TableTemplateButton::TableTemplateButton(int id, const QString& text, QWidget* parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("table_template"));
    setToolTip(text);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);
    auto* icon = new QFrame(this);
    icon->setObjectName(QStringLiteral("icon") + QString::number(id));
    // The icon and the label cover much of the button, so they let the mouse through for the press
    // to reach it.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("text"));
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(label);
}

TableTemplateWidget::TableTemplateWidget(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("TableTemplateWidget"));
    struct Tile
    {
        Template id;
        QString text;
    };
    const Tile tiles[] = {
        {Normal, tr("Normal")}, {Row, tr("Row")}, {Column, tr("Column")}, {RowColumn, tr("Row Column")}};
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 11, 12, 12);
    layout->setSpacing(10);
    QHBoxLayout* row = nullptr;
    for (int i = 0; i < 4; ++i) {
        // An even index opens a new row: tiles 0 and 1 share the first, 2 and 3 the second.
        if (i % 2 == 0) {
            row = new QHBoxLayout;
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(10);
            layout->addLayout(row);
        }
        auto* button = new TableTemplateButton(tiles[i].id, tiles[i].text, this);
        button->setCheckable(true);
        // The plain template starts checked. Setting it here reports nothing, since idClicked()
        // comes only from clicks.
        button->setChecked(tiles[i].id == Normal);
        group->addButton(button, tiles[i].id);
        row->addWidget(button);
    }
    connect(group, &QButtonGroup::idClicked, this, &TableTemplateWidget::clicked);
}
