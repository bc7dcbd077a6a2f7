#include "editor/properties/page_settings_widget.h"

#include "editor/document/element_manager/element_manager.h"
#include "editor/document/elements/effect.h"
#include "editor/document/elements/element.h"
#include "editor/document/pages/layer.h"
#include "editor/document/pages/page.h"
#include "editor/document/selection/layer_selection_model.h"
#include "editor/document/selection/page_selection_model.h"
#include "editor/document/states/state_manager.h"
#include "editor/document/states/state_util.h"
#include "editor/properties/layout/layout_elements_widget.h"
#include "editor/properties/layout/property_layout_widget.h"
#include "editor/properties/layout/property_zorder_widget.h"
#include "editor/properties/page/page_property_widget.h"
#include "editor/properties/property_widget.h"
#include "editor/properties/settings_list_page.h"
#include "editor/properties/text/property_text_widget.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/widgets/views/tab_widget.h"
#include "model/property_list.h"

#include <QComboBox>
#include <QMap>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Changes that reach panels of other kinds than the one notified.
constexpr int kTextAreaSwitched = 20;

constexpr int kFormatPanelVerticalMargin = 20;
constexpr int kFormatPanelSpacing = 12;
constexpr int kSeparatorHeight = 8;
// Room for the widest of the panels, so that the canvas beside them does not move as the selection changes.
constexpr int kFormatPageWidth = 320;
// The letters that a list box of a panel asks room for; wider choices take the room that the row gives.
constexpr int kComboLetters = 8;

} // namespace

PageSettingsWidget::PageSettingsWidget(QWidget* parent)
    : QFrame(parent)
    , m_factories(PropertyPanelRegistry::panelFactories())
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_tabs = new TabWidget(this);
    m_layout->addWidget(m_tabs, 1);

    m_formatPage = new QFrame;
    m_formatPage->setObjectName(QStringLiteral("format_panel"));
    m_formatPage->setMinimumWidth(kFormatPageWidth);
    auto* formatLayout = new QVBoxLayout(m_formatPage);
    formatLayout->setContentsMargins(0, 0, 0, 0);
    formatLayout->setSpacing(0);
    m_pagePanel = new PagePropertyWidget(m_formatPage);
    m_pagePanel->setEnabled(false);
    formatLayout->addWidget(m_pagePanel);
    m_formatArea = new QScrollArea(m_formatPage);
    m_formatArea->setObjectName(QStringLiteral("format"));
    m_formatArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_formatArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_formatArea->setWidgetResizable(true);
    m_formatArea->hide();
    formatLayout->addWidget(m_formatArea);

    m_effectList = createListPage(PropertyPanelRegistry::ListTab::Effect);
    m_triggerList = createListPage(PropertyPanelRegistry::ListTab::Trigger);

    m_tabs->addTab(tr("Format"), m_formatPage);
    m_tabs->addTab(tr("Effect"), m_effectList);
    m_tabs->addTab(tr("Trigger"), m_triggerList);
    m_tabs->setCurrentIndex(FormatTab);

    connect(m_pagePanel, &PagePropertyWidget::undoCommandYielded, this, &PageSettingsWidget::undoCommandYielded);
    connect(m_effectList, &SettingsListPage::undoCommandYielded, this, &PageSettingsWidget::undoCommandYielded);
    connect(m_triggerList, &SettingsListPage::undoCommandYielded, this, &PageSettingsWidget::undoCommandYielded);
}

PageSettingsWidget::~PageSettingsWidget() = default;

SettingsListPage* PageSettingsWidget::createListPage(PropertyPanelRegistry::ListTab tab)
{
    SettingsListPage* page = nullptr;
    if (PropertyPanelRegistry::ListPageFactory factory = PropertyPanelRegistry::listPageFactory(tab))
        page = factory(nullptr);
    if (!page)
        page = new SettingsListPage;
    page->setEnabled(false);
    return page;
}

