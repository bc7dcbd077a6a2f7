#pragma once

#include "model/element.h"

#include <memory>

namespace ztc {

/// The base of a concrete element kind. It passes `Kind::kTypeName` to `Base` and makes `Clone` return a `Kind`.
///
/// A kind's constructor adds its property records, and they stay for the element's life.
template <class Kind, class Base = Element>
class ElementKind : public Base
{
public:
    /// An id of 0 draws a new one.
    explicit ElementKind(int id = 0)
        : Base(Kind::kTypeName, id)
    {}

    std::unique_ptr<Element> Clone() const override { return std::make_unique<Kind>(static_cast<const Kind&>(*this)); }
};

/// A new record that the player dialect leaves out, because the kind gives the player its values in another form.
template <class Record>
std::unique_ptr<Record> MakeEditorOnlyProperty()
{
    auto record = std::make_unique<Record>();
    record->SetGenericOutput(false);
    return record;
}

} // namespace ztc
