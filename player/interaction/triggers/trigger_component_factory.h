#pragma once

#include "model/triggers/trigger_action.h"

#include <memory>

namespace ztcp {

class Page;
class PageView;
class TriggerComponent;

/// Knows which component carries out which type of action.
class TriggerComponentFactory
{
public:
    virtual ~TriggerComponentFactory() = default;

    /// Null for an unknown type.
    virtual std::unique_ptr<TriggerComponent> create(ztc::ActionType type, PageView* view, Page* page,
                                                     const ztc::TriggerAction* action);
};

} // namespace ztcp
