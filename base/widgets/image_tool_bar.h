#pragma once

#include <QFrame>

class QLabel;

namespace ztcb {

/// The image viewer's zoom buttons, with the zoom between them.
class ImageToolBar : public QFrame
{
    Q_OBJECT

public:
    explicit ImageToolBar(QWidget* parent = nullptr);

    void setFactor(double factor);
    /// A zoom factor in whole percent, such as "125%".
    static QString factorText(double factor);

signals:
    /// Asks for the zoom to change by `factor`, which is negative for zooming out.
    void zoomIn(double factor);

private:
    QWidget* createButton(const char* objectName, double step);

    QLabel* m_label;
};

} // namespace ztcb
