#pragma once

#include "model/elements/element_kind.h"
#include "model/owning_list.h"
#include "model/page.h"
#include "model/properties/property_background_border.h"
#include "model/properties/property_dynamic_panel.h"

#include <string>
#include <utility>

namespace ztc {

/// A box that shows one of several named states, each a whole page. A clone shares those pages with its source.
/// Indexes out of range change nothing.
class ElementDynamicPanel final : public ElementKind<ElementDynamicPanel>
{
public:
    static constexpr char kTypeName[] = "dynamicPanel";

    struct Panel
    {
        std::string name; ///< Unique within the element.
        PagePtr page;
        std::string snapshot; ///< A picture resource of the page, for the editor's state list.
    };

    explicit ElementDynamicPanel(int id = 0);

    bool IsClosable() const { return Behaviour().closable; }
    void SetClosable(bool closable) { Behaviour().closable = closable; }
    bool IsMovable() const { return Behaviour().movable; }
    void SetMovable(bool movable) { Behaviour().movable = movable; }

    const std::string& GetBackgroundColor() const { return Frame().backgroundColor; }
    void SetBackgroundColor(std::string color) { Frame().backgroundColor = std::move(color); }
    const std::string& GetBorderColor() const { return Frame().borderColor; }
    void SetBorderColor(std::string color) { Frame().borderColor = std::move(color); }
    LineType GetBorderLineType() const { return Frame().borderLineType; }
    void SetBorderLineType(LineType type) { Frame().borderLineType = type; }
    int GetBorderThickness() const { return Frame().borderThickness; }
    void SetBorderThickness(int thickness) { Frame().borderThickness = thickness; }

    /// The states in display order.
    const OwningList<Panel>& GetPanels() const { return m_panels; }
    OwningList<Panel>& GetPanels() { return m_panels; }
    int GetPanelCount() const { return m_panels.GetCount(); }
    Panel* GetPanelAt(int index) const { return m_panels.GetAt(index); }
    Panel* GetPanel(const std::string& name) const;
    bool ContainsPage(int pageId) const;

    /// Appends a state. When the name is taken, returns that state with the page it has.
    Panel* AddPanel(const std::string& name, const PagePtr& page);
    void MoveUpPanel(int index) { m_panels.Swap(index, index - 1); }
    void MoveDownPanel(int index) { m_panels.Swap(index, index + 1); }
    void RemovePanel(int index) { m_panels.RemoveAt(index); }

    void MapNewResource(const std::string& oldId, const std::string& newId) override;
    void CollectResources(ResourceIdSet& ids, ResourceScope scope) const override;

private:
    PropertyDynamicPanel& Behaviour() const { return *GetProperty<PropertyDynamicPanel>(); }
    PropertyBackgroundBorder& Frame() const { return *GetProperty<PropertyBackgroundBorder>(); }

    OwningList<Panel> m_panels;
};

} // namespace ztc