void PageSettingsWidget::setLayer(Layer* layer)
{
    if (layer == m_layer)
        return;
    if (m_layer) {
        disconnect(m_layer->elementManager(), nullptr, this, nullptr);
        disconnect(m_layer->selectionModel(), nullptr, this, nullptr);
        disconnect(m_layer, nullptr, this, nullptr);
    }
    m_layer = layer;
    if (layer) {
        connect(layer->elementManager(), &ElementManager::elementChanged, this, &PageSettingsWidget::onElementChanged);
        connect(layer->selectionModel(), &LayerSelectionModel::selectionChanged, this,
                &PageSettingsWidget::onLayerSelectionChanged);
    }
    const bool hasLayer = layer != nullptr;
    m_pagePanel->setLayer(layer);
    m_pagePanel->setEnabled(hasLayer);
    m_effectList->setLayer(layer);
    m_effectList->setEnabled(hasLayer);
    m_triggerList->setLayer(layer);
    m_triggerList->setEnabled(hasLayer);
    setSelectedElements({});
}

const Layer* PageSettingsWidget::layer() const
{
    return m_layer;
}

void PageSettingsWidget::onLayerSelectionChanged()
{
    // The panels and lists that it hands them to make the commands that edit them.
    setSelectedElements(m_layer ? m_layer->selectionModel()->selectedElementsToEdit() : QList<Element*>());
}

void PageSettingsWidget::onEffectSelectionChanged()
{
    setCurrentTab(EffectTab);
}

void PageSettingsWidget::setSelectedElements(const QList<Element*>& elements)
{
    if (m_specifiedWidget) {
        m_layout->removeWidget(m_specifiedWidget);
        delete m_specifiedWidget;
    }
    m_elements = elements;
    if (QWidget* specified = createSpecifiedWidget(elements)) {
        m_specifiedWidget = specified;
        m_tabs->hide();
        m_layout->addWidget(specified);
        specified->show();
    } else {
        m_tabs->show();
    }

    const bool hasLayer = m_layer != nullptr;
    m_pagePanel->setVisible(hasLayer && elements.isEmpty());
    m_formatArea->setVisible(hasLayer && !elements.isEmpty());
    replaceElementFormatPanel();
    holdWidestFormatPanel();
    m_effectList->setElements(elements);
    m_triggerList->setElements(elements);
    setLocked(selectionLocked(true));
}

bool PageSettingsWidget::selectionLocked(bool withPageEffects) const
{
    if (std::any_of(m_elements.begin(), m_elements.end(), [](const Element* element) { return element->isLocked(); }))
        return true;
    if (!withPageEffects || !m_elements.isEmpty() || !m_layer || !m_layer->page())
        return false;
    const QList<const Effect*> effects = m_layer->page()->selectionModel()->selectedEffects();
    return std::any_of(effects.begin(), effects.end(),
                       [](const Effect* effect) { return effect->element() && effect->element()->isLocked(); });
}

void PageSettingsWidget::setLocked(bool locked)
{
    if (QWidget* panel = elementFormatPanel())
        panel->setEnabled(!locked);
    const bool hasLayer = m_layer != nullptr;
    m_effectList->setEnabled(hasLayer && !locked);
    m_triggerList->setEnabled(hasLayer && !locked);
}

QList<ztc::PropertyType> PageSettingsWidget::commonPropertyTypes(const QList<Element*>& elements) const
{
    QMap<int, int> counts; // Ascending by kind.
    for (const Element* element : elements) {
        const ztc::PropertyList& properties = element->model()->GetProperties();
        for (int index = 0; index < properties.GetCount(); ++index)
            ++counts[static_cast<int>(properties.GetAt(index)->GetType())];
    }
    QList<ztc::PropertyType> types;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() == elements.size())
            types.append(static_cast<ztc::PropertyType>(it.key()));
    }
    if (types.removeOne(ztc::PropertyType::Layout))
        types.append(ztc::PropertyType::Layout);
    return types;
}

PropertyWidget* PageSettingsWidget::createPropertyWidget(QWidget* parent, ztc::Property& property,
                                                         const QList<Element*>& elements) const
{
    const PropertyPanelRegistry::PanelFactory factory = m_factories.value(static_cast<int>(property.GetType()));
    if (!factory)
        return nullptr;
    return factory(parent, m_layer ? m_layer->courseware() : nullptr, property, elements);
}

QWidget* PageSettingsWidget::createSpecifiedWidget(const QList<Element*>&)
{
    return nullptr;
}

void PageSettingsWidget::addSeparator(QVBoxLayout* layout)
{
    auto* separator = new QFrame(layout->parentWidget());
    separator->setObjectName(QStringLiteral("separator"));
    separator->setMinimumHeight(kSeparatorHeight);
    layout->addWidget(separator);
}

