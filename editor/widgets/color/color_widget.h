#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPointer>

class ColorPickerPrivate;
class ColorSquare;
class ColorSubFrame;
class Courseware;
class GradientSlider;
class LineEdit;
class QLabel;
class QMouseEvent;
class QPushButton;
namespace ztcb {
class Slider;
}

/// The editor's colour chooser: a frameless popup under a colour button with the current colour and its hex code,
/// the theme palette, opacity, the nine collection colours and the hue and value field. It deletes itself on closing.
/// While it lives it filters the events of the whole application. The users read getSelectColor() on selectColor().
class ColorWidget : public QFrame
{
    Q_OBJECT

public:
    enum ColorMode { NormalMode = 0, ThemeEditMode = 1, AbsorbMode = 2 };

    static constexpr int kCellCount = 60;
    static constexpr int kSlotCount = 9;

    /// `courseware` is the open one, or null: it gives the theme colours, and a template's may be edited in a
    /// dialog over `dialogParent`, the main window, which is the one write of the popup (it has no undo step).
    ColorWidget(QWidget* anchor, QWidget* parent, const Courseware* courseware = nullptr,
                QWidget* dialogParent = nullptr);
    ~ColorWidget() override;

    /// Shows the colour and the collection colours; emits nothing.
    void setSelectColor(QString name);
    QColor getSelectColor() const { return m_color; }
    /// Below the anchor's bottom centre, moved left by `offset`, or above it when the screen ends.
    void centerTo(QWidget* anchor, int offset);
    void setAlphaButtonVisible(bool visible);
    ColorMode mode() const { return m_mode; }
    void setMode(ColorMode mode);
    void initThemeColors();
    /// From the first ten, with their five shades each; fewer than ten are ignored.
    void setColors(const QList<QString>& colours);
    QList<QString> themeColors() const { return m_themeColors; }
    void updateColorsStyleSheet();
    /// Shows an opacity in percent without touching the colour.
    void setAlpha(int percent);
    /// The stored form of the collection slots: #aarrggbb or empty, slot 0 first.
    QList<QString> getSCColorStringList() const;
    const QList<ColorSubFrame*>& collectionSlots() const { return m_slots; }
    bool isMoreExpanded() const { return m_moreExpanded; }

signals:
    void selectColor();
    void closeColor();

public slots:
    void updateWidgets();
    void onSetCurrentColor(const QColor& color);
    void onReleaseColorPicker();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setupUi();
    void connectControls();
    QFrame* cell(int number) const;

    // Showing a colour
    void showHex(const QColor& color);
    void showSwatch(const QColor& color);
    void showHue(const QColor& color);
    void showInSquare(const QColor& color);
    void showAlpha(const QColor& color);

    void onSettingsClicked();
    void onHideClicked();
    void onScClicked();
    void onAlphaClicked();
    void onAbsorbClicked();
    void onColorTextEditFinished();
    void onColorAlphaEditFinished();
    void onOpacitySliderChanged(int alpha);
    void onHueReleased();
    void onCellClicked(QFrame* cell);
    void onCollectionColorClicked(const QString& name);
    void endPick();
    bool mouserPressFilter(QObject* watched, QMouseEvent* event);
    bool mouserReleaseFilter(QObject* watched, QMouseEvent* event);
    void pickUnderCursor(const QPoint& global);

    // Collection colours
    void createSlots();
    void showScColors();
    void saveScColors() const;
    void beginDrop(QMouseEvent* event, QWidget* pressed);
    bool dropMove(QMouseEvent* event);

    QPointer<QWidget> m_anchor;
    QPointer<const Courseware> m_courseware;
    QPointer<QWidget> m_dialogParent;
    ColorMode m_mode = NormalMode;
    QColor m_color;
    QList<QString> m_themeColors;
    int m_selectedCell = -1;
    QWidget* m_previousCell = nullptr;
    QWidget* m_currentCell = nullptr;
    QList<ColorSubFrame*> m_slots;
    ColorPickerPrivate* m_picker = nullptr;
    bool m_moreExpanded = false;
    bool m_closing = false; ///< The focus that the closing takes is no reason to announce it.
    bool m_pressArmed = false;
    bool m_dragArmed = false;
    QPoint m_pressPoint;
    QWidget* m_pressed = nullptr;
    QPoint m_pressOffset;
    QString m_shownHex;     ///< What the hex edit showed last, to tell an edit from a mere focus change.
    QString m_shownPercent; ///< Likewise for the opacity edit.

    // The form
    QFrame* m_frame = nullptr;
    QFrame* m_swatch = nullptr;
    LineEdit* m_hexEdit = nullptr;
    QPushButton* m_alphaButton = nullptr;
    QPushButton* m_absorbButton = nullptr;
    QFrame* m_paletteFrame = nullptr;
    QPushButton* m_settingsButton = nullptr;
    ztcb::Slider* m_opacitySlider = nullptr;
    LineEdit* m_opacityEdit = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_hideButton = nullptr;
    QLabel* m_moreLabel = nullptr;
    QFrame* m_moreFrame = nullptr;
    GradientSlider* m_hueSlider = nullptr;
    ColorSquare* m_square = nullptr;
    QBoxLayout* m_slotRow = nullptr;
    QBoxLayout* m_colorLayout = nullptr;
    QBoxLayout* m_selectRow = nullptr;
};
