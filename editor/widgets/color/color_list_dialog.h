#pragma once

#include "base/widgets/dialog.h"

#include <QColor>
#include <QList>

/// Edits a courseware's theme colours: each one a swatch, its code and five shades mixed from it. An edit takes effect
/// in colorList() as soon as its field finishes editing; the owner reads the list after an accepted exec().
class ColorListDialog : public ztcb::Dialog
{
    Q_OBJECT

public:
    ColorListDialog(const QList<QString>& colors, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~ColorListDialog() override;

    QList<QString> colorList() const { return m_colors; }

    /// White of alpha 191, 127 and 63, then black of alpha 63 and 102: the three lighter and two darker shades.
    static QList<QColor> constMixColors();
    /// `overlay` painted over `base`.
    static QColor blendColors(const QColor& base, const QColor& overlay);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void onColorEditFinished(const QString& color);

private:
    void setupUi();

    QList<QString> m_colors;
};
