/*
 * Shows a weight and an arrow, and opens a popup with one row for each entry of `fonts`.
 * showPopup() rebuilds the rows, so changes to `fonts` appear at the next opening. A click on a
 * row goes to onClicked(), which hides the popup, makes the font current and reports its family.
 * The popup is a window of its own; an event filter notes when it hides, and event() consults that
 * before opening it again.
 */
#include "editor/widgets/fonts/font_combo_box.h"

#include "editor/services/fonts/font_records.h"
#include "editor/widgets/fonts/font_item.h"
#include "editor/widgets/fonts/font_popup.h"
#include "editor/widgets/popup_guard.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

const QString kArrow = QStringLiteral(":/images/widget/arrow_down.png");
const QString kArrowDisabled = QStringLiteral(":/images/widget/arrow_down_disable.png");

} // namespace

FontComboBox::FontComboBox(QWidget* parent)
    : QFrame(parent)
    , m_weight(new QLabel(this))
    , m_arrow(new QLabel(this))
    , m_popup(std::make_unique<QFrame>())
{
    m_weight->setObjectName(QStringLiteral("font_weight"));
    m_arrow->setFixedWidth(16);
    m_arrow->setPixmap(QPixmap(kArrow));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 6, 0);
    layout->addWidget(m_weight, 0);
    layout->addStretch(0);
    layout->addWidget(m_arrow);

    // Created without a parent, the popup belongs to the unique_ptr.
    m_popup->setObjectName(QStringLiteral("font_combo_box_popup"));
    font_popup::makePopupWindow(*m_popup);
    m_popup->setMaximumHeight(kMaxPopupHeight);
    auto* popupLayout = new QVBoxLayout(m_popup.get());
    popupLayout->setContentsMargins(0, 0, 0, 0);
    popupLayout->setSpacing(0);
    m_popup->installEventFilter(this);
}

FontComboBox::~FontComboBox()
{
    // The popup is destroyed with the members, after this body, and a Hide sent then must not
    // reach a box that is half gone.
    m_popup->removeEventFilter(this);
}

void FontComboBox::setWeight(const QString& weight)
{
    // The label takes any text, but m_current follows only if `fonts` has that weight, so `fonts`
    // must be filled first. Of several fonts with one weight, the first becomes current.
    m_weight->setText(weight);
    for (FontInfo* font : qAsConst(fonts)) {
        if (font->weight == weight) {
            m_current = font;
            return;
        }
    }
}

QString FontComboBox::weight() const
{
    return m_current ? m_current->weight : QString();
}

void FontComboBox::clearRows()
{
    // The list holds plain pointers, so it is emptied before the rows go.
    m_items.clear();
    QLayout* layout = m_popup->layout();
    while (QLayoutItem* entry = layout->takeAt(0)) {
        if (auto* row = qobject_cast<FontItem*>(entry->widget())) {
            // deleteLater() lets a row finish an event it is still handling. Until then it lives
            // on, so it is cut off and hidden at once.
            disconnect(row, nullptr, this, nullptr);
            row->hide();
            row->deleteLater();
        }
        // takeAt() hands the layout item to the caller; deleting it does not delete the row.
        delete entry;
    }
}

void FontComboBox::initPopupList()
{
    clearRows();
    QList<FontInfo*> groups[3];
    // Group 0 is installed, 1 not installed, 2 disabled. Disabled is tested first, so an installed
    // font that is disabled lands in 2. Within a group the order of `fonts` stays.
    for (FontInfo* font : qAsConst(fonts))
        groups[!font->enabled ? 2 : font->installed ? 0 : 1].append(font);
    const QString names[3] = {QStringLiteral("font_install"), QStringLiteral("font_uninstall"),
                              QStringLiteral("font_disabled")};
    for (int group = 0; group < 3; ++group) {
        for (FontInfo* font : qAsConst(groups[group])) {
            auto* row = new FontItem(font);
            m_items.append(row);
            row->setObjectName(names[group]);
            row->setSelected(font->weight == m_weight->text());
            m_popup->layout()->addWidget(row);
            row->show();
            // A disabled font's row is listed but not connected, so clicking it selects nothing.
            if (group < 2)
                connect(row, &FontItem::clicked, this, &FontComboBox::onClicked);
        }
    }
}

void FontComboBox::showPopup()
{
    initPopupList();
    m_popup->setFocus();
    m_popup->move(font_popup::popupPosition(*this));
    // Comes after the rows are built, so that the size counts them, up to the maximum height.
    m_popup->adjustSize();
    m_popup->show();
}

void FontComboBox::downloadFont(FontInfo* font)
{
    // Searches the rows of the last initPopupList(); a font without a row is passed over, and no
    // signal follows.
    for (FontItem* row : qAsConst(m_items)) {
        if (row->font() != font)
            continue;
        row->download();
        // Dropped before connecting again, so that a second request for the same row does not
        // report its success twice.
        disconnect(row, &FontItem::downloadSuccess, this, nullptr);
        connect(row, &FontItem::downloadSuccess, this, [this](FontInfo* installed) {
            if (m_popup->isVisible())
                m_popup->hide();
            emit downloadSuccess(installed);
        });
        return;
    }
}

void FontComboBox::setSelectDisabled(bool disabled)
{
    // Changes the look alone: event() goes by isEnabled(), which stays as it is.
    m_weight->setStyleSheet(disabled ? QStringLiteral("QLabel#font_weight{color:#666666}")
                                     : QStringLiteral("QLabel#font_weight{color:#cccccc}"));
    m_arrow->setPixmap(QPixmap(disabled ? kArrowDisabled : kArrow));
}

bool FontComboBox::event(QEvent* event)
{
    // Greyed with the panel that holds it, as a locked element's does.
    if (event->type() == QEvent::EnabledChange)
        m_arrow->setPixmap(QPixmap(isEnabled() ? kArrow : kArrowDisabled));
    if (event->type() == QEvent::MouseButtonPress) {
        // The press that closes the popup may also arrive here; without this check it would open
        // the popup again at once.
        if (!isEnabled() || popup_guard::justHidden(m_hideClock))
            return true;
        if (m_popup->isVisible())
            m_popup->hide();
        else
            showPopup();
    }
    return QFrame::event(event);
}

bool FontComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // The name must match the one set in the constructor, or the clock never restarts.
    if (event->type() == QEvent::Hide && watched->objectName() == QLatin1String("font_combo_box_popup"))
        m_hideClock.restart();
    return QFrame::eventFilter(watched, event);
}

void FontComboBox::onClicked(FontItem* item)
{
    if (!item)
        return;
    for (FontItem* row : qAsConst(m_items))
        row->setSelected(row == item);
    // Hiding leaves the rows in place, so `item` can still be read below.
    m_popup->hide();
    // Set before the signal, so that a slot asking for weight() gets the new one.
    setWeight(item->font()->weight);
    emit fontSelected(item->font()->family);
}
