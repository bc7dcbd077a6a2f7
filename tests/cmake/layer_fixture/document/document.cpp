// Built by check_layers.cmake's build cases: in one of them, a widget function declared by hand, which no header check
// sees and which the document's own link never resolves, as only a program above links the library.
#ifdef FIXTURE_WIDGET_BY_HAND
#include "../widget_by_hand.h"

void fixtureShow(QWidget& widget)
{
    widget.show();
}
#endif

int fixtureDocumentPages()
{
    return 1;
}
