/*
 * Runs the colour popup around one current colour, m_color, which palette cells, hex field, hue
 * slider, square, opacity controls and screen picking can change. A handler stores the colour,
 * brings the other controls in line through the show helpers and emits selectColor(); a screen
 * picking emits it once, at its end. m_mode keeps the popup open while the theme dialog or a
 * picking takes the focus; in normal mode, losing the focus closes it. Closing also schedules its
 * deletion, so an owner must not rely on the pointer afterwards.
 */
#include "editor/widgets/color/color_widget.h"

#include "base/log_stream.h"
#include "base/widgets/slider.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/outside_undo.h"
#include "editor/widgets/color/chip_edge.h"
#include "editor/widgets/color/color_list_dialog.h"
#include "editor/widgets/color/color_picker_private.h"
#include "editor/widgets/color/color_square.h"
#include "editor/widgets/color/gradient_slider.h"
#include "editor/widgets/text/line_edit.h"
#include "editor/widgets/translucent_popup.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>

namespace {

constexpr int kTemplateType = 101; // The courseware type of a courseware template.
constexpr int kBaseColors = 10;
constexpr int kHueMaximum = 359;
constexpr QSize kCollapsedSize(245, 390);
constexpr QSize kCollapsedFrameSize(230, 375);
constexpr QSize kExpandedSize(245, 615);
constexpr QSize kExpandedFrameSize(230, 600);
constexpr QSize kThemeDialogSize(368, 478);

// Laid out as setColors() lays out a theme: ten bases, then five rows of their shades. Cell
// "col_N" shows entry N - 1, so "col_13" is "#cdf0c6", the lightest shade of "#39c51d". The first
// two columns hold greys of their own instead of mixed shades.
const char* const kBuiltInPalette[ColorWidget::kCellCount] = {
    "#fefefe", "#333333", "#39c51d", "#00eab6", "#00ccf5", "#2873f4", "#675cf0", "#e72cc4", "#fa0f1d", "#ffba00",
    "#d9d9d9", "#bfbfbf", "#cdf0c6", "#bffaed", "#bff2fc", "#c9dcfc", "#d7d4f9", "#f9caf0", "#fec3c6", "#ffeebf",
    "#cccccc", "#999999", "#9ce28e", "#80f5db", "#80e6fa", "#94b9fa", "#afa9f3", "#f396e2", "#fd878e", "#ffdd80",
    "#b2b2b2", "#737373", "#6bd456", "#40efc8", "#40d9f8", "#5e96f7", "#867eec", "#ed61d3", "#fb4b56", "#ffcb40",
    "#999999", "#4d4d4d", "#2b9416", "#00af88", "#0099b8", "#1e56b7", "#463eac", "#ad2193", "#bb0b16", "#bf8b00",
    "#7f7f7f", "#262626", "#1e6b0f", "#008c6d", "#007a93", "#184592", "#3e3790", "#8b1a76", "#960911", "#997000",
};

const char kPlainCell[] = "QFrame{background:%1;min-width:13px;max-width:13px;min-height:13px; max-height:13px;border: "
                          "1px solid %2;border-radius: 1px;}";
const char kSelectedCell[] = "QFrame{background:%1;min-width:13px;max-width:13px;min-height:13px; "
                             "max-height:13px;border:1px solid #ffffff;border-radius: 1px;}";
const char kSwatch[] = "QFrame#selFrame{background:rgb(%1,%2,%3);border:1px solid %4;border-radius: 2px;}";
const char kShadow[] = "ColorWidget QFrame#frame {border-width:10px;border-image:url(:/images/widget/"
                       "window_shadow_black_bg.png) 10 10 10 10 stretch stretch;}";

QString plainCellStyle(const QString& colour)
{
    return QString(QLatin1String(kPlainCell)).arg(colour, chipEdge(QColor(colour)));
}

/// The number N of a cell named "col_N"; 0 for another name.
int cellNumber(const QObject* cell)
{
    const QString name = cell->objectName();
    return name.startsWith(QLatin1String("col_")) ? name.mid(4).toInt() : 0;
}

/// Short hex texts are padded by repetition or with leading zeros.
QString padHex(const QString& text)
{
    // Three digits repeat as a block: "f80" becomes "f80f80", not "ff8800" as in CSS. An empty
    // text stays empty and is refused later as no colour.
    switch (text.size()) {
    case 1:
        return QStringLiteral("00000") + text;
    case 2:
        return text + text + text;
    case 3:
        return text + text;
    case 4:
        return QStringLiteral("00") + text;
    case 5:
        return QStringLiteral("0") + text;
    default:
        return text;
    }
}

} // namespace

