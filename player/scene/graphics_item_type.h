#pragma once

#include <QGraphicsItem>

/// What `QGraphicsItem::type()` answers on a played page.
namespace ztcp::graphics_item_type {

constexpr int kElement = QGraphicsItem::UserType + 1234;
/// Layers, contents and the drop border.
constexpr int kPart = QGraphicsItem::UserType + 2000;
constexpr int kStateContent = QGraphicsItem::UserType + 2001;
constexpr int kPage = QGraphicsItem::UserType + 10000;

} // namespace ztcp::graphics_item_type