void PageSettingsWidget::connectPanel(PropertyWidget* panel)
{
    connect(panel, &PropertyWidget::undoCommandYielded, this, &PageSettingsWidget::undoCommandYielded);
    connect(panel, &PropertyWidget::editingFinished, this, &PageSettingsWidget::settingFinished);
    connect(panel, &PropertyWidget::addToLibraryRequested, this, &PageSettingsWidget::addToLibraryRequested);
}

QWidget* PageSettingsWidget::createElementFormatPanel(const QList<Element*>& elements)
{
    auto* formatPanel = new QWidget;
    formatPanel->setObjectName(QStringLiteral("panel"));
    auto* layout = new QVBoxLayout(formatPanel);
    layout->setContentsMargins(0, kFormatPanelVerticalMargin, 0, kFormatPanelVerticalMargin);
    layout->setSpacing(kFormatPanelSpacing);
    m_panels.clear();

    for (ztc::PropertyType type : commonPropertyTypes(elements)) {
        ztc::Property* property = elements.first()->model()->GetPropertyByType(type);
        if (!property)
            continue;
        PropertyWidget* panel = createPropertyWidget(formatPanel, *property, elements);
        if (!panel)
            continue;
        if (auto* textPanel = qobject_cast<PropertyTextWidget*>(panel)) {
            QList<LanguageFont*> fonts;
            for (LanguageFont& language : FontSettings::instance()->languageFonts)
                fonts.append(&language);
            textPanel->setLanguageFonts(fonts);
        }
        if (auto* layoutPanel = qobject_cast<PropertyLayoutWidget*>(panel))
            connect(layoutPanel, &PropertyLayoutWidget::clipRequested, this, &PageSettingsWidget::clipRequested);
        connectPanel(panel);
        if (!m_panels.isEmpty())
            addSeparator(layout);
        m_panels.append(panel);
        layout->addWidget(panel);
    }

    if (elements.size() >= 2) {
        addSeparator(layout);
        auto* align = new LayoutElementsWidget(elements, formatPanel);
        connect(align, &LayoutElementsWidget::undoCommandYielded, this, &PageSettingsWidget::undoCommandYielded);
        connect(align, &LayoutElementsWidget::undoCommandYielded, this, &PageSettingsWidget::settingFinished);
        layout->addWidget(align);
    }
    addSeparator(layout);
    auto* zOrder = new PropertyZOrderWidget(elements, formatPanel);
    connect(zOrder, &PropertyZOrderWidget::zMoveRequested, this, &PageSettingsWidget::zMoveRequested);
    connect(zOrder, &PropertyZOrderWidget::editingFinished, this, &PageSettingsWidget::settingFinished);
    layout->addWidget(zOrder);
    layout->addStretch(1);

    formatPanel->adjustSize();
    const QSize hint = formatPanel->sizeHint();
    int width = m_formatArea->viewport()->width();
    if (hint.height() > m_formatArea->viewport()->height() && m_formatArea->verticalScrollBar()->isVisible())
        width -= m_formatArea->verticalScrollBar()->width();
    formatPanel->resize(std::max(width, hint.width()), hint.height());
    return formatPanel;
}

QWidget* PageSettingsWidget::elementFormatPanel() const
{
    return m_formatArea->widget();
}

void PageSettingsWidget::replaceElementFormatPanel()
{
    retire(m_formatArea->takeWidget());
    // While a state is edited its element stays selected only to stand for the state: a restyle or a new place
    // reaches the state's elements alone.
    QList<Element*> styled = m_elements;
    styled.erase(std::remove_if(styled.begin(), styled.end(), state_util::isEditingStateOf), styled.end());
    QWidget* panel = createElementFormatPanel(styled);
    fitIntoOneWidth(*panel);
    m_formatArea->setWidget(panel);
    // Nothing scrolls sideways, so the area makes room for the panel's widest row beside the scroll bar.
    m_formatArea->setMinimumWidth(panel->minimumSizeHint().width()
                                  + m_formatArea->verticalScrollBar()->sizeHint().width()
                                  + 2 * m_formatArea->frameWidth());
}

void PageSettingsWidget::fitIntoOneWidth(QWidget& panel)
{
    // A list box would ask for the width of its longest choice, and the whole panel would widen with it.
    for (QComboBox* box : panel.findChildren<QComboBox*>()) {
        if (box->sizeAdjustPolicy() != QComboBox::AdjustToMinimumContentsLengthWithIcon) {
            box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            box->setMinimumContentsLength(kComboLetters);
        }
    }
}