ColorWidget::ColorWidget(QWidget* anchor, QWidget* parent, const Courseware* courseware, QWidget* dialogParent)
    : QFrame(parent)
    , m_anchor(anchor)
    , m_courseware(courseware)
    , m_dialogParent(dialogParent)
{
    setupUi();
    translucent_popup::setTranslucent(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint);
    // The popup must be able to hold the focus, because losing it is what closes the popup.
    setFocusPolicy(Qt::ClickFocus);

    m_hueSlider = new GradientSlider(this);
    m_hueSlider->setMaximum(kHueMaximum);
    m_hueSlider->setOrientation(Qt::Horizontal);
    // If dragging this slider took the focus, focusOutEvent() would close the popup, as the slider
    // is not among the inputs it exempts.
    m_hueSlider->setFocusPolicy(Qt::NoFocus);
    m_colorLayout->addWidget(m_hueSlider);
    m_square = new ColorSquare(m_frame);
    m_square->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_colorLayout->addWidget(m_square);

    m_hexEdit = new LineEdit(this);
    m_hexEdit->setObjectName(QStringLiteral("color_line_edit"));
    m_hexEdit->setAlignment(Qt::AlignCenter);
    m_selectRow->insertWidget(2, m_hexEdit);
    m_hexEdit->setMaxLength(6);
    m_swatch->installEventFilter(this);
    m_hexEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[A-Fa-f0-9_]+$")), m_hexEdit));

    // Six hues 60 degrees apart, then red again, so that the gradient ends where the colour circle
    // closes.
    QVector<QColor> hues;
    for (int h = 0; h < 360; h += 60)
        hues << QColor::fromHsv(h, 255, 255, 255);
    hues << QColor(Qt::red);
    m_hueSlider->setColors(hues);
    m_moreFrame->hide();

    // The theme list comes first, because its size bounds the loops over the cells.
    initThemeColors();
    for (int n = 1; n <= m_themeColors.size(); ++n)
        if (QFrame* c = cell(n))
            c->installEventFilter(this);
    updateColorsStyleSheet();
    createSlots();

    const bool isTemplate = m_courseware && m_courseware->info().coursewareType == kTemplateType;
    m_settingsButton->setVisible(isTemplate);
    if (isTemplate)
        connect(m_settingsButton, &QPushButton::clicked, this, &ColorWidget::onSettingsClicked);
    m_opacityEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), this));
    qApp->installEventFilter(this);
    connectControls();

    adjustSize();
    // The range is set before the connection, so that a value moved by the new limits does not
    // count as a user's edit.
    m_opacitySlider->setRange(0, 255);
    connect(m_opacitySlider, &QSlider::valueChanged, this, &ColorWidget::onOpacitySliderChanged);
    setFixedSize(kCollapsedSize);
    m_frame->setFixedSize(kCollapsedFrameSize);
}

ColorWidget::~ColorWidget()
{
    // Events of the whole application pass through this filter; none should reach the popup while
    // it is torn down.
    qApp->removeEventFilter(this);
    // A field that loses the focus during destruction would report a finished edit to a popup that
    // is going away.
    disconnect(m_hexEdit, nullptr, this, nullptr);
    disconnect(m_opacityEdit, nullptr, this, nullptr);
    // Destroyed in the middle of a picking, the popup would otherwise leave its override cursor on
    // the whole application.
    if (m_mode == AbsorbMode) {
        releaseMouse();
        releaseKeyboard();
        QApplication::restoreOverrideCursor();
    }
}

