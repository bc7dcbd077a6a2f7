#include "sdk/blank_filling_widget.h"

namespace ztcp {

BlankFillingWidget::BlankFillingWidget(QWidget* parent)
    : QWidget(parent)
{}

void BlankFillingWidget::setModel(Element*) {}

} // namespace ztcp
