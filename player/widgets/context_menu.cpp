#include "player/widgets/context_menu.h"

#include "base/widgets/widget_util.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace ztcp {

ContextMenu::ContextMenu(QWidget* parent)
    : QFrame(parent)
{
    auto* button = ztcb::makeNamed<QPushButton>("add_note", tr("Add Note"), this);
    button->setFocusPolicy(Qt::NoFocus); // the text would lose its selection with the focus
    ztcb::makeLayout<QHBoxLayout>(this)->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this] {
        hide();
        emit addNoteRequested(m_selectedText);
    });
}

} // namespace ztcp