void ColorWidget::connectControls()
{
    connect(m_hideButton, &QPushButton::clicked, this, &ColorWidget::onHideClicked);
    connect(m_addButton, &QPushButton::clicked, this, &ColorWidget::onScClicked);
    connect(m_alphaButton, &QPushButton::clicked, this, &ColorWidget::onAlphaClicked);
    connect(m_absorbButton, &QPushButton::clicked, this, &ColorWidget::onAbsorbClicked);
    // Only the user's release counts: showHue() moves the slider from code and must not start a
    // new selection.
    connect(m_hueSlider, &QSlider::sliderReleased, this, &ColorWidget::onHueReleased);
    connect(m_hexEdit, &LineEdit::editingFinished, this, &ColorWidget::onColorTextEditFinished);
    // Return raises both returnPressed and editingFinished. Whichever handler call comes second
    // finds the text equal to m_shownHex and selects nothing again; the opacity field works the
    // same way with m_shownPercent.
    connect(m_hexEdit, &LineEdit::returnPressed, this, [this] {
        onColorTextEditFinished();
        close();
    });
    connect(m_opacityEdit, &LineEdit::editingFinished, this, &ColorWidget::onColorAlphaEditFinished);
    connect(m_opacityEdit, &LineEdit::returnPressed, this, [this] {
        onColorAlphaEditFinished();
        close();
    });
    // Connected to colorSelected and not to colorChanged, which showInSquare() also triggers:
    // updateWidgets() would then make each shown colour opaque and announce it.
    connect(m_square, &ColorSquare::colorSelected, this, &ColorWidget::updateWidgets);
}

QFrame* ColorWidget::cell(int number) const
{
    // Null when the palette has no such cell, so callers must test the result.
    return m_paletteFrame->findChild<QFrame*>(QStringLiteral("col_%1").arg(number));
}

// Theme palette

void ColorWidget::initThemeColors()
{
    // A template supplies its own colours; another courseware takes those of its template, if it
    // has one.
    if (m_courseware) {
        QList<QString> colours;
        if (m_courseware->info().coursewareType == kTemplateType)
            colours = m_courseware->themeColors();
        else if (const Courseware* templateCourseware = m_courseware->templateCourseware())
            colours = templateCourseware->themeColors();
        // A list too short for the palette would leave it empty: the built-in table stands in.
        if (colours.size() >= kBaseColors) {
            setColors(colours);
            return;
        }
    }
    m_themeColors.clear();
    for (const char* colour : kBuiltInPalette)
        m_themeColors.append(QLatin1String(colour));
}

void ColorWidget::setColors(const QList<QString>& colours)
{
    // The mixing below reads ten bases, so a shorter list leaves the palette as it was.
    if (colours.size() < kBaseColors)
        return;
    m_themeColors = colours.mid(0, kBaseColors);
    // Each mix appends one row of ten, giving 60 entries with the bases. Entry 23, for example, is
    // base 3 under the second mix, white of alpha 127.
    for (const QColor& mix : ColorListDialog::constMixColors())
        for (int j = 0; j < kBaseColors; ++j)
            m_themeColors.append(ColorListDialog::blendColors(QColor(colours.at(j)), mix).name());
    updateColorsStyleSheet();
}

void ColorWidget::updateColorsStyleSheet()
{
    for (int n = 1; n <= m_themeColors.size(); ++n)
        if (QFrame* c = cell(n))
            c->setStyleSheet(plainCellStyle(m_themeColors.at(n - 1)));
}

void ColorWidget::onSettingsClicked()
{
    if (m_themeColors.size() < kBaseColors)
        return;
    // The dialog takes the focus. In normal mode the popup would close for that and be scheduled
    // for deletion while exec() is still running inside it.
    setMode(ThemeEditMode);
    ColorListDialog dialog(m_themeColors.mid(0, kBaseColors), m_dialogParent);
    dialog.setWindowTitle(tr("Edit theme colors"));
    dialog.setFixedSize(kThemeDialogSize);
    if (dialog.exec() == QDialog::Accepted && m_courseware) {
        undo_cmds::outsideUndo(*m_courseware).setThemeColors(dialog.colorList());
        setColors(dialog.colorList());
    }
    setMode(NormalMode);
    activateWindow();
    raise();
}

// Showing a colour

