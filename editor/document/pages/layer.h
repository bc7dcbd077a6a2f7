#pragma once

#include "editor/document/id.h"
#include "editor/document/read_only_list.h"
#include "model/layer.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <utility>

class Courseware;
class Element;
class ElementManager;
class LayerSelectionModel;
class Page;

/// One layer of a page, with its elements, their selection and its drag-and-drop exercise. The page owns it.
class Layer : public QObject
{
    Q_OBJECT

public:
    /// The states of updateDragDropExerciseTip().
    static constexpr int kHasExercise = 1;
    static constexpr int kHasNoExercise = 2;

    /// Wraps a layer of the page's model, and drops from its exercise what names elements that are gone.
    Layer(Page* page, ztc::Layer* model);
    ~Layer() override;

    ztc::Layer* model() { return m_model; }
    const ztc::Layer* model() const { return m_model; }
    Page* page() { return m_page; }
    const Page* page() const { return m_page; }
    const Courseware* courseware() const;
    Courseware* courseware() { return const_cast<Courseware*>(std::as_const(*this).courseware()); }
    ElementManager* elementManager() { return m_elementManager; }
    const ElementManager* elementManager() const { return m_elementManager; }
    LayerSelectionModel* selectionModel() const { return m_selectionModel; }

    Id id() const { return m_model->GetId(); }
    bool isBaseLayer() const { return m_model->IsBaseLayer(); }
    /// Changed through the page, which announces it.
    int zValue() const { return m_model->GetIndex(); }

    // None of the setters marks anything modified.
    QString name() const { return QString::fromStdString(m_model->GetName()); }
    /// The name as the user reads it: the base layer's automatic name, which documents keep as it stands, translated.
    QString displayName() const;
    void setName(const QString& name);
    QString color() const { return QString::fromStdString(m_model->GetColor()); }
    void setColor(const QString& color) { m_model->SetColor(color.toStdString()); }
    /// Whether the player shows the layer at first.
    bool isVisible() const { return m_model->IsVisible(); }
    void setVisible(bool visible);
    /// Whether the canvas shows it.
    bool isSceneVisible() const { return m_model->IsSceneVisible(); }
    void setSceneVisible(bool visible);
    bool isSelected() const { return m_model->IsSelected(); }
    /// Unselecting the layer unselects its elements first.
    void setSelected(bool selected);
    bool isExpanded() const { return m_model->IsExpanded(); }

    /// The top-level elements, as the element manager holds them.
    const QList<Element*>& elements();
    ReadOnlyList<Element> elements() const;

    // A layer has no flag of its own: these go to its elements.
    bool isModified() const;
    bool isTextModified() const;
    void setModified(bool modified);

    bool isReady() const;
    void beginToSave();

    /// Without elements, left and top are at the page's content size, and right and bottom at 0.
    QRect elementBoundingRect() const;
    /// A web widget among the elements, their groups' members at any depth and their states' looks.
    bool containsWidgetElement() const;
    // These look at top-level elements.
    bool containsSummaryControlElement() const;
    bool containsHiddenElement() const;
    /// The pages of the layer's dynamic panels.
    QList<const Page*> relatedPages() const;
    QList<Page*> relatedPages() { return writableParts(std::as_const(*this).relatedPages()); }
    /// Appends the elements of that model type: those on panel pages, then the layer's own and its groups' members.
    void enumElementsByType(QList<const Element*>& out, const QString& type) const;
    void enumElementsByType(QList<Element*>& out, const QString& type)
    {
        QList<const Element*> found;
        std::as_const(*this).enumElementsByType(found, type);
        out.append(writableParts(found));
    }

    const ztc::DragDropExercise& exercise() const { return m_model->GetExercise(); }
    /// Stores a copy, which gets an id if it has no proper one.
    void setExercise(const ztc::DragDropExercise& exercise);
    bool containsExercise() const { return !exercise().questions.empty(); }
    /// The exercise's buttons, targets and correct inputs; an id may repeat.
    QList<Id> exerciseElements() const;
    bool isExerciseElement(const Element* element) const;

    /// For the command that edits the layer's exercise.
    void announceUpdateDragDropExerciseTip(int state) { emit updateDragDropExerciseTip(state, QPrivateSignal()); }
    /// For the command that folds or unfolds the layer in the list.
    void announceExpandedStateChanged(bool expanded) { emit expandedStateChanged(expanded, QPrivateSignal()); }

signals:
    void aboutToBeDestroyed(QPrivateSignal);
    void selectedStateChanged(bool selected, QPrivateSignal);
    /// Emitted by the command that writes the model's flag.
    void expandedStateChanged(bool expanded, QPrivateSignal);
    void visibleStateChanged(QPrivateSignal);
    void sceneVisibleStateChanged(bool visible, QPrivateSignal);
    void nameChanged(const QString& name, QPrivateSignal);
    void exerciseChanged(bool valid, QPrivateSignal);
    /// Emitted by the command that edits the exercise.
    void updateDragDropExerciseTip(int state, QPrivateSignal);

private:
    Page* m_page;
    ztc::Layer* m_model;
    ElementManager* m_elementManager = nullptr;
    LayerSelectionModel* m_selectionModel = nullptr;
};
