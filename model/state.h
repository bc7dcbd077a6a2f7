#pragma once

#include "model/element_list.h"

#include <memory>
#include <string>
#include <vector>

namespace ztc {

/// One named look of an element, made of elements of its own. Copies keep all ids.
class State
{
public:
    /// An id of 0 is replaced by GetNewId().
    State(std::string name, int id);

    /// The next id of the process-wide counter for states.
    static int GetNewId();
    /// Keeps GetNewId() from handing out an id that was read from a stored document.
    static void ReserveId(int id);

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    int GetParentElementId() const { return m_parentElementId; }
    void SetParentElementId(int id) { m_parentElementId = id; }

    ElementList& GetElements() { return m_elements; }
    const ElementList& GetElements() const { return m_elements; }

    /// See ElementList::AddElement() and ElementList::RemoveElement().
    bool addElement(std::unique_ptr<Element>&& element) { return m_elements.AddElement(std::move(element)); }
    std::unique_ptr<Element> removeElement(const Element* element);

    void GetHtmlList(std::vector<std::string>& htmls, bool forPlayer) const
    {
        m_elements.GetHtmlList(htmls, forPlayer);
    }

private:
    std::string m_name;
    int m_id;
    int m_parentElementId = 0;
    ElementList m_elements;
};

} // namespace ztc
