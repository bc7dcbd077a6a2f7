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
    /// The state's page drawn as the panel shows it, at the size that its elements give, on an editor of its own that
    /// is never shown; null when the page holds no element. It stores nothing, not even that size: the canvas shows it
    /// for a state without a picture, as a lesson made elsewhere may have.
    static QPixmap drawState(DynamicPanelElement& panel, int index);
    /// Gives each state of the page's dynamic panels that has no picture the one drawState() draws, for a save of the
    /// page changed. The pages of the states keep the sizes they store until a step changes them.
    static void storeMissingSnapshots(Page& page);

protected:
    void onPageChanged(Page* page, const Page* previous) override;

private:
    void onElementChanged(Element* element, int change, int propertyType, const QVariant& value, void* sender);
    void fitDummy();
    /// The state's page that the frame shows, writable through the panel that owns it; null without one.
    Page* statePage();
    /// The shown state page as the panel shows it, from its top-left corner, over `size` and a pixel more; null for
    /// a size that holds nothing.
    QPixmap drawStatePage(const QSize& size);
    /// The resource id of the picture stored in the state's courseware, empty when adding failed; none when it could
    /// not be written.
    static std::optional<QString> storeStateSnapshot(Page& state, const QPixmap& picture);

    DynamicPanelElement* m_panel;
    DynamicPanelDummyItem* m_dummy = nullptr;
};
