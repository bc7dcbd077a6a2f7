/*
 * Holds what choice questions of different kinds share: access to the exercise behind an element,
 * the building blocks of the question area, and the look of an option. The set functions for sound
 * and random order take a check box state and write it into the exercise. The functions that take
 * an element do nothing when it is not a choice exercise.
 */
#include "player/widgets/choice/choice_content_widget.h"

#include "model/elements/element_choice_exercise.h"
#include "player/core/runtime/element.h"

#include "player/scene/text_edit.h"
#include "player/view/media/audio_player_widget.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace ztcp {

ztc::ElementChoiceExercise* ChoiceExerciseContentWidget::exerciseOf(const Element* element)
{
    // The type name is compared before the cast; null comes back for no element, another type or a
    // value of another class.
    if (!element || element->type() != QLatin1String(ztc::ElementChoiceExercise::kTypeName))
        return nullptr;
    return dynamic_cast<ztc::ElementChoiceExercise*>(element->value());
}

bool ChoiceExerciseContentWidget::isRightOption(const ztc::ElementChoiceExercise& exercise, int index)
{
    // The answer is the option's index as decimal text: "2" makes only index 2 right. An empty
    // answer makes none right.
    return !exercise.GetAnswer().empty() && exercise.GetAnswer() == std::to_string(index);
}

TextEdit* ChoiceExerciseContentWidget::createReadOnlyEdit(const char* name)
{
    auto* edit = new TextEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setMinimumSize(0, 0);
    edit->setDocumentMargin(0);
    // The text can be neither selected nor edited.
    edit->setTextInteractionFlags(Qt::NoTextInteraction);
    return edit;
}

AudioPlayerWidget* ChoiceExerciseContentWidget::createQuestionSound()
{
    auto* sound = new AudioPlayerWidget(true);
    sound->setObjectName(QStringLiteral("audio_widget"));
    sound->setContentsMargins(0, 0, 0, 0);
    sound->setFixedSize(60, 60);
    return sound;
}

QLayout* ChoiceExerciseContentWidget::createQuestionLayout(TextEdit* question, AudioPlayerWidget* sound)
{
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    layout->addWidget(question);
    auto* soundRow = new QHBoxLayout;
    soundRow->setContentsMargins(0, 0, 0, 0);
    soundRow->addWidget(sound);
    // Keeps the sound at the left of its row.
    soundRow->addStretch(1);
    layout->addLayout(soundRow);
    return layout;
}

void ChoiceExerciseContentWidget::showQuestionSound(AudioPlayerWidget& sound, const Element& element,
                                                    const ztc::ElementChoiceExercise& exercise)
{
    sound.setVisible(exercise.IsContentAudioResEnabled());
    // Its length comes from the medium once it has loaded.
    if (exercise.IsContentAudioResEnabled())
        sound.setMediaUrl(element.resourceAbsoluteFilePath(QString::fromStdString(exercise.GetContentAudioRes())), 0,
                          0);
}

void ChoiceExerciseContentWidget::setQuestionSoundState(AudioPlayerWidget& sound, Element* element, int state)
{
    ztc::ElementChoiceExercise* exercise = exerciseOf(element);
    if (!exercise)
        return;
    // Unchecking also removes the resource from the exercise, so checking again enables the sound
    // without bringing the old one back. A partly checked box changes nothing.
    if (state == Qt::Unchecked) {
        sound.hide();
        sound.setMediaUrl({}, 0, 0);
        exercise->SetContentAudioRes({});
        exercise->SetContentAudioResEnabled(false);
    } else if (state == Qt::Checked) {
        sound.show();
        exercise->SetContentAudioResEnabled(true);
    }
}

void ChoiceExerciseContentWidget::setRandomState(Element* element, int state)
{
    if (ztc::ElementChoiceExercise* exercise = exerciseOf(element))
        exercise->SetRandom(state == Qt::Checked);
}

void ChoiceItemWidget::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    // The state is stored first, so that both the style and onSelectedChanged() see the new value.
    // The test above keeps an unchanged value from notifying again.
    m_selected = selected;
    repolish(this);
    onSelectedChanged();
}

void ChoiceItemWidget::setRight(bool right)
{
    if (right == m_right)
        return;
    m_right = right;
    repolish(this);
}

void ChoiceItemWidget::repolish(QWidget* widget)
{
    // A style sheet does not follow a changed property by itself; taking the style off and putting
    // it on again makes it match its rules anew.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace ztcp