void ColorWidget::showHex(const QColor& color)
{
    // Kept equal to the field's text, since a later difference is how onColorTextEditFinished()
    // recognises typing. The alpha is not part of the code.
    m_shownHex = color.name().mid(1);
    m_hexEdit->setText(m_shownHex);
}

void ColorWidget::showSwatch(const QColor& color)
{
    m_swatch->setStyleSheet(
        QString(QLatin1String(kSwatch)).arg(color.red()).arg(color.green()).arg(color.blue()).arg(chipEdge(color)));
}

void ColorWidget::showHue(const QColor& color)
{
    // A grey has hue -1, which the slider shows as 0.
    m_hueSlider->setValue(qMax(0, color.hue()));
}

void ColorWidget::showInSquare(const QColor& color)
{
    // A grey has no hue and would turn the whole field grey, so it borrows the slider's: with the
    // slider at 120, the field stays green and the marker sits at saturation 0. The slider's
    // position at the time of the call therefore matters.
    QColor shown = color;
    if (color.saturation() == 0)
        shown = QColor::fromHsv(m_hueSlider->value(), 0, color.value(), 255);
    m_square->poitionColor(shown.hueF(), shown.saturationF(), shown.valueF());
}

void ColorWidget::showAlpha(const QColor& color)
{
    setAlpha(color.alpha() * 100 / 255);
    // The slider shows the alpha itself: through the percentage 128 would come back as 127.
    const QSignalBlocker blocker(m_opacitySlider);
    m_opacitySlider->setValue(color.alpha());
}

void ColorWidget::setAlpha(int percent)
{
    {
        // Unblocked, the slider would call onOpacitySliderChanged(), which overwrites the alpha of
        // m_color with the rounded value and emits selectColor().
        const QSignalBlocker blocker(m_opacitySlider);
        m_opacitySlider->setValue(percent * 255 / 100);
    }
    const QSignalBlocker blocker(m_opacityEdit);
    // Recorded with the text, so that leaving the field without typing is not taken for an edit.
    m_shownPercent = QString::number(percent);
    m_opacityEdit->setText(m_shownPercent);
}

void ColorWidget::setSelectColor(QString name)
{
    // An eight-digit name starts with the alpha pair; a name that QColor does not know leaves
    // m_color invalid. This method does not emit selectColor() itself, so a caller that needs the
    // signal adds it, as onAlphaClicked() does.
    m_color.setNamedColor(name);
    showAlpha(m_color);
    showSwatch(m_color);
    showHex(m_color);
    showHue(m_color);
    showInSquare(m_color);
    showScColors();
}

void ColorWidget::setAlphaButtonVisible(bool visible)
{
    m_alphaButton->setVisible(visible);
}

void ColorWidget::setMode(ColorMode mode)
{
    if (m_mode == AbsorbMode && mode == NormalMode)
        ztcb::logStream(ztcb::LogLevel::Debug).debug() << "ColorWidget::setMode:" << int(m_mode) << int(mode);
    m_mode = mode;
}

// User input

void ColorWidget::onColorTextEditFinished()
{
    const QString text = m_hexEdit->text();
    if (text == m_shownHex) {
        // Only the focus moved: the colour, alpha included, stays.
        setMode(NormalMode);
        return;
    }
    const QString padded = padHex(text);
    // Six digits carry no alpha, so the colour is opaque: typing a new code also ends a
    // transparency.
    const QColor colour(QLatin1Char('#') + padded);
    if (!colour.isValid()) {
        // No colour in the text: the previous one comes back.
        m_hexEdit->setText(m_shownHex);
        setMode(NormalMode);
        return;
    }
    m_shownHex = padded;
    m_hexEdit->setText(padded);
    if (colour != m_color) {
        m_color = colour;
        showAlpha(m_color);
        showHue(m_color);
        showInSquare(m_color);
        showSwatch(m_color);
        emit selectColor();
    }
    setMode(NormalMode);
}

