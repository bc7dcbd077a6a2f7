#pragma once

#include "player/export.h"

#include <QWidget>

namespace ztcp {

class Element;

/// A stand-in that hosts may create: the library shows no blank-filling exercise of its own.
class RAVINTA_EXPORT BlankFillingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BlankFillingWidget(QWidget* parent = nullptr);

    /// Has no effect.
    void setModel(Element* element);
};

} // namespace ztcp
