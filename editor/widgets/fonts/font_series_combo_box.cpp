/*
 * Shows the chosen series' name and lets the user pick another from a popup of rows. buildPopup()
 * sorts the series into sections once, and showPopup() then only places the popup and marks the
 * current row. m_name is the shared state: rows are matched against it, and a click replaces it
 * before fontSelected goes out. The time of the last hiding, noted by eventFilter(), keeps the
 * press that closed the popup from opening it again.
 */
#include "editor/widgets/fonts/font_series_combo_box.h"

#include "editor/services/fonts/font_settings.h"
#include "editor/widgets/fonts/font_popup.h"
#include "editor/widgets/fonts/font_series_item.h"
#include "editor/widgets/popup_guard.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>

namespace {

const QString kArrow = QStringLiteral(":/images/widget/arrow_down.png");
const QString kArrowDisabled = QStringLiteral(":/images/widget/arrow_down_disable.png");
constexpr int kSectionSpacing = 10;

} // namespace

FontSeriesComboBox::FontSeriesComboBox(QWidget* parent)
    : QFrame(parent)
    , m_nameLabel(new QLabel(this))
    , m_arrow(new QLabel(this))
{
    m_nameLabel->setObjectName(QStringLiteral("font_name"));
    m_arrow->setFixedWidth(16);
    m_arrow->setPixmap(QPixmap(kArrow));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 6, 0);
    layout->addWidget(m_nameLabel, 1);
    layout->addWidget(m_arrow, 0);
}

void FontSeriesComboBox::setFontName(const QString& name)
{
    // The whole name is kept because rows are matched by comparing it with the series' name; an
    // elided one would match none.
    m_name = name;
    m_nameLabel->setText(m_nameLabel->fontMetrics().elidedText(name, Qt::ElideRight, kNameWidth));
}

void FontSeriesComboBox::setFontFamily(const QString& family)
{
    setFontName(FontSettings::instance()->fontName(family));
}

void FontSeriesComboBox::buildPopup()
{
    // The combo owns the popup as its child, although the window flags set below make it a window
    // of its own.
    m_popup = new QFrame(this);
    m_popup->setObjectName(QStringLiteral("font_series_popup"));
    font_popup::makePopupWindow(*m_popup);
    // Lets eventFilter() see the popup hide, whatever closed it.
    m_popup->installEventFilter(this);
    auto* popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(m_popup);
    scroll->setObjectName(QStringLiteral("scroll_area"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setAutoFillBackground(false);
    // The panel follows the width of the scroll area, so rows fit without a horizontal bar.
    scroll->setWidgetResizable(true);
    popupLayout->addWidget(scroll);
    m_panel = new QFrame;
    m_panel->setObjectName(QStringLiteral("font_panel"));
    auto* panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    // Takes ownership of the panel, which was made without a parent.
    scroll->setWidget(m_panel);

    // Index 0 is ready to use, 1 to download, 2 unusable. The default font decides, and being
    // disabled outweighs being installed: an installed but disabled one lands in 2. A series
    // without default font gets no row. The sections and rows keep addresses of records inside the
    // groups' lists, so those lists must stay in place as long as the popup lives.
    QList<FontSeries*> sections[3];
    for (LanguageFont* group : qAsConst(languageFonts))
        for (FontSeries& series : group->list)
            for (const FontInfo& font : series.list)
                if (font.isDefault)
                    sections[!font.enabled ? 2 : font.installed ? 0 : 1].append(&series);

    const QString names[3] = {QStringLiteral("font_install"), QStringLiteral("font_uninstall"),
                              QStringLiteral("font_disabled")};
    // The first section has no heading, and the others get one only when they have rows.
    for (int section = 0; section < 3; ++section) {
        if (section == 1 && !sections[1].isEmpty())
            addSection(tr("recommend font"), QStringLiteral("font_recommend"));
        if (section == 2 && !sections[2].isEmpty())
            addSection(tr("disabled font"), QStringLiteral("font_disabled"));
        for (FontSeries* series : qAsConst(sections[section])) {
            auto* row = new FontSeriesItem(series, m_panel);
            m_items.append(row);
            // Named before show(), so the style sheet finds the section's name when the row first
            // appears.
            row->setObjectName(names[section]);
            row->setSelected(series->name == m_name);
            row->show();
            if (section < 2)
                connect(row, &FontSeriesItem::clicked, this, &FontSeriesComboBox::onClicked);
            panelLayout->addWidget(row);
        }
    }
    panelLayout->addStretch(); // short lists stay at the top
    scroll->show();
    m_panel->show();
}

void FontSeriesComboBox::addSection(const QString& heading, const QString& headingName)
{
    // Relies on buildPopup() having given the panel a vertical layout. That layout has no spacing
    // of its own, hence the explicit gaps around separator and heading.
    auto* layout = static_cast<QVBoxLayout*>(m_panel->layout());
    layout->addSpacing(kSectionSpacing);
    auto* separator = new QFrame(m_panel);
    separator->setObjectName(QStringLiteral("font_separator"));
    separator->show();
    layout->addWidget(separator);
    layout->addSpacing(kSectionSpacing);
    auto* label = new QLabel(heading, m_panel);
    label->setObjectName(headingName);
    label->show();
    layout->addWidget(label);
    layout->addSpacing(kSectionSpacing);
}

void FontSeriesComboBox::showPopup()
{
    // Built once, so a later change of languageFonts does not reach the rows.
    if (!m_popup)
        buildPopup();
    m_popup->move(font_popup::popupPosition(*this));
    // Set at each opening, because the combo may have moved or changed its width since the last
    // one.
    m_popup->resize(width(), kPopupHeight);
    m_popup->show();
    m_popup->setFocus();
    // setFontName() may have changed the name while the popup was closed, and it does not touch
    // the rows.
    for (FontSeriesItem* row : qAsConst(m_items))
        row->setSelected(row->series()->name == m_name);
}

void FontSeriesComboBox::setSelectDisabled(bool disabled)
{
    // Only the label is disabled. The combo itself still takes presses and opens its popup.
    m_nameLabel->setEnabled(!disabled);
    m_arrow->setPixmap(QPixmap(disabled ? kArrowDisabled : kArrow));
}

bool FontSeriesComboBox::event(QEvent* event)
{
    // Greyed with the panel that holds it, as a locked element's does.
    if (event->type() == QEvent::EnabledChange)
        m_arrow->setPixmap(QPixmap(isEnabled() ? kArrow : kArrowDisabled));
    if (event->type() == QEvent::MouseButtonPress) {
        // A press outside a Qt popup closes it, and the same press can then arrive here with the
        // popup already hidden. Without the clock it would reopen at once. Returning true consumes
        // the press.
        if (!isEnabled() || popup_guard::justHidden(m_hideClock))
            return true;
        if (!m_popup || m_popup->isHidden())
            showPopup();
        else
            m_popup->hide();
    }
    return QFrame::event(event);
}

bool FontSeriesComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched->objectName() == QLatin1String("font_series_popup"))
        m_hideClock.restart();
    return QFrame::eventFilter(watched, event);
}

void FontSeriesComboBox::onClicked(FontSeriesItem* item)
{
    // Rows to download are connected as well, but the base class lets their clicks through only
    // once the font is installed.
    for (FontSeriesItem* row : qAsConst(m_items))
        row->setSelected(row == item);
    m_popup->hide();
    // Must come before the signal, whose argument is looked up by the new m_name.
    setFontName(item->series()->name);
    emit fontSelected(FontSettings::instance()->defaultFontFamilyByName(m_name));
}
