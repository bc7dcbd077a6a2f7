#pragma once

#include "editor/properties/shape/style_panel.h"
#include "model/properties/property_background_border.h"
#include "model/properties/property_line_style.h"
#include "model/properties/property_pen_style.h"
#include "model/properties/property_shape.h"

// The panels of fills, borders, lines and pens: each lays out its fields on the common body.

/// Fill and border of closed shapes, text boxes and wordpads, with the corner radius of the kinds that round them.
class PropertyShapeWidget : public StylePanel<ztc::PropertyShape>
{
    Q_OBJECT

public:
    PropertyShapeWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                        QWidget* parent = nullptr);

    /// Whether one of the elements is of a kind that rounds its corners.
    static bool isRadiusEnabled(const QList<Element*>& elements);

protected:
    /// A text box's border set to no colour loses its width in the same step.
    void beforeNotify(Element* element, int change) override;
};

/// Colour, width and dashes of lines and arcs.
class PropertyLineStyleWidget : public StylePanel<ztc::PropertyLineStyle>
{
    Q_OBJECT

public:
    PropertyLineStyleWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                            QWidget* parent = nullptr);
};

/// The pen with which a wordpad is drawn on.
class PropertyPenStyleWidget : public StylePanel<ztc::PropertyPenStyle>
{
    Q_OBJECT

public:
    PropertyPenStyleWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                           QWidget* parent = nullptr);
};

/// Background and border of dynamic panels.
class PropertyBackgroundBorderWidget : public StylePanel<ztc::PropertyBackgroundBorder>
{
    Q_OBJECT

public:
    PropertyBackgroundBorderWidget(Courseware* courseware, ztc::Property& property, const QList<Element*>& elements,
                                   QWidget* parent = nullptr);
};
