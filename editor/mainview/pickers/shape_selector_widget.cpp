/*
 * Lays out two titled button grids, shapes over lines, and reports a press as an element type
 * name. The type lists drive everything: addGroup() makes one button per entry and stores the
 * entry as the button's object name. Both groups share one slot, which reads that name back from
 * the sender.
 */
#include "editor/mainview/pickers/shape_selector_widget.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kColumns = 6;

/// A labelled grid of buttons, six to a row.
void addGroup(ShapeSelectorWidget* picker, QVBoxLayout* layout, const QString& labelName, const QString& title,
              const QString& gridName, const QStringList& types, void (ShapeSelectorWidget::*onClicked)())
{
    auto* label = new QLabel(title, picker);
    label->setObjectName(labelName);
    layout->addWidget(label);
    auto* grid = new QGridLayout;
    grid->setObjectName(gridName);
    grid->setSpacing(10);
    for (int i = 0; i < types.size(); ++i) {
        auto* button = new QPushButton(picker);
        // This name is what onShapeClicked() emits, so renaming a button changes the reported
        // type.
        button->setObjectName(types[i]);
        // The type name is also the source text of the tool tip, so a type without a translation
        // shows its raw name.
        button->setToolTip(ShapeSelectorWidget::tr(types[i].toLatin1().constData()));
        // Row and column follow from the index: entry 7 goes to row 1, column 1. The nine shapes
        // take rows of six and three, the ten lines six and four.
        grid->addWidget(button, i / kColumns, i % kColumns);
        QObject::connect(button, &QPushButton::clicked, picker, onClicked);
    }
    layout->addLayout(grid);
}

} // namespace

const QStringList& ShapeSelectorWidget::shapeTypes()
{
    static const QStringList types{"rect",          "roundRect",          "circle", "triangle", "circleHint",
                                   "roundRectHint", "bidirectionalArrow", "arrow",  "star"};
    return types;
}

const QStringList& ShapeSelectorWidget::lineTypes()
{
    static const QStringList types{"line",        "oneArrowLine", "twoArrowLine", "oneSegmentLine", "twoSegmentLine",
                                   "lineSegment", "arc",          "oneArrowArc",  "twoArrowArc",    "bracket"};
    return types;
}

ShapeSelectorWidget::ShapeSelectorWidget(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("ShapeSelectorWidget"));
    setWindowTitle(tr("Form"));
    resize(268, 181);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(10);
    layout->setContentsMargins(12, 11, 12, 12);
    addGroup(this, layout, QStringLiteral("shape_label"), tr("Shape"), QStringLiteral("gridLayout"), shapeTypes(),
             &ShapeSelectorWidget::onShapeClicked);
    addGroup(this, layout, QStringLiteral("line_label"), tr("Line"), QStringLiteral("gridLayout_2"), lineTypes(),
             &ShapeSelectorWidget::onShapeClicked);
}

void ShapeSelectorWidget::onShapeClicked()
{
    // sender() is set only while a signal is being delivered; a direct call finds no button and
    // emits nothing.
    if (auto* button = qobject_cast<QPushButton*>(sender()))
        emit clicked(button->objectName());
}
