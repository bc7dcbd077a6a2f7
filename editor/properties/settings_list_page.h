#pragma once

#include <QList>
#include <QWidget>

class Element;
class Layer;
#include <QUndoCommand>

/// A page of the settings panel's Effect or Trigger tab: the list of the selection's effects or triggers. The editors
/// that own those lists derive from it and register a maker with PropertyPanelRegistry; until one is registered the
/// tab shows this empty page.
class SettingsListPage : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsListPage(QWidget* parent = nullptr);

    /// Binds the list to a layer and its page; null unbinds.
    virtual void setLayer(Layer* layer);
    /// The selected elements, in selection order; empty for the page's or layer's own list.
    virtual void setElements(const QList<Element*>& elements);

signals:
    /// An edit is complete; the receiver pushes the command and owns it.
    void undoCommandYielded(QUndoCommand* command);
};
