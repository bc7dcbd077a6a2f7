#pragma once

#include "model/elements/element_factory.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ztc {

/// Makes elements by type name. It knows all built-in kinds from its construction on, and may be shared between
/// threads as long as nobody registers or removes a kind.
class ElementFactoryManager
{
public:
    ElementFactoryManager();

    /// Takes the factory, unless its name is registered already: then it stays with the caller.
    void RegisterFactory(std::unique_ptr<ElementFactory>&& factory);
    /// Deletes the factory that is registered under the name of `factory`.
    void DeRegisterFactory(const ElementFactory* factory);
    /// Null for an unknown name.
    const ElementFactory* GetFactory(std::string_view typeName) const;

    /// Null for an unknown name. An id of 0 draws a new one; any other is used unchecked.
    std::unique_ptr<Element> CreateElement(std::string_view typeName, int id = 0) const;
    /// The same, but the element becomes the last child of `parent`, which owns it.
    Element* CreateElement(std::string_view typeName, int id, Element& parent) const;
    /// Deletes the element with its children.
    void DestroyElement(std::unique_ptr<Element> element) const { element.reset(); }

private:
    template <class... Kinds>
    void RegisterKinds();

    std::map<std::string, std::unique_ptr<ElementFactory>, std::less<>> m_factories;
};

} // namespace ztc
