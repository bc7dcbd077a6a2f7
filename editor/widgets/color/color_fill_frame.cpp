#include "editor/widgets/color/color_fill_frame.h"

#include "editor/widgets/color/chip_edge.h"
#include "editor/widgets/repolish.h"

#include <QBoxLayout>
#include <QPushButton>

namespace {

constexpr QSize kFrameSize(52, 28);
constexpr QSize kChipSize(40, 16);
constexpr int kChipMargin = 6;

const char kButtonStyle[] =
    "QPushButton {border:1px solid #666666;color:#cccccc;background-color:#494949;border-radius:"
    "2px;}QPushButton:hover{background-color:#666666;color:#ffffff}QPushButton:disabled{"
    "background-color:#555555;color:#666666;}";
const char kFrameStyle[] = "ColorFillFrame {background-color:#333333;}ColorFillFrame:hover {background-color:#666666;}";

} // namespace

ColorFillFrame::ColorFillFrame(QWidget* parent)
    : QFrame(parent)
    , m_button(new QPushButton(this))
{
    m_button->setFlat(true);
    m_button->setAutoDefault(false);
    m_button->setDefault(false);
    m_button->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &ColorFillFrame::clicked);

    setFixedSize(kFrameSize);
    m_button->setText(tr("Select..."));
    m_button->setFixedSize(kFrameSize);
    m_button->setStyleSheet(QLatin1String(kButtonStyle));
    adjustSize();
}

void ColorFillFrame::updateBackgroundColor(const QColor& color, bool several)
{
    static const ChipStyles styles{
        "QPushButton {background-color:rgba(%1,%2,%3,1.0); border:1px solid %4;border-radius:2px;} "
        "QPushButton:disabled {background-color:rgba(%1,%2,%3,0.5);border-color:#444444;}",
        "QPushButton{background-color:#494949;border:1px solid #444444;border-radius:2px;background-position:center "
        "center;background-repeat:no-repeat;background-image:url(:images/property/icon_color_ellipsis.png);}"
        "QPushButton:disabled{background-color:#333333;"
        "background-image:url(:images/property/icon_color_ellipsis_disable.png);}",
        "QPushButton{background-color:#494949;background-position:center center;background-repeat:no-repeat;"
        "background-image:url(:images/property/icon_color_no.png);}"
        "QPushButton:disabled{background-color:#333333;background-image:url(:images/property/"
        "icon_color_no_disable.png);}",
    };
    showChip(color, several, styles);
}

void ColorFillFrame::updatePenColorStyleSheet(const QColor& color, bool several)
{
    static const ChipStyles styles{
        "QPushButton{background-color:rgb(%1,%2,%3);border:1px solid %4;border-radius:2px;}"
        "QPushButton:disabled{background-color:rgba(%1,%2,%3,0.5);border-color:#444444;}",
        "QPushButton{background-color:#494949;border:1px solid #444444;border-radius:2px;background-position:center "
        "center;background-repeat:no-repeat;background-image:url(:images/property/icon_color_ellipsis.png);}"
        "QPushButton:disabled{background-color:#333333;"
        "background-image:url(:images/property/icon_color_ellipsis_disable.png);}",
        "QPushButton{background-color:#494949;border:1px solid #444444;border-radius:2px;background-position:center "
        "center;background-repeat:no-repeat;background-image:url(:images/property/icon_color_borders_null.png);}"
        "QPushButton:disabled{background-color:#333333;"
        "background-image:url(:images/property/icon_color_borders_null_disable.png);}",
    };
    showChip(color, several, styles);
}

void ColorFillFrame::showChip(const QColor& color, bool several, const ChipStyles& styles)
{
    m_button->setText(QString());
    QString style;
    if (several)
        style = QLatin1String(styles.several);
    else if (color.alpha() != 0)
        style = QString(QLatin1String(styles.chip))
                    .arg(color.red())
                    .arg(color.green())
                    .arg(color.blue())
                    .arg(chipEdge(color));
    else
        style = QLatin1String(styles.none);
    m_button->setFixedSize(kChipSize);
    layout()->setContentsMargins(kChipMargin, kChipMargin, kChipMargin, kChipMargin);
    m_button->setStyleSheet(style);
    repolish(m_button);
    setStyleSheet(QLatin1String(kFrameStyle));
    repolish(this);
}

void ColorFillFrame::updateBackgroundPicture(const QString& path)
{
    m_button->setIcon(QIcon());
    m_button->setText(path.isEmpty() ? tr("Select...") : tr("Substitute..."));
    m_button->setStyleSheet(QLatin1String(kButtonStyle));
    m_button->setFixedSize(kFrameSize);
    layout()->setContentsMargins(0, 0, 0, 0);
    repolish(m_button);
}

void ColorFillFrame::setText(const QString& text)
{
    m_button->setText(text);
}

void ColorFillFrame::setToolTip(const QString& toolTip)
{
    m_button->setToolTip(toolTip);
}

void ColorFillFrame::setCheckable(bool checkable)
{
    m_button->setCheckable(checkable);
}

void ColorFillFrame::setChecked(bool checked)
{
    m_button->setChecked(checked);
}
