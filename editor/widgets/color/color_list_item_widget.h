#pragma once

#include <QFrame>

class LineEdit;
class QLabel;

/// One theme colour of the ColorListDialog: swatch "lbl_0", the code, and the shades "lbl_1" to "lbl_5".
class ColorListItemWidget : public QFrame
{
    Q_OBJECT

public:
    ColorListItemWidget(const QColor& color, int index, QWidget* parent = nullptr);

    int index() const { return m_index; }

signals:
    /// "#rrggbb" in lower case: the alpha of an eight-digit code is dropped.
    void editFinished(QString color);

private slots:
    void onColorEditFinished();

private:
    void showShades(const QColor& base);

    int m_index;
    QLabel* m_swatch;
    QList<QLabel*> m_shades;
    LineEdit* m_edit;
    QString m_shownText; ///< The code as the field showed it last; it comes back for a code that names no colour.
};
