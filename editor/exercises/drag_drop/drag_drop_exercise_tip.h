#pragma once

#include <QGraphicsPixmapItem>

/// The marker that the canvas shows for a layer with a drag-and-drop exercise; a double click on it edits the
/// exercise. Its look follows its selection.
class DragDropExerciseTip : public QGraphicsPixmapItem
{
public:
    explicit DragDropExerciseTip(QGraphicsItem* parent = nullptr);

    int type() const override;
    void updatePixmap();

    /// Lets every layer item show this tip for a layer with an exercise.
    static void install();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
};
