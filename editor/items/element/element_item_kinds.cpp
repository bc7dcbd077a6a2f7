#include "editor/items/element/element_item_factory.h"

// One line per kind whose item this folder builds. "rectHint", "choiceQuestion", "blankFilling" and "whiteboard" get
// no canvas item, and such elements are kept unchanged. Kinds of the folders above (tables, dynamic panels, oral
// items) come through addDefaultFactory().
void ElementItemFactoryManager::registerBuiltInKinds() {}
