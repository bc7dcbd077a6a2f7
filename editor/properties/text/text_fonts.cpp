// The font series and weights of the text panel, and how bold and italic move a text between weights.

#include "editor/document/elements/element_change.h"
#include "editor/properties/text/property_text_widget.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/widgets/fonts/font_combo_box.h"
#include "editor/widgets/fonts/font_series_combo_box.h"
#include "model/properties/property_text.h"

namespace {

const QString kBold = QStringLiteral("Bold");
const QString kItalic = QStringLiteral("Italic");
const QString kDefault = QStringLiteral("Default");

// The box receives the addresses of the entries in the series' own list, not copies, so they hold
// only as long as that list stays as it is. A null series leaves the box empty.
void setFonts(FontComboBox& box, FontSeries* series)
{
    box.fonts.clear();
    if (!series)
        return;
    for (FontInfo& font : series->list)
        box.fonts.append(&font);
}

} // namespace

void PropertyTextWidget::setLanguageFonts(const QList<LanguageFont*>& fonts)
{
    m_languageFonts = fonts;
    m_seriesBox->languageFonts = fonts;
    // A family that belongs to no series leaves the weights that the box already offers in place,
    // while choosing an unknown series in onFontSeriesSelected empties them.
    if (FontSeries* series = FontSettings::instance()->fontSeries(QString::fromStdString(text().fontFamily)))
        setFonts(*m_fontBox, series);
}

void PropertyTextWidget::onFontSeriesSelected(const QString& family)
{
    FontSeries* series = FontSettings::instance()->fontSeries(family);
    setFonts(*m_fontBox, series);
    if (series) {
        // The box is set to the weight of the series' default font before the text changes. If
        // several entries are marked as default, the last one decides.
        for (const FontInfo& font : series->list) {
            if (font.isDefault)
                m_fontBox->setWeight(font.weight);
        }
    }
    changeValue(element_change::TextFontFamily, -1, family);
}

void PropertyTextWidget::onFontSelected(const QString& family)
{
    changeValue(element_change::TextFontFamily, -1, family);
}

void PropertyTextWidget::updateFontWeight(FontInfo* font)
{
    if (!font)
        return;
    changeValue(element_change::TextFontFamily, -1, font->family);
    // The box's signals are blocked while the weight is shown, so setting it here cannot come back
    // as a choice by the user and change the text a second time.
    const QSignalBlocker blocker(m_fontBox);
    m_fontBox->setWeight(font->weight);
}

bool PropertyTextWidget::isDefaultFont() const
{
    const FontSeries* series = FontSettings::instance()->fontSeries(QString::fromStdString(text().fontFamily));
    if (!series)
        return false;
    // The answer rests on the weight that the box shows, not on the bold and italic flags of the
    // record; only the series comes from the record.
    const QString shown = m_fontBox->weight();
    for (const FontInfo& font : series->list) {
        if (font.isDefault && font.weight == shown)
            return true;
    }
    return false;
}

PropertyTextWidget::FontSwitch PropertyTextWidget::fontSwitch(const QString& style,
                                                              const ztc::PropertyText& reference) const
{
    FontSwitch result;
    // This depends on the font box and on text(), not on `reference`, so the box must still show
    // the weight that the selection is leaving.
    const bool onDefault = isDefaultFont();
    FontSeries* series = FontSettings::instance()->fontSeries(QString::fromStdString(reference.fontFamily));
    if (!series)
        return result;
    const bool bold = reference.bold;
    const bool italic = reference.italic;
    const bool styled = style == kBold || style == kItalic;
    for (FontInfo& font : series->list) {
        // Whether the font qualifies, and whether it is first downloaded when it is not installed.
        bool qualifies = false;
        bool downloadable = false;
        // With the default weight shown, "Bold" and only bold set in `reference`, the font of
        // weight "Bold" qualifies: installed it becomes `now`, otherwise it goes to `downloads`
        // and `now` stays null. With neither flag set the default font qualifies.
        if (onDefault && styled) {
            if (bold && italic) {
                qualifies = font.weight == (style == kBold ? kBold : kItalic);
                downloadable = true;
            } else if (bold || italic) {
                qualifies = font.weight == style;
                downloadable = true;
            } else {
                qualifies = font.isDefault;
            }
        } else if (!onDefault && style == kDefault && !(bold && italic)) {
            const QString& kept = bold ? kBold : kItalic;
            // With bold still set, both the default font and the "Bold" one qualify. Each match
            // replaces `now`, so the one that stands later in the series wins.
            qualifies = font.isDefault || ((bold || italic) && font.weight == kept);
        }
        if (!qualifies)
            continue;
        if (downloadable && !font.installed)
            result.downloads.append(&font);
        else
            result.now = &font;
    }
    return result;
}

void PropertyTextWidget::updateFontStyle(const QString& style)
{
    const FontSwitch switchTo = fontSwitch(style, text());
    if (switchTo.now)
        updateFontWeight(switchTo.now);
    startDownloads(switchTo.downloads);
}

void PropertyTextWidget::startDownloads(const QList<FontInfo*>& fonts)
{
    for (FontInfo* font : fonts) {
        m_fontBox->showPopup();
        m_fontBox->downloadFont(font);
    }
}
