#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class EditorView;
class Element;
class Layer;
class QUndoCommand;

/// The insert requests of the menu bar, the tool bar and the canvas for the page in front of an editor view: each
/// request that changes the document becomes one undo command, handed to `yield`. The dialogs and tasks that a
/// request needs (files, presentations, exercises) open over the view. It borrows the view, which owns it; GUI
/// thread.
class ContentInserter
{
    // The texts belong to the view, which shows them.
    Q_DECLARE_TR_FUNCTIONS(EditorView)

public:
    using Yield = std::function<void(QUndoCommand* command)>;

    ContentInserter(EditorView& view, Yield yield);

    /// The insert dispatcher for an element type name and a sub-type, as the pickers name them.
    void addElement(const QString& type, const QString& subType);
    void addImageElement();
    void addMediaElement(const QString& kind);
    /// `point` is where the files were dropped, or the view's kInvalidElementPos.
    void addFiles(const QStringList& paths, const QPoint& point);
    void addTableElement(int templateId);
    void addPPTComponent();
    /// Runs the exercise dialog over a copy of the current layer's exercise; confirmed, the copy is one undo step.
    void addDragDropExercise();
    /// The same for the layer's exercise that the canvas asks to edit.
    void editDragDropExercise(const Layer* layer);
    void changeElementName(const Element* element, const QString& name);

private:
    /// Asks for files in the previous folder, which becomes theirs, and adds them without a drop point.
    void addChosenFiles(const QString& caption, const QString& filter);
    /// The current layer of the page in front, or null.
    const Layer* currentLayer() const;
    void runDragDropEditor(const Layer* layer, bool editing, QWidget* parent);
    /// Has the platform convert a presentation, or a zip of its exported pages, and inserts what it makes.
    void convertPresentation(const QString& file);
    /// False, after the warning, when a file is over its kind's limit.
    bool checkFileSizes(const QStringList& paths);
    /// Adds the stored copies of the files in the order in which they were given.
    void onFilesImported(const QStringList& sources, const QHash<QString, QString>& newFileNames, const QPoint& point);

    EditorView& m_view;
    Yield m_yield;
};
