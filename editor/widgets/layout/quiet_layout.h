#pragma once

class QLayout;
class QWidget;

/// Puts `layout`, made without a widget and filled or still empty, on `widget` without asking for a layout pass through
/// the event queue.
///
/// Qt 5 searches the whole queue of posted events for an earlier request of the same widget each time a widget that
/// still waits for its polish asks for one, so building many rows with layouts before the event loop runs again
/// takes quadratic time. A layout installed this way is laid out when the widget is first shown, or asked for by its
/// parent's layout, as any other.
void setLayoutQuietly(QWidget& widget, QLayout* layout);
