/*
 * Lets the user edit a copy of a colour list in a two-column grid of item widgets, and holds the
 * mixing arithmetic that the items and the colour popup share. Each item carries its list position
 * as a property; when it reports an edit, the slot reads that position from sender() and
 * overwrites the entry. Cancel does not roll the copy back, so the result of exec() decides
 * whether the list counts.
 */
#include "editor/widgets/color/color_list_dialog.h"

#include "editor/widgets/color/color_list_item_widget.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

const char kIndexProperty[] = "index";

} // namespace

ColorListDialog::ColorListDialog(const QList<QString>& colors, QWidget* parent, Qt::WindowFlags flags)
    : ztcb::Dialog(parent, flags | Qt::MSWindowsFixedSizeDialogHint)
    , m_colors(colors)
{
    setupUi();
}

ColorListDialog::~ColorListDialog()
{
    // Hiding the dialog takes the focus from a code field, which would report an edit to a list that is gone.
    for (ColorListItemWidget* item : findChildren<ColorListItemWidget*>())
        disconnect(item, nullptr, this, nullptr);
}

QList<QColor> ColorListDialog::constMixColors()
{
    return {QColor(255, 255, 255, 191), QColor(255, 255, 255, 127), QColor(255, 255, 255, 63), QColor(0, 0, 0, 63),
            QColor(0, 0, 0, 102)};
}

QColor ColorListDialog::blendColors(const QColor& base, const QColor& overlay)
{
    // The painter's default mode weighs each channel by the overlay's alpha: white of alpha 127
    // over #333333 gives 51 + 204 * 127 / 255, about 153, which is #999999.
    QImage ground(1, 1, QImage::Format_ARGB32);
    ground.fill(base);
    QImage top(1, 1, QImage::Format_ARGB32);
    top.fill(overlay);
    {
        // The inner scope ends the painter before the pixel is read back.
        QPainter painter(&ground);
        painter.drawImage(0, 0, top);
    }
    return QColor::fromRgba(ground.pixel(0, 0));
}

void ColorListDialog::setupUi()
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(70);
    grid->setVerticalSpacing(20);
    for (int i = 0; i < m_colors.size(); ++i) {
        auto* item = new ColorListItemWidget(QColor(m_colors.at(i)), i, clientFrame());
        item->setProperty(kIndexProperty, i);
        // Two items share a row: index 5 goes to row 2, column 1.
        grid->addWidget(item, i / 2, i % 2);
        connect(item, &ColorListItemWidget::editFinished, this, &ColorListDialog::onColorEditFinished);
    }

    auto* confirm = new QPushButton(tr("Confirm"), clientFrame());
    confirm->setObjectName(QStringLiteral("normal"));
    // With auto-default off on both buttons, a focused Cancel does not take over as the button
    // that Return presses.
    confirm->setAutoDefault(false);
    confirm->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &ColorListDialog::accept);
    auto* cancel = new QPushButton(tr("Cancel"), clientFrame());
    cancel->setObjectName(QStringLiteral("normal"));
    cancel->setAutoDefault(false);
    cancel->setDefault(false);
    connect(cancel, &QPushButton::clicked, this, &ColorListDialog::reject);

    auto* gridRow = new QHBoxLayout;
    gridRow->setContentsMargins(0, 0, 0, 0);
    gridRow->setSpacing(0);
    gridRow->addStretch();
    gridRow->addLayout(grid);
    gridRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(clientFrame());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addLayout(gridRow);
    layout->addStretch();
    layout->addLayout(buttons);
}

void ColorListDialog::keyPressEvent(QKeyEvent* event)
{
    // A line edit passes Return on after handling it, so the key arrives here while the field
    // still has the focus.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        // Return finishes the field's edit; it does not close the dialog.
        event->accept();
        return;
    }
    ztcb::Dialog::keyPressEvent(event);
}

void ColorListDialog::onColorEditFinished(const QString& color)
{
    // Works only as a slot: the emitting item is the source of the index, and sender() is null in
    // a direct call.
    const int index = sender()->property(kIndexProperty).toInt();
    if (index >= 0 && index < m_colors.size())
        m_colors[index] = color;
}
