#pragma once

#include "editor/document/effects/effect_util.h"
#include "model/effects/effect_types.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>

#include <initializer_list>

class ColorFillFrame;
class ColorWidget;
class ComboSelection;
class Effect;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QUndoCommand;
class QVBoxLayout;
class TimeEdit;

namespace ztc {
class Effect;
}
namespace ztcb {
class PushButton;
}
namespace ztcm {
class MediaPlayer;
}
namespace undo_cmds {
class ChangeEffectsPropertyCommand;
}

/// The settings of the effects selected in an effect list: a column of rows, each shown only where it applies, with
/// the common value of several effects or a blank where they differ. An edit goes to every selected effect at once;
/// with undo on it is wrapped in one command that leaves through undoCommandYielded(). The effects are borrowed until
/// the next setEffects().
///
/// The rows live in files by topic: type and direction, move, text range and colour, timing, sound.
class EffectSettingWidget : public QFrame
{
    Q_OBJECT

public:
    /// Whether a converted sound file of this many bytes may still be used.
    static constexpr qint64 kMaxAudioBytes = 2 * 1024 * 1024;

    explicit EffectSettingWidget(QWidget* parent = nullptr);
    ~EffectSettingWidget() override;

    const QList<Effect*>& effects() const { return m_effects; }
    /// An empty list is kept and changes nothing that shows.
    void setEffects(const QList<Effect*>& effects, bool enabled, bool undo);
    void updateUi(bool enabled, bool undo);
    /// Follows what others changed of the effects: a moved end point or letter range refreshes its row; any other
    /// change of a selected effect refreshes the whole panel, except the panel's own edit while it is pushed.
    void updateEffect(Effect* effect, ztc::EffectPropertyType type);

signals:
    /// The receiver pushes the command and owns it.
    void undoCommandYielded(QUndoCommand* command);
    void changed();
    void resized();

private:
    // Frame
    void setupUi();
    undo_cmds::ChangeEffectsPropertyCommand* beginUndoCommand();
    void endUndoCommand(undo_cmds::ChangeEffectsPropertyCommand* command, ztc::EffectPropertyType type);
    /// The bracket of an edit that writes one value into every selected effect.
    template <class Write>
    void editEach(Write write, ztc::EffectPropertyType type = ztc::EffectPropertyType::Other);
    static void updateWidgetStyle(QWidget* widget);
    void fitToContents();

    // What the rows ask of the selection
    QVariant common(effect_util::EffectPropertyType property) const;
    /// The one effect value that all selected effects have, or -1.
    int commonValue() const;
    bool allOf(std::initializer_list<ztc::EffectActionType> values) const;
    static int valueOf(ztc::EffectActionType value) { return static_cast<int>(value); }
    static bool isText(const Effect* effect);
    static void select(ComboSelection* combo, const QVariant& value);

    // Type, direction and typing mode
    void createTypeUi();
    void setType(bool text, bool partText, bool move, bool media, bool states);
    void updateType();
    void updateDirection();
    void updateTypeMode();
    void setDefaultValue(Effect* effect, int type);
    void onType(int index);
    void onDirection(int index);
    void onTypeMode(int index);

    // Move
    void createMoveUi();
    void updateMoveType();
    void updateMovePosType();
    void updateMovePos();
    void updateEasingCurve();
    static void setMoveType(ztc::Effect* effect, ztc::EffectMoveType type);
    static void setMoveEndPos(Effect* effect, ztc::EndPosType type);
    bool allStraightMoves() const;
    void onMoveType(int index);
    void onMoveReverse(bool checked);
    void onMoveBeginType(int index);
    void onMoveEndType(int index);
    void onMoveXChanged(int x);
    void onMoveYChanged(int y);
    void onEasingCurve(int index);

    // Text range and colour
    void createTextRangeUi();
    void updateTextRange();
    void updateTextColor();
    void setTextColorStyle(const QColor& color);
    void onStartLetter(int letter);
    void onEndLetter(int letter);
    /// Keeps the first letter before the last; a refused letter goes back into its spin box.
    void setLetter(QSpinBox* spin, int letter, bool first);
    void onColorClicked();
    void onColorSelected();

