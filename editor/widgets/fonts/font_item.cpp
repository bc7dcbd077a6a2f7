/*
 * Builds one weight's row at fixed pixel positions and narrows the shared download row to enabled
 * fonts. The constructor hands the dot and the control box to the base class, which drives them
 * from then on; clicks and installations come back through the overrides and leave as signals.
 */
#include "editor/widgets/fonts/font_item.h"

#include "editor/services/fonts/font_records.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kRowHeight = 26;
constexpr int kControlsX = 66;
constexpr int kWeightX = 2;
constexpr int kDotGap = 14;
constexpr QPoint kDotPos(0, 6);

} // namespace

FontItem::FontItem(FontInfo* font, QWidget* parent)
    : FontDownloadRow(font, kToastMs, parent)
{
    auto* weight = new QLabel(this);
    const QPixmap picture(QStringLiteral(":/images/fonts/weight/%1").arg(font->weight));
    weight->setPixmap(picture);
    weight->resize(picture.size());
    // Centres the picture in the row: one 16 high starts at 5.
    weight->move(kWeightX, (kRowHeight - picture.height()) / 2);

    auto* dotHolder = new QFrame(this);
    auto* dot = new QLabel(dotHolder);
    dot->setPixmap(QPixmap(QStringLiteral(":/images/widget/font_new_dot.png")));
    dot->move(kDotPos);
    dot->adjustSize();
    // Counted from the picture's width, not its right edge: a width of 40 puts the dot at 54, 12
    // pixels past the picture, which starts at 2.
    dotHolder->move(picture.width() + kDotGap, 0);
    dotHolder->resize(dot->width(), kRowHeight);
    dotHolder->hide();
    setNewDot(dotHolder);

    auto* controls = new QFrame(this);
    controls->move(kControlsX, 0);
    controls->setFixedHeight(kRowHeight);
    setupControls(controls, font->enabled);
    for (QPushButton* button : controls->findChildren<QPushButton*>())
        button->setEnabled(font->enabled);
    // A font that is not enabled gets no status, so its controls stay hidden as they were made.
    if (font->enabled)
        showFontState();
    else
        showNewDot(false);
}

bool FontItem::isClickable() const
{
    return FontDownloadRow::isClickable() && font()->enabled;
}

void FontItem::activate()
{
    emit clicked(this);
}

void FontItem::onInstalled()
{
    // Hides the control left over from the download before the signal goes out, so receivers meet
    // a finished row.
    setStatus(Installed);
    emit downloadSuccess(font());
}
