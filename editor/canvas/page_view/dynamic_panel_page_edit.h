#pragma once

#include "editor/canvas/page_edit.h"

#include <QPointer>

#include <optional>

class DynamicPanelDummyItem;
class DynamicPanelElement;

/// The page editor of one state of a dynamic panel, in a tab of its own: the page sits at the top-left with scroll
/// bars, a dashed frame shows the panel's area and follows its size, and the state's snapshot on the story page is
/// renewed when the page is saved or the tab is left.
class DynamicPanelPageEdit : public PageEdit
{
    Q_OBJECT

public:
    DynamicPanelPageEdit(DynamicPanelElement* panel, QWidget* parent = nullptr);

    const DynamicPanelElement* panel() const { return m_panel; }
    DynamicPanelDummyItem* dummyItem() const { return m_dummy; }
    /// Renders the state page and stores it as the panel state's snapshot, unless nothing changed since it was made.
    void updateStateSnapshot();
    void beginToSave() override;
    /// Draws the snapshot of each state of the page's dynamic panels that has none, those of panels inside a state
    /// first, each on an editor of its own that is never shown. True when one was drawn.
    static bool drawMissingSnapshots(Page& page);

protected:
    void onPageChanged(Page* page, const Page* previous) override;

private:
    void onElementChanged(Element* element, int change, int propertyType, const QVariant& value, void* sender);
    void fitDummy();
    /// The state's page that the frame shows, writable through the panel that owns it; null without one.
    Page* statePage();
    /// The shown state page as the panel shows it, from its top-left corner; null when it holds nothing.
    QPixmap drawStatePage();
    /// The resource id of the picture stored in the state's courseware, empty when adding failed; none when it could
    /// not be written.
    std::optional<QString> storeStateSnapshot(Page& state, const QPixmap& picture);

    DynamicPanelElement* m_panel;
    DynamicPanelDummyItem* m_dummy = nullptr;
};
