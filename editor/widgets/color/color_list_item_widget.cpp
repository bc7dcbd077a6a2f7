/*
 * Shows one theme colour with its code and shades, and normalises what the user types before
 * reporting it. When the field finishes editing, the text is padded to a full code and tested as a
 * colour; then field, shades and swatch follow, and the signal goes out last. Text that names no
 * colour is replaced by the last accepted code, and nothing is emitted.
 */
#include "editor/widgets/color/color_list_item_widget.h"

#include "editor/widgets/color/chip_edge.h"
#include "editor/widgets/color/color_list_dialog.h"
#include "editor/widgets/text/line_edit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

namespace {

constexpr int kShadeCount = 5;
constexpr int kFixedShadeItems = 2; // The first two theme colours always show the shades of these bases.
const char* const kFixedShadeBases[kFixedShadeItems] = {"#FEFEFE", "#333333"};

QString backgroundStyle(const QColor& color)
{
    return QStringLiteral("background:%1").arg(color.name());
}

/// The colour's own chip, which stands out from the dialog also when it is as dark.
QString swatchStyle(const QColor& color)
{
    return QStringLiteral("background:%1;border:1px solid %2").arg(color.name(), chipEdge(color));
}

} // namespace

// m_shownText reads m_edit, so the class must keep m_edit declared before it.
ColorListItemWidget::ColorListItemWidget(const QColor& color, int index, QWidget* parent)
    : QFrame(parent)
    , m_index(index)
    , m_swatch(new QLabel(this))
    , m_edit(new LineEdit(color.name().mid(1), this))
    , m_shownText(m_edit->text())
{
    m_swatch->setObjectName(QStringLiteral("lbl_0"));
    m_swatch->setStyleSheet(swatchStyle(color));
    // Eight digits leave room for a leading alpha pair, as in "#aarrggbb".
    m_edit->setMaxLength(8);
    auto* first = new QHBoxLayout;
    first->setContentsMargins(0, 0, 0, 0);
    first->setSpacing(2);
    first->addWidget(m_swatch);
    first->addSpacing(6);
    first->addWidget(new QLabel(QStringLiteral("#"), this));
    first->addWidget(m_edit);

    auto* second = new QHBoxLayout;
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(5);
    for (int i = 1; i <= kShadeCount; ++i) {
        auto* shade = new QLabel(this);
        shade->setObjectName(QStringLiteral("lbl_%1").arg(i));
        m_shades.append(shade);
        second->addWidget(shade);
    }
    showShades(index < kFixedShadeItems ? QColor(kFixedShadeBases[index]) : color);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addLayout(first);
    layout->addLayout(second);

    m_edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[A-Fa-f0-9_]+$")), m_edit));
    connect(m_edit, &LineEdit::editingFinished, this, &ColorListItemWidget::onColorEditFinished);
}

void ColorListItemWidget::showShades(const QColor& base)
{
    // The list must hold at least kShadeCount mixes, and m_shades must be filled before the first
    // call.
    const QList<QColor> mixes = ColorListDialog::constMixColors();
    for (int i = 0; i < kShadeCount; ++i)
        m_shades.at(i)->setStyleSheet(backgroundStyle(ColorListDialog::blendColors(base, mixes.at(i))));
}

void ColorListItemWidget::onColorEditFinished()
{
    // Up to five digits become an opaque colour with leading zeros: "abc" turns into "ff000abc",
    // reported as "#000abc". Six digits stay as they are. Seven get one zero in front, so
    // "1234567" turns into "01234567", whose first pair is the alpha.
    QString text = m_edit->text().trimmed();
    if (text.size() <= 5)
        text = QStringLiteral("ff") + text.rightJustified(6, QLatin1Char('0'));
    else if (text.size() >= 7)
        text = text.rightJustified(8, QLatin1Char('0'));
    const QColor color(QLatin1Char('#') + text);
    if (!color.isValid()) {
        // A code holding "_" names no colour, which would be taken as black.
        m_edit->setText(m_shownText);
        return;
    }
    // Remembered in its padded form, so that a later rejected edit restores exactly what the field
    // shows now.
    m_shownText = text;
    m_edit->setText(text);

    const QString name = color.name();
    if (m_index >= kFixedShadeItems)
        showShades(color);
    m_swatch->setStyleSheet(swatchStyle(color));
    emit editFinished(name);
}