void PageSettingsWidget::holdWidestFormatPanel()
{
    // The page's panel and each selection's take turns on the Format tab. The tab keeps the widest minimum that one of
    // them has needed, so that the canvas beside it does not move at every change of the selection.
    const int needed = std::max(m_pagePanel->minimumSizeHint().width(), m_formatArea->minimumWidth());
    m_formatPage->setMinimumWidth(std::max(m_formatPage->minimumWidth(), needed));
}

void PageSettingsWidget::retire(QWidget* formatPanel)
{
    if (!formatPanel)
        return;
    formatPanel->hide();
    // A retired panel may still be inside the handler that replaced it, but it hears of no change any more.
    if (m_layer) {
        const QList<QObject*> parts = formatPanel->findChildren<QObject*>() << formatPanel;
        const StateManager* states = m_layer->page() ? m_layer->page()->stateManager() : nullptr;
        for (QObject* part : parts) {
            disconnect(m_layer->elementManager(), nullptr, part, nullptr);
            if (states)
                disconnect(states, nullptr, part, nullptr);
        }
    }
    formatPanel->deleteLater();
}

void PageSettingsWidget::refresh(PropertyWidget* panel, int change)
{
    const bool blocked = panel->blockSignals(true);
    panel->onValueChanged(change);
    panel->blockSignals(blocked);
}

void PageSettingsWidget::onElementChanged(Element* element, int change, int propertyType, const QVariant&,
                                          void* trigger)
{
    if (trigger == this)
        return;
    // Refreshing may rebuild nothing, but iterate over a copy all the same: a panel's refresh runs foreign code.
    const QList<PropertyWidget*> panels = m_panels;
    auto refreshKinds = [&](std::initializer_list<ztc::PropertyType> kinds) {
        for (PropertyWidget* panel : panels) {
            if (panel != trigger && std::find(kinds.begin(), kinds.end(), panel->propertyType()) != kinds.end())
                refresh(panel, -1);
        }
    };
    switch (change) {
    case kTextAreaSwitched:
        refreshKinds({ztc::PropertyType::Text, ztc::PropertyType::Layout});
        return;
    case element_change::ClipShape:
        refreshKinds({ztc::PropertyType::Layout});
        return;
    case element_change::Locked:
        setLocked(selectionLocked(false));
        return;
    default:
        break;
    }
    if (!element)
        return;
    // A change that names no kind, as undo's new text content, may concern any record of the element.
    const bool anyKind = propertyType == 0;
    const ztc::Property* property = element->model()->GetPropertyByType(static_cast<ztc::PropertyType>(propertyType));
    if (!property && !anyKind)
        return;
    // A panel shows what its elements share, so a change of any of them may change what it shows, not only one of
    // the first element's, whose record it reads.
    for (PropertyWidget* panel : panels) {
        if (panel == trigger || !panel->elements().contains(element))
            continue;
        const ztc::Property* shown = element->model()->GetPropertyByType(panel->propertyType());
        if (shown && (anyKind || shown == property))
            refresh(panel, change);
    }
}

void PageSettingsWidget::setCurrentTab(int tab)
{
    m_tabs->setCurrentIndex(tab);
}

int PageSettingsWidget::currentTab() const
{
    return m_tabs->currentIndex();
}

void PageSettingsWidget::updateChildWidget(int tab)
{
    switch (tab) {
    case FormatTab:
        replaceElementFormatPanel();
        setLocked(selectionLocked(false));
        break;
    case EffectTab:
        m_effectList->setElements(m_elements);
        break;
    case TriggerTab:
        m_triggerList->setElements(m_elements);
        break;
    default:
        break;
    }
}

void PageSettingsWidget::mousePressEvent(QMouseEvent* event)
{
    QFrame::mousePressEvent(event);
    // A field passes on a press on its frame or its caption, yet takes the focus for it, as Qt gives the focus to
    // the first widget under the pointer that takes it on a click: that field keeps it, for the keys typed next.
    for (const QWidget* under = childAt(event->pos()); under && under != this; under = under->parentWidget()) {
        if (under->isEnabled() && (under->focusPolicy() & Qt::ClickFocus))
            return;
    }
    emit settingFinished();
}
