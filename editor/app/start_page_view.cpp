/*
 * Lays out the start page once, in the constructor, at fixed pixel positions with no layout
 * manager, and turns button clicks into signals. Each label or link is created as a child of the
 * page, named for the style sheet, and then placed, since placing also sizes it. The recent column
 * is a snapshot of the user settings, so later changes to that list do not reach an existing page.
 */
#include "editor/app/start_page_view.h"

#include "editor/services/settings/user_settings.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kLeftColumn = 82;
constexpr int kRecentColumn = 281;
constexpr int kTitleTop = 78;
constexpr int kDescriptionTop = 157;
constexpr int kHeadingTop = 277;
constexpr int kFirstLinkTop = 333;
// Rows step down from the first link: New, Make and Open sit at y 333, 373 and 413, and a tenth
// recent entry at 693.
constexpr int kLinkSpacing = 40;
constexpr int kIconSize = 20;

void place(QWidget* widget, int x, int y)
{
    widget->move(x, y);
    widget->adjustSize();
}

} // namespace

StartPageView::StartPageView(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("start_page"));
    auto* title = new QLabel(tr("Velbor"), this);
    title->setObjectName(QStringLiteral("title"));
    place(title, kLeftColumn, kTitleTop);

    auto* description = new QLabel(tr("Description"), this);
    description->setObjectName(QStringLiteral("description"));
    // Set before place(), whose adjustSize() has to take wrapping into account.
    description->setWordWrap(true);
    place(description, kLeftColumn, kDescriptionTop);

    auto* actions = new QLabel(tr("Actions"), this);
    actions->setObjectName(QStringLiteral("actions_label"));
    place(actions, kLeftColumn, kHeadingTop);

    m_newButton = addLink(tr("New"), kLeftColumn, kFirstLinkTop, QStringLiteral("new"));
    m_makeButton = addLink(tr("Make"), kLeftColumn, kFirstLinkTop + kLinkSpacing, QStringLiteral("make"));
    m_openButton = addLink(tr("Open"), kLeftColumn, kFirstLinkTop + 2 * kLinkSpacing, QStringLiteral("open"));
    connect(m_newButton, &QPushButton::clicked, this, &StartPageView::newRequested);
    connect(m_makeButton, &QPushButton::clicked, this, &StartPageView::makeRequested);
    connect(m_openButton, &QPushButton::clicked, this, &StartPageView::openWizardRequested);

    auto* recent = new QLabel(tr("Recent"), this);
    recent->setObjectName(QStringLiteral("recent_label"));
    place(recent, kRecentColumn, kHeadingTop);

    // mid() yields fewer entries when the list is shorter, so no length check is needed.
    const QList<OpenCoursewareArgs> entries = UserSettings::instance()->recentCoursewares.mid(0, kMaxRecentButtons);
    for (int i = 0; i < entries.size(); ++i) {
        const OpenCoursewareArgs entry = entries.at(i);
        // A courseware without a name is shown by its id.
        const QString name = entry.coursewareName.isEmpty() ? entry.coursewareId : entry.coursewareName;
        QPushButton* button =
            addLink(name, kRecentColumn, kFirstLinkTop + kLinkSpacing * i, QStringLiteral("recent"), true);
        // Keeps the full name readable when fitName() shortens the button's text.
        button->setToolTip(name);
        fitName(*button, name);
        fitName(*button, name);
        // The entry is captured by value, because the local list is gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, entry] { emit recentRequested(entry); });
        m_recentButtons.append(button);
    }
    if (entries.isEmpty()) {
        auto* none = new QLabel(tr("No recent coursewares"), this);
        none->setObjectName(QStringLiteral("recent_empty"));
        place(none, kRecentColumn, kFirstLinkTop);
    }
}

void StartPageView::fitName(QPushButton& button, const QString& name)
{
    // The style sheet's greatest width bounds the button's size; what is left of it beside the icon and the padding
    // is the room for the name.
    button.setText(QString());
    // The width with no text is what icon and padding take. If it is 50 and the hint with the name
    // is capped at 200, the room is 150: a name 180 wide is elided, one 150 wide stays whole.
    const int around = button.sizeHint().width();
    button.setText(name);
    const int room = button.sizeHint().width() - around;
    const QFontMetrics metrics = button.fontMetrics();
    if (metrics.horizontalAdvance(name) <= room)
        return;
    button.setText(metrics.elidedText(name, Qt::ElideRight, room));
    button.adjustSize();
}

QPushButton* StartPageView::addLink(const QString& text, int x, int y, const QString& picture, bool flat)
{
    auto* button = new QPushButton(text, this);
    // Before the button takes its size, which reads the style sheet's rules for flat buttons.
    button->setFlat(flat);
    button->setObjectName(QStringLiteral("link"));
    button->setIcon(QIcon(QStringLiteral(":/images/app/%1.png").arg(picture)));
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setCursor(Qt::PointingHandCursor);
    place(button, x, y);
    return button;
}
