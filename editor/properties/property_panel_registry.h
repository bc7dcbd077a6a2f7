#pragma once

#include "model/property.h"

#include <QHash>
#include <QList>

class Courseware;
class Element;
class PropertyWidget;
class QWidget;
class SettingsListPage;

/// Which panel the settings panel builds for each kind of property, and which pages its Effect and Trigger tabs show.
/// This folder's own panels are listed from the start; the editors above register theirs at start-up, before the first
/// settings panel is made, which copies the table. GUI thread only.
class PropertyPanelRegistry
{
public:
    /// Makes the panel of one record for the selected elements, child of `parent`; may answer null.
    using PanelFactory = PropertyWidget* (*)(QWidget* parent, Courseware* courseware, ztc::Property& property,
                                             const QList<Element*>& elements);
    using ListPageFactory = SettingsListPage* (*)(QWidget* parent);

    enum class ListTab { Effect = 1, Trigger = 2 };

    /// Replaces what was registered for the kind; null leaves the kind without a panel.
    static void registerPanel(ztc::PropertyType type, PanelFactory factory);
    static PanelFactory panelFactory(ztc::PropertyType type);
    /// Property kind (as its number) to factory.
    static QHash<int, PanelFactory> panelFactories();

    /// Replaces what was registered for the tab; null gives it the empty page again.
    static void registerListPage(ListTab tab, ListPageFactory factory);
    static ListPageFactory listPageFactory(ListTab tab);
};
