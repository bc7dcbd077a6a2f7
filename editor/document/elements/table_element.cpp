#include "editor/document/elements/table_element.h"

TableElement::TableElement(ztc::Element* model, Layer* layer, Element* parent)
    : Element(model, layer, parent, true, true, false, false, false)
{}
