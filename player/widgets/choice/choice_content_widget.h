#pragma once

#include <QFrame>

namespace ztc {
class ElementChoiceExercise;
}

namespace ztcp {

class AudioPlayerWidget;
class Element;
class TextEdit;

/// The content of a choice question: one kind for each kind of option.
class ChoiceExerciseContentWidget : public QFrame
{
    Q_OBJECT

public:
    using QFrame::QFrame;

    /// Null before setModel().
    virtual Element* model() const = 0;
    /// Builds the content from a "choiceQuestion" element; any other clears it.
    virtual void setModel(Element* element) = 0;

    /// The question of a "choiceQuestion" element; null for any other.
    static ztc::ElementChoiceExercise* exerciseOf(const Element* element);
    /// Whether option `index` is the correct one: the answer names it in decimal.
    static bool isRightOption(const ztc::ElementChoiceExercise& exercise, int index);

    /// A rich text that the learner reads but cannot touch.
    static TextEdit* createReadOnlyEdit(const char* name);

protected:
    /// The small player of the question's sound.
    static AudioPlayerWidget* createQuestionSound();
    /// The question above its sound.
    static QLayout* createQuestionLayout(TextEdit* question, AudioPlayerWidget* sound);
    /// Editing hooks, which the player does not call: switch the question's sound on or off, and the random order.
    static void setQuestionSoundState(AudioPlayerWidget& sound, Element* element, int state);
    static void setRandomState(Element* element, int state);
    /// Shows the question's sound when it has one.
    static void showQuestionSound(AudioPlayerWidget& sound, const Element& element,
                                  const ztc::ElementChoiceExercise& exercise);

signals:
    /// An option was judged.
    void subItemClicked(bool answer);
    /// No kind emits it.
    void nextPage();
};

/// One option. The style sheet draws it by its `selected` and `right` properties.
class ChoiceItemWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)
    Q_PROPERTY(bool right READ isRight WRITE setRight)

public:
    using QFrame::QFrame;

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isRight() const { return m_right; }
    void setRight(bool right);

signals:
    /// The option's check box changed its Qt::CheckState.
    void stateChanged(int state);

protected:
    virtual void onSelectedChanged() {}
    void repolish(QWidget* widget);

private:
    bool m_selected = false;
    bool m_right = false;
};

} // namespace ztcp
