/*
 * Offers speeds, service lines and translation as three button groups whose ids index the choices.
 * A click travels from the group straight to the player or its settings, and readChoices() brings
 * the state back, once at construction and again at each show. That way back must not look like a
 * user's choice, so the groups either listen to clicks alone or are blocked meanwhile.
 */
#include "player/view/controls/setting_widget.h"

#include "base/widgets/widget_util.h"
#include "player/core/player.h"
#include "player/core/player_settings.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace ztcp {

using ztcb::makeLayout;
using ztcb::makeNamed;

namespace {

constexpr int kPanelHeight = 225;
constexpr int kSpeedsPerRow = 3;

struct Speed
{
    double value;
    const char* text;
};

// The position in this table is also the button id and the place in the grid. The texts are only
// marked for translation here, under the context that tr() uses in createSpeedPanel().
constexpr Speed kSpeeds[] = {
    {0.5, QT_TRANSLATE_NOOP("ztcp::SettingWidget", "0.5X")}, {0.8, QT_TRANSLATE_NOOP("ztcp::SettingWidget", "0.8X")},
    {1.0, QT_TRANSLATE_NOOP("ztcp::SettingWidget", "1X")},   {1.25, QT_TRANSLATE_NOOP("ztcp::SettingWidget", "1.25X")},
    {1.5, QT_TRANSLATE_NOOP("ztcp::SettingWidget", "1.5X")}, {2.0, QT_TRANSLATE_NOOP("ztcp::SettingWidget", "2X")},
};

// The values are button ids, so they must match the order of the choices in
// createTranslationPanel().
enum TranslationChoice { TranslationOn = 0, TranslationOff = 1 };

struct NamedText
{
    const char* objectName;
    QString text;
};

/// A label and radio buttons, which join `group` with the ids 0, 1, ...
QWidget* createChoiceRow(const char* objectName, const NamedText& label, const QList<NamedText>& choices,
                         QButtonGroup* group)
{
    auto* panel = makeNamed<QWidget>(objectName);
    auto* row = makeLayout<QHBoxLayout>(panel, 30);
    row->setContentsMargins(30, 5, 30, 5);
    row->addWidget(makeNamed<QLabel>(label.objectName, label.text));
    for (const NamedText& choice : choices) {
        auto* button = makeNamed<QRadioButton>(choice.objectName, choice.text);
        button->setFocusPolicy(Qt::TabFocus);
        // The size is taken before the button joins, which gives 0 to the first, 1 to the second
        // and so on. The group must therefore be empty at the start.
        group->addButton(button, group->buttons().size());
        row->addWidget(button);
    }
    row->addStretch(1);
    return panel;
}

} // namespace

// The panels are built in the initializer list and use the player and the groups, so those members
// must stay declared ahead of the panels in the class.
SettingWidget::SettingWidget(Player* player, QWidget* parent)
    : FloatWidget(parent)
    , m_player(player)
    , m_speeds(new QButtonGroup(this))
    , m_lines(new QButtonGroup(this))
    , m_translation(new QButtonGroup(this))
    , m_speedPanel(createSpeedPanel())
    , m_translationPanel(createTranslationPanel())
{
    auto* closeButton = makeNamed<QPushButton>("close");
    closeButton->setFlat(true);
    closeButton->setFocusPolicy(Qt::TabFocus);
    connect(closeButton, &QPushButton::clicked, this, &SettingWidget::hideRequested);
    auto* title = makeLayout<QHBoxLayout>(nullptr);
    title->setContentsMargins(0, 10, 0, 0);
    title->addStretch(1);
    title->addWidget(closeButton);

    auto* clientArea = makeNamed<QFrame>("client_area", this);
    auto* column = makeLayout<QVBoxLayout>(clientArea, 10);
    column->setContentsMargins(15, 5, 15, 0);
    column->addLayout(title);
    column->addWidget(m_speedPanel);
    column->addSpacing(10);
    column->addWidget(createLinePanel());
    column->addSpacing(2);
    column->addWidget(m_translationPanel);
    column->addStretch();
    makeLayout<QHBoxLayout>(this)->addWidget(clientArea);
    setFixedHeight(kPanelHeight);

    // Speed starts disabled and translation hidden, until the owner calls these setters.
    setSpeedEnabled(false);
    setTranslationVisible(false);
    readChoices();
}

