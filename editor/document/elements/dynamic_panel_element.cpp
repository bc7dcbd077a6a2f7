/*
 * Keeps an element's list of editor pages in step with the panels stored in its model. The
 * constructor looks each stored panel's page up in the page manager; later operations change the
 * model list and m_pages together, so that one index serves both. Panel 0 is the one on show,
 * which is why moves and removals that touch it are announced while others only mark the element
 * modified. The background colour belongs to the element and is handed down to the pages, and
 * saving and modified checks reach those pages through beginToSave and relatedPages.
 */
#include "editor/document/elements/dynamic_panel_element.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/pages/page_manager.h"
#include "editor/document/triggers/trigger_util.h"
#include "model/elements/element_dynamic_panel.h"

namespace {

ztc::ElementDynamicPanel* panelModel(Element& element)
{
    return element.model()->As<ztc::ElementDynamicPanel>();
}

const ztc::ElementDynamicPanel* panelModel(const Element& element)
{
    return element.model()->As<ztc::ElementDynamicPanel>();
}

} // namespace

// The base constructor has already attached the element to its parent when this body runs. Without
// a panel model or a courseware the element simply stays without pages, and panelCount() answers
// 0.
DynamicPanelElement::DynamicPanelElement(ztc::Element* model, Layer* layer, Element* parent)
    : Element(model, layer, parent, true, true, false, false, false)
{
    const ztc::ElementDynamicPanel* panels = panelModel(*this);
    Courseware* courseware = this->courseware();
    if (!panels || !courseware)
        return;
    for (const ztc::ElementDynamicPanel::Panel* panel : panels->GetPanels()) {
        // Pages are looked up and not made here, so the page manager must already hold them when
        // the element is built.
        const SharedPage page = panel->page ? courseware->pageManager()->pageById(panel->page->GetId()) : SharedPage();
        if (!page)
            continue;
        // A title the page already has wins; the panel's name only fills an empty one.
        if (page->title().isEmpty())
            page->setTitle(QString::fromStdString(panel->name));
        // Only a colour that differs is given, or every opening would drop the page's picture and snapshot and
        // mark a document modified that nobody changed.
        if (page->backgroundColor() != backgroundColor()) {
            // Taking over the element's colour is no edit of the page, so a page that was
            // unmodified before is set back to that. One with edits of its own keeps its flag, or
            // those edits would no longer count as unsaved.
            const bool wasModified = page->isModified();
            page->setBackgroundColor(backgroundColor());
            if (!wasModified)
                page->setModified(false);
        }
        m_pages.append(page);
    }
}

DynamicPanelElement::~DynamicPanelElement() = default;

// Gives an invalid QColor when the model is no dynamic panel or the stored text is no colour Qt
// can read.
QColor DynamicPanelElement::backgroundColor() const
{
    const ztc::ElementDynamicPanel* panels = panelModel(*this);
    return panels ? QColor(QString::fromStdString(panels->GetBackgroundColor())) : QColor();
}

bool DynamicPanelElement::hasPanel(const QString& name) const
{
    const ztc::ElementDynamicPanel* panels = panelModel(*this);
    return panels && panels->GetPanel(name.toStdString());
}

QString DynamicPanelElement::panelName(int index) const
{
    const ztc::ElementDynamicPanel* panels = panelModel(*this);
    const ztc::ElementDynamicPanel::Panel* panel = panels ? panels->GetPanelAt(index) : nullptr;
    return panel ? QString::fromStdString(panel->name) : QString();
}

// Compares page addresses, not ids, so the argument has to be the very page object held here. Any
// other page gives -1.
int DynamicPanelElement::panelIndexOf(const Page* page) const
{
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].Get() == page)
            return i;
    }
    return -1;
}

QString DynamicPanelElement::panelSnapshot(int index) const
{
    const ztc::ElementDynamicPanel* panels = panelModel(*this);
    const ztc::ElementDynamicPanel::Panel* panel = panels ? panels->GetPanelAt(index) : nullptr;
    return panel ? QString::fromStdString(panel->snapshot) : QString();
}

void DynamicPanelElement::setPanelSnapshot(int index, const QString& resourceId)
{
    ztc::ElementDynamicPanel* panels = panelModel(*this);
    ztc::ElementDynamicPanel::Panel* panel = panels ? panels->GetPanelAt(index) : nullptr;
    if (!panel)
        return;
    panel->snapshot = resourceId.toStdString();
    notifyChanged(element_change::DynamicPanelPages, QVariant());
}

// Does nothing once a picture is stored, so calling it again cannot replace one. It reports
// through reportUnmodified, which tells the listeners but skips the modified flag.
void DynamicPanelElement::fillPanelSnapshot(int index, const QString& resourceId)
{
    ztc::ElementDynamicPanel* panels = panelModel(*this);
    ztc::ElementDynamicPanel::Panel* panel = panels ? panels->GetPanelAt(index) : nullptr;
    if (!panel || !panel->snapshot.empty())
        return;
    panel->snapshot = resourceId.toStdString();
    reportUnmodified(element_change::DynamicPanelPages, ztc::PropertyType(0), nullptr);
}

// The second half of adding a panel: the caller has just appended the panel to the model, and
// appending the page here keeps both lists at the same length and order. The page takes the
// panel's name and the element's colour whatever it had before.
void DynamicPanelElement::appendPage(const SharedPage& page, const QString& name)
{
    page->setTitle(name);
    page->setBackgroundColor(backgroundColor());
    m_pages.append(page);
}

