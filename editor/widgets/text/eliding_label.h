#pragma once

#include <QLabel>

/// A one-line label of plain text: as wide as its text where there is room, cut with "…" where there is not, and
/// asking for no width of its own. Its text stays whole, for the readers of text().
class ElidingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
