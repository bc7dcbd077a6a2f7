#pragma once

#include "model/element.h"

#include <memory>

namespace ztc {

/// Makes the elements of one kind.
class ElementFactory
{
public:
    virtual ~ElementFactory() = default;

    /// The kind's name, which is also its XML tag.
    virtual const char* GetTypeName() const = 0;
    /// An id of 0 draws a new one.
    virtual std::unique_ptr<Element> New(int id) const = 0;
};

template <class Kind>
class ElementFactoryTmpl final : public ElementFactory
{
public:
    const char* GetTypeName() const override { return Kind::kTypeName; }
    std::unique_ptr<Element> New(int id) const override { return std::make_unique<Kind>(id); }
};

} // namespace ztc