void ColorWidget::onColorAlphaEditFinished()
{
    // Only the focus moved: the percentage would round the alpha.
    if (m_opacityEdit->text() == m_shownPercent)
        return;
    const int percent = m_opacityEdit->text().toInt();
    setAlpha(percent);
    // Rounded up so that the percentage survives the way back: 50 gives 12849 / 100 = 128, and 128
    // * 100 / 255 is 50 again, whereas 127 would come back as 49. The cap keeps the alpha within
    // 255.
    const int alpha = qMin(255, (percent * 255 + 99) / 100);
    m_color.setAlpha(alpha);
    {
        const QSignalBlocker blocker(m_opacitySlider);
        // Replaces the value that setAlpha() rounded down, 127 for 50 percent, with the alpha in
        // use.
        m_opacitySlider->setValue(alpha);
    }
    emit selectColor();
}

void ColorWidget::onOpacitySliderChanged(int alpha)
{
    // The exact alpha is stored before it is reduced to a percentage for display.
    m_color.setAlpha(alpha);
    setAlpha(alpha * 100 / 255);
    emit selectColor();
}

void ColorWidget::onAlphaClicked()
{
    // White with alpha 0, as the first pair is the alpha.
    setSelectColor(QStringLiteral("#00ffffff"));
    emit selectColor();
}

void ColorWidget::onHueReleased()
{
    // The square takes only the hue from this colour and adds the marker's saturation and value.
    // It does not emit colorSelected() for that, so updateWidgets() has to be called here.
    m_square->setColor(QColor::fromHsv(m_hueSlider->value(), 255, 255));
    updateWidgets();
}

void ColorWidget::updateWidgets()
{
    // Converted to RGB because QColor's comparison includes the colour model: an HSV colour would
    // not equal the same palette or typed colour. The hue slider and the square are left alone,
    // being the source of the change.
    m_color = m_square->color().toRgb();
    m_color.setAlpha(255);
    setMode(NormalMode);
    showAlpha(m_color);
    showHex(m_color);
    showSwatch(m_color);
    emit selectColor();
}

void ColorWidget::onCellClicked(QFrame* clicked)
{
    const int n = cellNumber(clicked);
    // Cell numbers start at 1, and 0 marks a frame that is not a palette cell.
    if (n < 1 || n > m_themeColors.size())
        return;
    const QColor colour(m_themeColors.at(n - 1));
    // Clicking the selected cell again is ignored only while its colour is still the current one.
    if (n - 1 == m_selectedCell && colour == m_color)
        return;
    m_selectedCell = n - 1;
    clicked->setStyleSheet(QString(QLatin1String(kSelectedCell)).arg(m_themeColors.at(n - 1)));
    showHex(colour);
    showSwatch(colour);
    m_color = colour;
    showAlpha(m_color);
    // The former cell loses its selection border. When the same cell is clicked again after the
    // colour changed elsewhere, the other branch runs, so that the border just set is not
    // overwritten.
    if (m_currentCell && m_currentCell != clicked) {
        m_previousCell = m_currentCell;
        m_currentCell = clicked;
        const int previous = cellNumber(m_previousCell);
        if (previous >= 1 && previous <= m_themeColors.size())
            m_previousCell->setStyleSheet(plainCellStyle(m_themeColors.at(previous - 1)));
    } else {
        m_previousCell = m_currentCell = clicked;
    }
    showInSquare(m_color);
    showHue(m_color);
    emit selectColor();
    setMode(NormalMode);
}

void ColorWidget::onCollectionColorClicked(const QString& name)
{
    m_color = QColor(name);
    showSwatch(m_color);
    showHex(m_color);
    showHue(m_color);
    showInSquare(m_color);
    emit selectColor();
}

void ColorWidget::onHideClicked()
{
    m_moreExpanded = !m_moreExpanded;
    m_frame->hide();
    m_hideButton->setChecked(m_moreExpanded);
    setStyleSheet(QLatin1String(kShadow));
    m_moreFrame->setVisible(m_moreExpanded);
    // Both sizes are fixed, so popup and frame must change together; the frame stays 15 pixels
    // smaller in each direction.
    setFixedSize(m_moreExpanded ? kExpandedSize : kCollapsedSize);
    m_frame->setFixedSize(m_moreExpanded ? kExpandedFrameSize : kCollapsedFrameSize);
    m_frame->show();
    update();
}

// Screen picking