// The checks run before a page is requested, so a name already taken leaves no stray page in the
// page manager.
bool DynamicPanelElement::addPanel(const QString& name, Id pageId)
{
    ztc::ElementDynamicPanel* panels = panelModel(*this);
    Courseware* courseware = this->courseware();
    if (!panels || !courseware || hasPanel(name))
        return false;
    const SharedPage page = courseware->pageManager()->newPage(pageId, false, {});
    if (!page)
        return false;
    // The model panel gets the page's own shared model, so later edits to the page are edits to
    // what the panel stores.
    panels->AddPanel(name.toStdString(), page->sharedModel());
    appendPage(page, name);
    return true;
}

// The copy goes to the end, not next to its source: copying panel 0 of three gives panel 3.
bool DynamicPanelElement::copyPanel(int index, const QString& name, Id pageId)
{
    ztc::ElementDynamicPanel* panels = panelModel(*this);
    Courseware* courseware = this->courseware();
    if (!panels || !courseware || index < 0 || index >= panelCount() || hasPanel(name))
        return false;
    // A page the manager already holds under the given id is used as it is, without copying. Only
    // when the id is 0 or unknown is the source panel's page copied.
    SharedPage page = pageId != 0 ? courseware->pageManager()->pageById(pageId) : SharedPage();
    if (!page)
        page = courseware->pageManager()->copyPage(m_pages[index]->id(), false, 0);
    if (!page)
        return false;
    // The picture's id is copied out before AddPanel, so no pointer into the panel list is held
    // while the list grows. The new panel starts with the same picture as its source.
    const std::string snapshot = panels->GetPanelAt(index)->snapshot;
    panels->AddPanel(name.toStdString(), page->sharedModel())->snapshot = snapshot;
    appendPage(page, name);
    return true;
}

// Panel 0 has nothing above it, so the lowest index accepted is 1. The range check also covers the
// model: m_pages is filled only after panelModel has answered, so an index in range means there is
// a panel model to use.
void DynamicPanelElement::moveUpPanel(int index)
{
    if (index < 1 || index >= panelCount())
        return;
    m_pages.swapItemsAt(index - 1, index);
    panelModel(*this)->MoveUpPanel(index);
    // The order is stored, so any move is a modification; the first panel is what the canvas shows.
    if (index == 1)
        notifyChanged(element_change::DynamicPanelPages, ztc::PropertyType(0), this);
    else
        setModified(true);
}

// The mirror of moveUpPanel: with three panels, 0 and 1 are accepted and 2 is not. Moving panel 0
// down brings another panel to the front, which the listeners have to hear about.
void DynamicPanelElement::moveDownPanel(int index)
{
    if (index < 0 || index >= panelCount() - 1)
        return;
    m_pages.swapItemsAt(index, index + 1);
    panelModel(*this)->MoveDownPanel(index);
    if (index == 0)
        notifyChanged(element_change::DynamicPanelPages, ztc::PropertyType(0), this);
    else
        setModified(true);
}

void DynamicPanelElement::renamePanel(int index, const QString& name)
{
    if (index < 0 || index >= panelCount())
        return;
    // Read before the name is overwritten, since the trigger update below needs both the old and
    // the new name.
    const QString oldName = QString::fromStdString(panelModel(*this)->GetPanelAt(index)->name);
    panelModel(*this)->GetPanelAt(index)->name = name.toStdString();
    m_pages[index]->setTitle(name);
    setModified(true);
    trigger_util::updateChangeDynamicStateAction(page(), this, trigger_util::DynamicActionState::Renamed, oldName,
                                                 name);
}

void DynamicPanelElement::removePanel(int index)
{
    if (index < 0 || index >= panelCount())
        return;
    // Both lists lose the same entry before anything is announced, so a listener that asks for
    // panels by index sees matching names and pages.
    panelModel(*this)->RemovePanel(index);
    m_pages.removeAt(index);
    if (index == 0)
        notifyChanged(element_change::DynamicPanelPages, ztc::PropertyType(0), this);
    else
        setModified(true);
    trigger_util::updateChangeDynamicStateAction(page(), this, trigger_util::DynamicActionState::Removed, {}, {});
}

// With "Panel1" and "Panel2" taken, the base "Panel" gives "Panel3". The loop tests each candidate
// after it has been cut, so a shortened name is checked against the existing ones too.
QString DynamicPanelElement::getUniqueName(const QString& base) const
{
    QString candidate = base + QLatin1Char('1');
    for (int n = 2; hasPanel(candidate); ++n) {
        candidate = base + QString::number(n);
        // The front is dropped and the number kept: "LongPanelName2" has 14 characters and becomes
        // "ngPanelName2".
        if (candidate.size() > kMaxNameLength)
            candidate = candidate.right(kMaxNameLength);
    }
    return candidate;
}

// The panels' pages are not children of the element, so the base class does not reach them and
// they are prepared here.
void DynamicPanelElement::beginToSave()
{
    Element::beginToSave();
    for (const SharedPage& page : qAsConst(m_pages))
        page->beginToSave();
}

// The base class asks for these pages when it checks or clears the modified state, so an edit
// inside a panel counts as an edit of this element.
QList<const Page*> DynamicPanelElement::relatedPages() const
{
    QList<const Page*> pages;
    for (const SharedPage& page : m_pages) {
        if (page)
            pages.append(page.Get());
    }
    return pages;
}

// Runs at the end of every report, after the listeners have been told. Only a change of the
// background colour concerns the pages; the colour is read back from the model, so it has to be
// stored there before the change is reported.
void DynamicPanelElement::onPropertyChanged(int kind, int /*propertyType*/, const QVariant& /*value*/)
{
    if (kind != element_change::BackgroundBorderColor)
        return;
    for (const SharedPage& page : qAsConst(m_pages))
        page->setBackgroundColor(backgroundColor());
}
