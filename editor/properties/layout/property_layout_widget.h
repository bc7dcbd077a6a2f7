#pragma once

#include "editor/properties/property_widget.h"
#include "model/elements/element_pic.h"

#include <QSizeF>

class LineEdit;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace ztcb {
class Slider;
}

/// The panel of the geometry record that every element carries: position, size, opacity and rotation of the
/// selected elements, their flips, and the clip shape of a single picture. It is always the last property panel.
class PropertyLayoutWidget : public PropertyWidget
{
    Q_OBJECT

public:
    PropertyLayoutWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                         QWidget* parent = nullptr);

    void onValueChanged(int change) override;

    /// The largest minimum width and height over the selection.
    QSizeF elementsMinimumSize() const;
    /// The smallest maximum width and height over the selection.
    QSizeF elementsMaximumSize() const;

    /// Gives the single selected picture that clip shape and asks for clip editing; no undo step.
    void setClip(ztc::ClipShape shape);

signals:
    void clipRequested(int shape);

private:
    enum class Axis { X, Y };
    enum class Side { Width, Height };

    void decideRows();
    void setupUi();
    QHBoxLayout* addRow(QVBoxLayout* column, const char* labelName, const QString& label);
    QSpinBox* addNumberBox(QHBoxLayout* row, const char* name, const char* innerName, const QString& inner);
    void connectControls();

    void refreshSize(QSpinBox* box, double minimum, double maximum, int value, bool enabled);
    void showDifferences();

    void onPositionChanged(Axis axis, int value);
    void onSizeChanged(Side side, int value);
    /// False when a group of the selection cannot shrink to `value`.
    bool acceptsSize(Side side, int value) const;
    void onOpacitySliderChanged(int value);
    void onOpacityEditingFinished();
    void writeOpacity(int value);
    void onRotationSliderChanged(int value);
    void onRotationEditingFinished();
    void onFlip(bool horizontal);
    void setFlipRotation(Element* element);

    const ztc::PropertyLayout& layout() const;

    bool m_opacityRow = true;
    bool m_rotationRow = true;
    bool m_flipRow = false;
    bool m_clipRow = false;
    // Whether the user typed into the number boxes since they were last shown; only typed text is applied.
    bool m_opacityEdited = false;
    bool m_degreeEdited = false;

    QSpinBox* m_x = nullptr;
    QSpinBox* m_y = nullptr;
    QSpinBox* m_width = nullptr;
    QSpinBox* m_height = nullptr;
    ztcb::Slider* m_opacity = nullptr;
    LineEdit* m_opacityNumber = nullptr;
    ztcb::Slider* m_rotation = nullptr;
    LineEdit* m_degree = nullptr;
    QPushButton* m_flipHorizontal = nullptr;
    QPushButton* m_flipVertical = nullptr;
    QButtonGroup* m_clipGroup = nullptr;
};