void ColorWidget::onAbsorbClicked()
{
    // Override cursors stack and the release takes off only one, so a second start must not get
    // through.
    if (m_mode == AbsorbMode)
        return;
    // Set before the grabs, so that a loss of focus they may cause does not close the popup.
    setMode(AbsorbMode);
    if (!m_picker) {
        // The colour of this moment is the one that Escape brings back.
        m_picker = new ColorPickerPrivate(m_color, this);
        connect(m_picker, &ColorPickerPrivate::setCurrentColor, this, &ColorWidget::onSetCurrentColor);
        connect(m_picker, &ColorPickerPrivate::releaseColorPicker, this, &ColorWidget::onReleaseColorPicker);
    }
    const QPixmap cursor(QStringLiteral(":/cursor/xg_hover.png"));
    QApplication::setOverrideCursor(QCursor(cursor, 2, cursor.height() - 2));
    // On X11 the popup sees nothing outside the editor's windows unless it holds the mouse and the keyboard.
    grabMouse();
    grabKeyboard();
    // Comes last because it reports a colour at once, which needs the connections above.
    m_picker->startPickerMouse();
}

void ColorWidget::onSetCurrentColor(const QColor& color)
{
    // Shown but not announced: selectColor() waits for the release, so the owner does not get a
    // signal for each mouse move.
    m_color = color;
    showAlpha(m_color);
    showInSquare(m_color);
    showHue(m_color);
    showHex(m_color);
    showSwatch(m_color);
}

void ColorWidget::onReleaseColorPicker()
{
    releaseMouse();
    releaseKeyboard();
    // Back to normal mode only after the grabs are gone; from here on a loss of focus closes the
    // popup again.
    setMode(NormalMode);
    activateWindow();
    raise();
    emit selectColor();
    QApplication::restoreOverrideCursor();
    // This slot runs inside a signal of the picker, whose handler continues after it, so the
    // picker must not be deleted on the spot. Clearing the pointer lets the next picking start
    // with a new one and its own starting colour.
    if (m_picker)
        m_picker->deleteLater();
    m_picker = nullptr;
}

void ColorWidget::pickUnderCursor(const QPoint& global)
{
    // One pixel, not the screen region from there on.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QImage pixel = screen->grabWindow(0, global.x() - 9, global.y() + 6, 1, 1).toImage();
    if (pixel.isNull())
        return;
    const QColor colour(pixel.pixel(0, 0));
    // Only the field and the swatch change; m_color stays, and nothing is emitted.
    showHex(colour);
    showSwatch(colour);
}

// Placement and closing

void ColorWidget::centerTo(QWidget* anchor, int offset)
{
    // The middle of the anchor's lower edge, in global coordinates.
    const QPoint p = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height()));
    // The screen under the cursor sets the limits; between screens there is none, and the primary
    // one is used.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    int x = p.x() - offset - sizeHint().width() / 2;
    if (x + width() > area.right())
        x = area.right() - width() - 10;
    // Below the anchor if there is room, else above it: with p.y() at 900, a popup 390 high, an
    // anchor of 30 and a screen bottom of 1079, y becomes 480 and the popup ends at the anchor's
    // top, 870.
    const int y = p.y() + height() <= area.bottom() ? p.y() : p.y() - height() - anchor->height();
    move(x, y);
    show();
    // Without the focus the popup would get no focusOutEvent() and so would not close when the
    // user turns elsewhere.
    setFocus(Qt::OtherFocusReason);
}

void ColorWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        emit closeColor();
        close();
    }
    // The object still exists here, because close() only schedules the deletion.
    QFrame::keyPressEvent(event);
}

void ColorWidget::closeEvent(QCloseEvent* event)
{
    // Hiding takes the focus away, and focusOutEvent() would otherwise emit closeColor() and close
    // a second time.
    m_closing = true;
    QFrame::closeEvent(event);
}

void ColorWidget::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    if (m_mode != NormalMode || m_closing)
        return;
    // Focus that only moved on to one of the popup's own inputs does not count as leaving.
    QWidget* focus = focusWidget();
    if (focus == m_hexEdit || focus == m_opacityEdit || focus == m_opacitySlider)
        return;
    emit closeColor();
    close();
}
