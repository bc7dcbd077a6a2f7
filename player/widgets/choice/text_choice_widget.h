#pragma once

#include "media/media_types.h"
#include "player/widgets/choice/choice_content_widget.h"

#include <memory>

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace ztc {
class ChoiceOption;
}

namespace ztcm {
class MediaPlayer;
}

namespace ztcp {

class AudioPlayerWidget;
class TextEdit;

/// One text option: its letter, its rich text and a check box.
class TextChoiceItemWidget : public ChoiceItemWidget
{
    Q_OBJECT

public:
    /// A row is wide from this width on, and makes every row wide.
    static constexpr int kLengthyWidth = 744;

    /// `number` gives the letter; Qt::Checked marks the correct option.
    TextChoiceItemWidget(int number, Qt::CheckState state, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& html);
    virtual void setIndex(int index);
    int index() const { return m_index; }
    void setReadOnly(bool readOnly);
    bool isChecked() const;
    void setState(Qt::CheckState state);
    void setItemLengthy(bool lengthy);

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override;

signals:
    /// The check box was clicked.
    void clicked();
    void contentSizeChanged(bool lengthy);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void onSelectedChanged() override;
    int singleLineWidth() const;
    QLabel* indexLabel() const { return m_indexLabel; }

private:
    void updateTextHeight();

    QFrame* const m_background;
    QLabel* const m_indexLabel;
    TextEdit* const m_text;
    QCheckBox* const m_check;
    bool m_lengthy = false;
    int m_index = 0;
};

/// A choice question with text options. The first option clicked is judged at once, sounded and locked.
class TextChoiceWidget : public ChoiceExerciseContentWidget
{
    Q_OBJECT

public:
    explicit TextChoiceWidget(QWidget* parent = nullptr);
    ~TextChoiceWidget() override;

    Element* model() const override { return m_element; }
    void setModel(Element* element) override;
    const QList<TextChoiceItemWidget*>& items() const { return m_items; }
    bool isAnswered() const { return m_answered; }
    /// The answer sound, once one has played.
    ztcm::MediaPlayer* answerPlayer() const { return m_answerPlayer.get(); }

    /// Judges a row: stores the choice, says and sounds whether it is right, reveals the key and locks all rows.
    void itemClicked(TextChoiceItemWidget* item);

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override;

    // Editing hooks; the player connects none of them.
    void onAudioTitleStateChanged(int state);
    void onImageTitleStateChanged(int state);
    void onRandomStateChanged(int state) { setRandomState(m_element, state); }

protected:
    virtual TextChoiceItemWidget* createItem(int number, Qt::CheckState state);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QList<TextChoiceItemWidget*> m_items;

private:
    void appendOptionItem(const ztc::ChoiceOption& option, bool right);
    void onItemClicked();
    void onContentSizeChanged(bool lengthy);
    void playAnswerSound(bool right);

    TextEdit* const m_questionEdit;
    AudioPlayerWidget* const m_questionSound;
    QVBoxLayout* const m_optionsLayout;
    QLabel* const m_questionPicture;
    Element* m_element = nullptr;
    TextChoiceItemWidget* m_currentItem = nullptr;
    bool m_lengthy = false;
    bool m_answered = false;
    std::unique_ptr<ztcm::MediaPlayer> m_answerPlayer;
};

} // namespace ztcp
