#pragma once

#include <QFrame>

/// The picker of shapes and lines. Every button is named after the element type that it inserts, and the picker
/// reports that name.
class ShapeSelectorWidget : public QFrame
{
    Q_OBJECT

public:
    explicit ShapeSelectorWidget(QWidget* parent = nullptr);

    /// The type names, shapes first, in the order of the grid.
    static const QStringList& shapeTypes();
    static const QStringList& lineTypes();

signals:
    void clicked(const QString& type);

private:
    void onShapeClicked();
};
