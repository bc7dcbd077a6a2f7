#pragma once

#include "player/view/controls/float_widget.h"

class QButtonGroup;

namespace ztcp {

class Player;

/// The panel for the speed, the service line and word translation. Choices go straight to the player, and are read
/// from it whenever the panel shows.
class SettingWidget : public FloatWidget
{
    Q_OBJECT

public:
    SettingWidget(Player* player, QWidget* parent);

    /// A speed that has no button leaves the choice as it is.
    void checkSpeed(double speed);
    void resetSpeedButtons() { checkSpeed(1.0); }
    void setSpeedEnabled(bool enabled) { m_speedPanel->setEnabled(enabled); }
    void setTranslationVisible(bool visible) { m_translationPanel->setVisible(visible); }

signals:
    void hideRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createSpeedPanel();
    QWidget* createLinePanel();
    QWidget* createTranslationPanel();
    void readChoices();

    Player* const m_player;
    QButtonGroup* const m_speeds;
    QButtonGroup* const m_lines;
    QButtonGroup* const m_translation;
    QWidget* const m_speedPanel;
    QWidget* const m_translationPanel;
};

} // namespace ztcp
