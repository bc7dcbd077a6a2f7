/*
 * Builds one series' row and lets the base class download the series' default font. That font
 * alone decides the row's state: without one, or with one that is not enabled, the whole row is
 * disabled.
 */
#include "editor/widgets/fonts/font_series_item.h"

#include "editor/services/fonts/font_records.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

constexpr QPoint kDotPos(0, 6);
constexpr int kControlsStretch = 128;

FontInfo* defaultFontOf(FontSeries* series)
{
    // Returns the address of the record in the series' own list, so changes made through the row
    // reach the catalogue. With several defaults the first wins; with none the base class gets
    // null.
    for (FontInfo& font : series->list)
        if (font.isDefault)
            return &font;
    return nullptr;
}

} // namespace

FontSeriesItem::FontSeriesItem(FontSeries* series, QWidget* parent)
    : FontDownloadRow(defaultFontOf(series), kToastMs, parent)
    , m_series(series)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 4, 0);
    layout->setSpacing(14);
    auto* sample = new QLabel(this);
    sample->setPixmap(QPixmap(series->thumbnail));
    layout->addWidget(sample);

    auto* dotHolder = new QFrame(this);
    auto* dot = new QLabel(dotHolder);
    dot->setPixmap(QPixmap(QStringLiteral(":/images/widget/font_new_dot.png")));
    dot->move(kDotPos);
    dot->adjustSize();
    // The dot is placed by hand, so the holder needs its size spelled out: a dot 8 high at y 6
    // needs 14.
    dotHolder->setMinimumSize(dot->width(), dot->y() + dot->height());
    dotHolder->hide();
    setNewDot(dotHolder);
    layout->addWidget(dotHolder);
    layout->addStretch(1);

    auto* controls = new QFrame(this);
    controls->setObjectName(QStringLiteral("download_container"));
    // The controls inside are placed by hand and give the box no size hint, so the large stretch
    // secures it nearly all the spare width, 128 parts to the spacer's 1.
    layout->addWidget(controls, kControlsStretch);

    FontInfo* font = downloadFont();
    const bool usable = font && font->enabled;
    setupControls(controls, usable);
    if (usable)
        showFontState();
    else
        setEnabled(false);
}

void FontSeriesItem::activate()
{
    emit clicked(this);
}

void FontSeriesItem::onInstalled()
{
    // Hides the download control. No signal goes out; the user picks the series with a further
    // click, which now passes isClickable().
    setStatus(Installed);
}