    // Duration, rotation, hold time, repeat
    void createDurationUi();
    void createRotationUi();
    void createHoldTimeUi();
    void createRepeatUi();
    void updateDuration();
    void updateHoldTime();
    void updateRotation();
    void updateRepeat();
    void resetHoldTime();
    void onDuration(double seconds);
    void onRotation(int angle);
    void onHoldTimeCombo(int index);
    void onHoldTimeChanged(qint64 end);
    void onRepeat(int count);
    void onRepeateType(int index);

    // Sound
    void createAudioUi();
    void updateAudio();
    void updateRepeatSound();
    void updateSoundEffectWidget();
    void setSoundEffectVisible();
    void setSoundWidgetVisible(bool visible);
    void updateUploadInfoLabel(bool failed);
    void checkResetRepeatSound();
    void setAudioName(const QString& name);
    void openPreview(const QString& file);
    void onAudio(int index);
    void onCustomAudio();
    void onPlayClicked();
    void onMediaPlayerFinished();
    void onRepeatSound(bool checked);

    QList<Effect*> m_effects;
    bool m_enabled = true;
    bool m_undo = false;
    // Set while the panel's own command is announced and pushed, so that its echo refreshes nothing.
    bool m_handingOver = false;
    QVBoxLayout* m_mainLayout = nullptr;

    ComboSelection* m_typeCombo = nullptr;
    ComboSelection* m_directionCombo = nullptr;
    ComboSelection* m_moveTypeCombo = nullptr;
    ComboSelection* m_typeModeCombo = nullptr;
    ColorFillFrame* m_textColor = nullptr;

    QCheckBox* m_reverseCheck = nullptr;
    QFrame* m_movePosFrame = nullptr;
    ComboSelection* m_beginTypeCombo = nullptr;
    ComboSelection* m_endTypeCombo = nullptr;
    QSpinBox* m_moveX = nullptr;
    QSpinBox* m_moveY = nullptr;
    QFrame* m_easingFrame = nullptr;
    ComboSelection* m_easingCombo = nullptr;

    QFrame* m_textRangeFrame = nullptr;
    QSpinBox* m_startLetterSpin = nullptr;
    QSpinBox* m_endLetterSpin = nullptr;

    QDoubleSpinBox* m_durationSpin = nullptr;
    QLabel* m_durationUnit = nullptr;
    QFrame* m_rotationFrame = nullptr;
    QSpinBox* m_rotationSpin = nullptr;
    QFrame* m_holdTimeFrame = nullptr;
    ComboSelection* m_holdTimeCombo = nullptr;
    TimeEdit* m_holdTimeEdit = nullptr;
    QFrame* m_repeatFrame = nullptr;
    ComboSelection* m_repeatTypeCombo = nullptr;
    QSpinBox* m_repeatSpin = nullptr;

    ComboSelection* m_audioCombo = nullptr;
    ztcb::PushButton* m_selectButton = nullptr;
    QFrame* m_audioFileFrame = nullptr;
    QLabel* m_audioPicture = nullptr;
    QLabel* m_audioName = nullptr;
    ztcb::PushButton* m_playButton = nullptr;
    QFrame* m_uploadInfoFrame = nullptr;
    QLabel* m_uploadInfoLabel = nullptr;
    QCheckBox* m_repeatSoundCheck = nullptr;

    QString m_lastAudioFolder;
    QString m_customAudioFile;
    /// What the preview plays; the player closes a medium when it stops, so a later play opens it again.
    QString m_previewFile;
    ztcm::MediaPlayer* m_player = nullptr;
    QPointer<ColorWidget> m_colorWidget;
};

template <class Write>
void EffectSettingWidget::editEach(Write write, ztc::EffectPropertyType type)
{
    undo_cmds::ChangeEffectsPropertyCommand* command = beginUndoCommand();
    for (Effect* effect : m_effects)
        write(*effect);
    endUndoCommand(command, type);
}
