#pragma once

#include "editor/document/elements/element.h"
#include "editor/document/pages/page.h"

/// An element that shows one of several named panels, each a page of its own that the page manager holds. Panel
/// operations change the document directly; nothing of them is on the undo stack.
class DynamicPanelElement : public Element
{
public:
    /// Names are cut to this length, from the front, so that the number stays visible.
    static constexpr int kMaxNameLength = 12;

    DynamicPanelElement(ztc::Element* model, Layer* layer, Element* parent);
    ~DynamicPanelElement() override;

    int panelCount() const { return m_pages.size(); }
    bool hasPanel(const QString& name) const;
    /// Empty outside the range.
    QString panelName(int index) const;
    const Page* panelPage(int index) const { return m_pages.value(index).Get(); }
    Page* panelPage(int index) { return m_pages.value(index).Get(); }
    int panelIndexOf(const Page* page) const;
    /// The resource id of the picture of the panel's page that the state list shows; empty outside the range.
    QString panelSnapshot(int index) const;
    /// Stores a picture taken of the panel's page: derived from the page as it is drawn, so no edit of its own.
    void setPanelSnapshot(int index, const QString& resourceId);
    /// Gives a state that has no picture, as in a lesson made elsewhere, the one drawn of its page as it is stored.
    /// Like a page's first thumbnail it marks nothing modified; the views show it.
    void fillPanelSnapshot(int index, const QString& resourceId);

    /// False when the name is taken or no page can be made. A page id of 0 draws a fresh one.
    bool addPanel(const QString& name, Id pageId);
    /// Appends a copy of the panel at `index`.
    bool copyPanel(int index, const QString& name, Id pageId);
    void moveUpPanel(int index);
    void moveDownPanel(int index);
    /// Any name is accepted; the change-state actions of the page follow.
    void renamePanel(int index, const QString& name);
    void removePanel(int index);
    /// `base` with the first free number.
    QString getUniqueName(const QString& base) const;

    void beginToSave() override;
    using Element::relatedPages;
    QList<const Page*> relatedPages() const override;

protected:
    void onPropertyChanged(int kind, int propertyType, const QVariant& value) override;

private:
    void appendPage(const SharedPage& page, const QString& name);
    QColor backgroundColor() const;

    QList<SharedPage> m_pages; // Entry i is the page of the model's panel i.
};
