#pragma once

#include "editor/document/read_only_list.h"
#include "editor/properties/property_panel_registry.h"
#include "model/property.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariant>

class Element;
class Layer;
class PagePropertyWidget;
class PropertyWidget;
class QScrollArea;
#include <QUndoCommand>
class QVBoxLayout;
class SettingsListPage;
class TabWidget;

/// The editor's right-hand settings panel: the Format tab with the page and layer settings or, for selected elements,
/// one panel per kind of property that all of them carry, then alignment and stacking; the Effect and Trigger tabs
/// with the lists of the selection. It follows the current layer's selection and changes by itself, and relays the
/// panels' requests as its own signals, so the editor view connects to it alone.
class PageSettingsWidget : public QFrame
{
    Q_OBJECT

public:
    enum Tab { FormatTab = 0, EffectTab = 1, TriggerTab = 2 };

    explicit PageSettingsWidget(QWidget* parent = nullptr);
    ~PageSettingsWidget() override;

    /// Null when no page is shown. The same layer again changes nothing.
    void setLayer(Layer* layer);
    const Layer* layer() const;
    void setSelectedElements(const QList<Element*>& elements);
    QList<const Element*> selectedElements() const { return constParts(m_elements); }

    /// The kinds that every element carries, ascending, with the layout last.
    QList<ztc::PropertyType> commonPropertyTypes(const QList<Element*>& elements) const;
    /// A new element format panel, which the caller owns.
    QWidget* createElementFormatPanel(const QList<Element*>& elements);
    /// Null when the kind has no panel.
    PropertyWidget* createPropertyWidget(QWidget* parent, ztc::Property& property,
                                         const QList<Element*>& elements) const;
    /// A widget to show instead of the tabs for a particular selection; there is none for any selection.
    QWidget* createSpecifiedWidget(const QList<Element*>& elements);

    void setCurrentTab(int tab);
    int currentTab() const;
    /// Builds one tab's content anew for the stored selection.
    void updateChildWidget(int tab);
    /// Disables the element panels and the lists while the selection is locked.
    void setLocked(bool locked);

    /// The property panels of the shown element format panel, top to bottom.
    const QList<PropertyWidget*>& panels() const { return m_panels; }
    QWidget* elementFormatPanel() const;
    PagePropertyWidget* pagePanel() const { return m_pagePanel; }
    SettingsListPage* effectList() const { return m_effectList; }
    SettingsListPage* triggerList() const { return m_triggerList; }

    void onElementChanged(Element* element, int change, int propertyType, const QVariant& userData, void* trigger);
    void onLayerSelectionChanged();
    void onEffectSelectionChanged();

signals:
    void undoCommandYielded(QUndoCommand* command);
    /// 0 one step up, 1 one step down, 2 to the top, 3 to the bottom.
    void zMoveRequested(int direction);
    void settingFinished();
    /// A picture's clip shape: 1 rectangle, 2 rounded rectangle, 3 ellipse.
    void clipRequested(int shape);
    void addToLibraryRequested(const ztc::Property& property);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    SettingsListPage* createListPage(PropertyPanelRegistry::ListTab tab);
    /// Puts a new element format panel into the format area. The old one may be running a handler that changed the
    /// selection, so it goes only once control is back in the event loop.
    void replaceElementFormatPanel();
    static void fitIntoOneWidth(QWidget& panel);
    void holdWidestFormatPanel();
    void retire(QWidget* formatPanel);
    void connectPanel(PropertyWidget* panel);
    void addSeparator(QVBoxLayout* layout);
    bool selectionLocked(bool withPageEffects) const;
    void refresh(PropertyWidget* panel, int change);

    TabWidget* m_tabs = nullptr;
    QHash<int, PropertyPanelRegistry::PanelFactory> m_factories;
    QPointer<Layer> m_layer;
    QList<Element*> m_elements;
    QFrame* m_formatPage = nullptr;
    PagePropertyWidget* m_pagePanel = nullptr;
    QScrollArea* m_formatArea = nullptr;
    QList<PropertyWidget*> m_panels;
    SettingsListPage* m_effectList = nullptr;
    SettingsListPage* m_triggerList = nullptr;
    QPointer<QWidget> m_specifiedWidget;
    QVBoxLayout* m_layout = nullptr;
};
