#pragma once

#include "player/widgets/choice/choice_content_widget.h"

class QCheckBox;
class QGridLayout;
class QLabel;

namespace ztc {
class ChoiceOption;
}

namespace ztcp {

class AudioPlayerWidget;
class TextEdit;

/// One picture option with its check box.
class ImageChoiceItemWidget : public ChoiceItemWidget
{
    Q_OBJECT
    Q_PROPERTY(bool checked READ isChecked)

public:
    explicit ImageChoiceItemWidget(Qt::CheckState state, QWidget* parent = nullptr);

    void setURL(const QString& path);
    bool isChecked() const;
    void setState(Qt::CheckState state);
    void updateStyle();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void onSelectedChanged() override { updateStyle(); }

private:
    QLabel* const m_image;
    QCheckBox* const m_check;
};

/// A choice question with picture options. Pictures are not judged: the key and the solution show from the start,
/// and a pick rewrites the answer.
class ImageChoiceWidget : public ChoiceExerciseContentWidget
{
    Q_OBJECT

public:
    explicit ImageChoiceWidget(QWidget* parent = nullptr);

    Element* model() const override { return m_element; }
    void setModel(Element* element) override;
    const QList<ImageChoiceItemWidget*>& items() const { return m_items; }
    ImageChoiceItemWidget* currentItem() const { return m_currentItem; }

    /// Makes a picture the selected one.
    void itemClicked(ImageChoiceItemWidget* item);
    /// Writes the number of the first checked picture as the answer.
    void updateAnswer();
    /// Places the pictures from `from` on again and renumbers their options; an editing hook.
    void relayoutWidgets(int from);
    void onAudioTitleStateChanged(int state);
    void onRandomStateChanged(int state) { setRandomState(m_element, state); }

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void appendOptionItem(const ztc::ChoiceOption& option, bool right);
    void onItemStateChanged(int state);

    TextEdit* const m_questionEdit;
    AudioPlayerWidget* const m_questionSound;
    QGridLayout* const m_grid;
    TextEdit* const m_solutionEdit;
    Element* m_element = nullptr;
    QList<ImageChoiceItemWidget*> m_items;
    ImageChoiceItemWidget* m_currentItem = nullptr;
};

} // namespace ztcp
