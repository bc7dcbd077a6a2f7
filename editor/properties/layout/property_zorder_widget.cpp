#include "editor/properties/layout/property_zorder_widget.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/element_manager/element_util.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

PropertyZOrderWidget::PropertyZOrderWidget(const QList<Element*>& elements, QWidget* parent)
    : QFrame(parent)
    , m_elements(elements)
{
    setObjectName(QStringLiteral("PropertyZOrderWidget"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setWindowTitle(tr("Frame"));
    resize(261, 24);

    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setContentsMargins(10, 0, 10, 0);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(10);
    column->addLayout(row);

    const struct
    {
        const char* name;
        QString toolTip;
        bool checkable;
        Direction direction;
    } buttons[] = {
        {"z_up", tr("Up"), true, Up},
        {"z_down", tr("Down"), true, Down},
        {"z_top", tr("Top"), false, Top},
        {"z_bottom", tr("Bottom"), true, Bottom},
    };
    for (const auto& button : buttons)
        row->addWidget(addButton(button.name, button.toolTip, button.checkable, button.direction));
    row->addStretch(1);

    updateUiStatus();
    if (!m_elements.isEmpty() && m_elements.first()->layer()) {
        connect(m_elements.first()->layer()->elementManager(), &ElementManager::elementsZValuesChanged, this,
                &PropertyZOrderWidget::updateUiStatus);
    }
}

QPushButton* PropertyZOrderWidget::addButton(const char* name, const QString& toolTip, bool checkable,
                                             Direction direction)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(toolTip);
    button->setCheckable(checkable);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, [this, direction] {
        emit zMoveRequested(direction);
        emit editingFinished();
        updateUiStatus();
    });
    m_buttons.append(button);
    return button;
}

void PropertyZOrderWidget::updateUiStatus()
{
    const Layer* layer = m_elements.isEmpty() ? nullptr : m_elements.first()->layer();
    if (!layer) {
        for (QPushButton* button : m_buttons)
            button->setEnabled(true);
        return;
    }
    // What ElementManager::zCanMoveUp() and its kin answer, from one look at the siblings instead of a sort for
    // each element: a move is possible when every element has a sibling beyond it in that direction.
    bool up = false;
    bool down = false;
    if (!m_elements.contains(nullptr) && element_util::inSameGroup(m_elements)) {
        const Element* first = m_elements.first();
        const QList<Element*>& siblings =
            first->parent() ? first->parent()->children() : layer->elementManager()->elements();
        const int highest = element_util::maxZValue(siblings);
        const int lowest = element_util::minZValue(siblings);
        up = std::all_of(m_elements.begin(), m_elements.end(),
                         [highest](const Element* element) { return element->zValue() < highest; });
        down = std::all_of(m_elements.begin(), m_elements.end(),
                           [lowest](const Element* element) { return element->zValue() > lowest; });
    }
    m_buttons[Up]->setEnabled(up);
    m_buttons[Top]->setEnabled(up);
    m_buttons[Down]->setEnabled(down);
    m_buttons[Bottom]->setEnabled(down);
}