QWidget* SettingWidget::createSpeedPanel()
{
    auto* grid = makeLayout<QGridLayout>(nullptr, 13);
    grid->setHorizontalSpacing(16);
    for (int index = 0; index < int(std::size(kSpeeds)); ++index) {
        auto* button = makeNamed<QPushButton>("normal", tr(kSpeeds[index].text));
        button->setFlat(true);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::TabFocus);
        m_speeds->addButton(button, index);
        // With three to a row, index 4 lands in row 1, column 1, both counted from 0.
        grid->addWidget(button, index / kSpeedsPerRow, index % kSpeedsPerRow);
    }
    // idClicked comes from user clicks only, so checkSpeed() can check a button without setting
    // the player's speed again.
    connect(m_speeds, &QButtonGroup::idClicked, this, [this](int index) { m_player->setSpeed(kSpeeds[index].value); });

    auto* panel = makeNamed<QWidget>("speed_panel");
    auto* row = makeLayout<QHBoxLayout>(panel, 30);
    row->setContentsMargins(30, 0, 30, 0);
    row->addWidget(makeNamed<QLabel>("speed", tr("Speed")), 0, Qt::AlignTop);
    row->addLayout(grid, 1);
    return panel;
}

QWidget* SettingWidget::createLinePanel()
{
    // Changing the line toggles two buttons, the old one off and the new one on; only the latter
    // may switch. Unlike idClicked, this signal also follows setChecked(), which is why
    // readChoices() blocks it.
    connect(m_lines, &QButtonGroup::idToggled, this, [this](int line, bool checked) {
        if (checked)
            m_player->switchServiceLineIndex(line);
    });
    return createChoiceRow("line_panel", {"line", tr("Line")},
                           {{"line1", tr("Line 1")}, {"line2", tr("Line 2")}, {"line3", tr("Line 3")}}, m_lines);
}

QWidget* SettingWidget::createTranslationPanel()
{
    connect(m_translation, &QButtonGroup::idClicked, this,
            [this](int choice) { m_player->settings()->setTranslationOpened(choice == TranslationOn); });
    return createChoiceRow("translation_panel", {"translate", tr("Translate")},
                           {{"open_translate", tr("open")}, {"close_translate", tr("close")}}, m_translation);
}

void SettingWidget::checkSpeed(double speed)
{
    for (QAbstractButton* button : m_speeds->buttons()) {
        // The comparison tolerates rounding in the player's value. The group is exclusive, so
        // checking a match releases the button that was checked before.
        if (qFuzzyCompare(speed, kSpeeds[m_speeds->id(button)].value))
            button->setChecked(true);
    }
}

void SettingWidget::readChoices()
{
    const PlayerSettings* settings = m_player->settings();
    checkSpeed(m_player->speed());
    m_translation->button(settings->isTranslationOpened() ? TranslationOn : TranslationOff)->setChecked(true);
    // Without the blocker, merely showing the panel could call switchServiceLineIndex(). The
    // buttons still toggle, as only the group's own signals are held back.
    const QSignalBlocker blocker(m_lines);
    // An index outside the three lines has no button and leaves the choice unchanged.
    if (QAbstractButton* line = m_lines->button(settings->serviceLineIndex()))
        line->setChecked(true);
}

void SettingWidget::showEvent(QShowEvent* event)
{
    FloatWidget::showEvent(event);
    // Speed or settings may have changed elsewhere while the panel was hidden.
    readChoices();
}

} // namespace ztcp
