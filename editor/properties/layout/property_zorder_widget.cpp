#include "editor/properties/layout/property_zorder_widget.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"

#include <QHBoxLayout>
#include <QPushButton>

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
    const ElementManager& manager = *layer->elementManager();
    m_buttons[Up]->setEnabled(manager.zCanMoveUp(m_elements));
    m_buttons[Down]->setEnabled(manager.zCanMoveDown(m_elements));
    m_buttons[Top]->setEnabled(manager.zCanMoveToTop(m_elements));
    m_buttons[Bottom]->setEnabled(manager.zCanMoveToBottom(m_elements));
}
