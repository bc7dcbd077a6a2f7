#pragma once

namespace ztcp {

class ElementItem;

/// Copies what the item and its element show now to the element's recorded values.
void saveElementRecord(const ElementItem& item);
/// The way back, for all but the size.
void restoreElementRecord(ElementItem& item);

} // namespace ztcp
