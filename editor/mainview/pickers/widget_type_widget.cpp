/*
 * Shows four tiles in a two-by-two grid and reports the type and sub-type of the one clicked. The
 * pair also forms each tile's key, by which setItemEnabled() finds it again. Tiles work out their
 * width from their inner layout, and the picker gives both columns the greatest of these widths.
 */
#include "editor/mainview/pickers/widget_type_widget.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

WidgetTypeItemWidget::WidgetTypeItemWidget(const QString& type, const QString& text, const QString& subType,
                                           QWidget* parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("widget_type_item"));
    setToolTip(text);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);
    // For example, "widget" and "exerciseWidget" give "widget_exerciseWidget". setItemEnabled()
    // must build its key in the same way.
    setProperty("itemKey", QStringLiteral("%1_%2").arg(type, subType));
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("%1_%2_icon").arg(type, subType));
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("text"));
    for (QLabel* child : {icon, label}) {
        // Without this the labels would be the widgets under the pointer instead of the button.
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(child, 0, Qt::AlignHCenter);
    }
}

QSize WidgetTypeItemWidget::sizeHint() const
{
    // A button hint of 60 by 90 with a layout that needs 120 gives 120 by 90.
    const QSize button = QPushButton::sizeHint();
    return {std::max(button.width(), layout()->sizeHint().width()), button.height()};
}

WidgetTypeWidget::WidgetTypeWidget(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("WidgetTypeWidget"));
    struct Tile
    {
        const char* type;
        const char* subType;
        QString text;
        int row;
        int column;
    };
    const Tile tiles[] = {
        {"widget", "exerciseWidget", tr("Exercise"), 0, 0},
        {"summaryControl", "", tr("SummaryControl"), 0, 1},
        {"widget", "dragdropWidget", tr("DragDropExercise"), 1, 0},
        {"wordpad", "", tr("Wordpad"), 1, 1},
    };
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 11, 12, 12);
    grid->setSpacing(10);
    int widest = 0;
    for (const Tile& tile : tiles) {
        const QString type = QString::fromLatin1(tile.type);
        const QString subType = QString::fromLatin1(tile.subType);
        auto* button = new WidgetTypeItemWidget(type, tile.text, subType, this);
        grid->addWidget(button, tile.row, tile.column);
        // The strings are captured by value because the loop's variables are gone when a click
        // arrives.
        connect(button, &QPushButton::clicked, this, [this, type, subType] { emit clicked(type, subType); });
        // The style sheet's fonts and margins must be applied before the size hint is read, or the
        // widest tile could be measured too narrow.
        button->ensurePolished();
        widest = std::max(widest, button->sizeHint().width());
    }
    // The tiles read as one set: each as wide as the widest text needs.
    for (int column = 0; column < grid->columnCount(); ++column)
        grid->setColumnMinimumWidth(column, widest);
}

void WidgetTypeWidget::setItemEnabled(const QString& type, const QString& subType, bool enabled)
{
    // A pair that matches no tile changes nothing.
    const QString key = QStringLiteral("%1_%2").arg(type, subType);
    for (auto* tile : findChildren<WidgetTypeItemWidget*>())
        if (tile->property("itemKey").toString() == key)
            tile->setEnabled(enabled);
}
