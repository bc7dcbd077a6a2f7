#pragma once

#include <QFrame>

class QPushButton;

/// The swatch button of the property panels: a fill or line colour as a framed chip, an icon for no colour or for
/// several values, or a "Select..." / "Substitute..." button for a picture. It only reports clicks.
class ColorFillFrame : public QFrame
{
    Q_OBJECT

public:
    explicit ColorFillFrame(QWidget* parent = nullptr);

    /// A transparent colour shows the no-colour icon; `several` wins over the colour.
    void updateBackgroundColor(const QColor& color, bool several);
    void updatePenColorStyleSheet(const QColor& color, bool several);
    void updateBackgroundPicture(const QString& path);

    void setText(const QString& text);
    void setToolTip(const QString& toolTip);
    void setCheckable(bool checkable);
    void setChecked(bool checked);

signals:
    void clicked(bool checked);

private:
    struct ChipStyles
    {
        const char* chip;
        const char* several;
        const char* none;
    };
    void showChip(const QColor& color, bool several, const ChipStyles& styles);

    QPushButton* m_button;
};
