/*
 * Shows a question, its picture options in a grid and the solution text, and keeps the exercise's
 * answer in step with the check boxes. Checking a picture reaches onItemStateChanged() through the
 * item's stateChanged signal; that unchecks the others, selects the picture and has updateAnswer()
 * write its number. Selection is separate from checking: a press on a picture only selects it. An
 * item's position in m_items must equal its option's index in the exercise, since answers are
 * stored by that number.
 */
#include "player/widgets/choice/image_choice_widget.h"

#include "model/elements/element_choice_exercise.h"
#include "player/core/runtime/element.h"
#include "player/scene/text_edit.h"
#include "player/view/media/audio_player_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace ztcp {

namespace {

constexpr int kColumns = 4;
// Used only to estimate the height in minimumSizeHint(); the grid itself does not enforce it.
constexpr int kRowHeight = 220;

} // namespace

ImageChoiceItemWidget::ImageChoiceItemWidget(Qt::CheckState state, QWidget* parent)
    : ChoiceItemWidget(parent)
    , m_image(new QLabel(tr("Select an image")))
    , m_check(new QCheckBox(this))
{
    m_image->setObjectName(QStringLiteral("image_label"));
    m_image->setScaledContents(true);
    m_check->setObjectName(QStringLiteral("check"));
    // Set before the connection below, so the initial state is not reported as a change.
    m_check->setCheckState(state);
    // The check box is in no layout: it floats over the picture at this fixed spot.
    m_check->move(138, 146);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 12, 20);
    layout->setSpacing(0);
    layout->addWidget(m_image);
    connect(m_check, &QCheckBox::stateChanged, this, &ChoiceItemWidget::stateChanged);
}

void ImageChoiceItemWidget::setURL(const QString& path)
{
    m_image->setPixmap(QPixmap(path));
}

bool ImageChoiceItemWidget::isChecked() const
{
    return m_check->isChecked();
}

void ImageChoiceItemWidget::setState(Qt::CheckState state)
{
    // A changed state is relayed as the item's stateChanged; a caller that does not want this must
    // block the item's signals.
    m_check->setCheckState(state);
    updateStyle();
}

void ImageChoiceItemWidget::updateStyle()
{
    // Qt does not evaluate property selectors of a style sheet again when a property changes, so
    // the label has to be repolished.
    repolish(m_image);
}

void ImageChoiceItemWidget::resizeEvent(QResizeEvent* event)
{
    ChoiceItemWidget::resizeEvent(event);
    // No layout sizes the check box, and the label became a child of the item after it, so it
    // would otherwise lie beneath the picture.
    m_check->adjustSize();
    m_check->raise();
}

ImageChoiceWidget::ImageChoiceWidget(QWidget* parent)
    : ChoiceExerciseContentWidget(parent)
    , m_questionEdit(createReadOnlyEdit("question_edit"))
    , m_questionSound(createQuestionSound())
    , m_grid(new QGridLayout)
    , m_solutionEdit(createReadOnlyEdit("answer_edit"))
{
    for (TextEdit* edit : {m_questionEdit, m_solutionEdit}) {
        connect(edit, &TextEdit::documentSizeChanged, this, [this, edit](const QSizeF& size) {
            // The edit is kept as tall as its text, so it needs no scrolling of its own;
            // adjustSize() then takes the new total from minimumSizeHint().
            edit->setFixedHeight(int(size.height()) + 18);
            adjustSize();
        });
    }

    QLayout* question = createQuestionLayout(m_questionEdit, m_questionSound);

    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(13);
    m_grid->setVerticalSpacing(20);
    auto* pictures = new QHBoxLayout;
    pictures->setContentsMargins(0, 0, 0, 0);
    pictures->setSpacing(0);
    pictures->addLayout(m_grid);
    pictures->addStretch(1);

    auto* answerPanel = new QWidget;
    answerPanel->setObjectName(QStringLiteral("answer_panel"));
    auto* answer = new QVBoxLayout(answerPanel);
    answer->setContentsMargins(0, 0, 0, 0);
    answer->setSpacing(6);
    auto* answerLabel = new QLabel(tr("Answer"));
    answerLabel->setObjectName(QStringLiteral("answer_label"));
    answer->addWidget(answerLabel);
    answer->addWidget(m_solutionEdit);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(42);
    main->addLayout(question);
    main->addLayout(pictures);
    main->addSpacing(10);
    main->addWidget(answerPanel);
    main->addStretch(1);
}

void ImageChoiceWidget::setModel(Element* element)
{
    // Both pointers are cleared before the items are deleted, so neither outlives what it refers
    // to. A null or unsuitable element leaves the widget in this empty state.
    m_element = nullptr;
    m_currentItem = nullptr;
    m_questionSound->hide();
    qDeleteAll(m_items);
    m_items.clear();

    ztc::ElementChoiceExercise* exercise = exerciseOf(element);
    if (!exercise)
        return;
    // Must be set before the loop, as appendOptionItem() resolves the picture paths through it.
    m_element = element;
    for (int i = 0; i < exercise->GetOptionCount(); ++i)
        appendOptionItem(*exercise->GetOptionAt(i), isRightOption(*exercise, i));
    m_questionEdit->setHtml(QString::fromStdString(exercise->GetContent()));
    m_solutionEdit->setHtml(QString::fromStdString(exercise->GetSolution()));
    showQuestionSound(*m_questionSound, *element, *exercise);
}

void ImageChoiceWidget::appendOptionItem(const ztc::ChoiceOption& option, bool right)
{
    auto* item = new ImageChoiceItemWidget(right ? Qt::Checked : Qt::Unchecked, this);
    item->setURL(m_element->resourceAbsoluteFilePath(QString::fromStdString(option.GetRes())));
    const int n = m_items.size();
    m_items.append(item);
    // Fills the grid row by row: item 5 goes to row 5 / 4 = 1, column 5 % 4 = 1.
    m_grid->addWidget(item, n / kColumns, n % kColumns);
    connect(item, &ChoiceItemWidget::stateChanged, this, &ImageChoiceWidget::onItemStateChanged);
}

void ImageChoiceWidget::onItemStateChanged(int state)
{
    auto* item = qobject_cast<ImageChoiceItemWidget*>(sender());
    if (state == Qt::Checked) {
        for (ImageChoiceItemWidget* other : qAsConst(m_items)) {
            if (other != item) {
                // Blocking the item stops its relay of the check box's signal; otherwise each
                // unchecking would enter this slot again.
                const QSignalBlocker blocker(other);
                other->setState(Qt::Unchecked);
            }
        }
        itemClicked(item);
    } else if (item) {
        item->updateStyle();
    }
    // Runs for unchecking too. With key 1, checking picture 2 silently unchecks 1 and stores "2";
    // unchecking 2 afterwards leaves the answer empty.
    updateAnswer();
}

void ImageChoiceWidget::itemClicked(ImageChoiceItemWidget* item)
{
    if (item == m_currentItem)
        return;
    if (m_currentItem && m_currentItem->isSelected())
        m_currentItem->setSelected(false);
    m_currentItem = item;
    if (item)
        item->setSelected(true);
}

void ImageChoiceWidget::mousePressEvent(QMouseEvent* event)
{
    ChoiceExerciseContentWidget::mousePressEvent(event);
    for (ImageChoiceItemWidget* item : qAsConst(m_items)) {
        // The items are direct children of this widget, so their geometry and the event position
        // share one coordinate system. A press outside them all drops the selection but leaves the
        // answer alone.
        if (item->geometry().contains(event->pos()))
            return itemClicked(item);
    }
    if (m_currentItem)
        m_currentItem->setSelected(false);
    m_currentItem = nullptr;
}

void ImageChoiceWidget::updateAnswer()
{
    ztc::ElementChoiceExercise* exercise = exerciseOf(m_element);
    if (!exercise)
        return;
    // Cleared first, so the answer stays empty when no picture is checked.
    exercise->SetAnswer({});
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->isChecked()) {
            exercise->SetAnswer(std::to_string(i));
            return;
        }
    }
}

void ImageChoiceWidget::relayoutWidgets(int from)
{
    const int start = qMax(from, 0);
    // All are taken out before any is placed, so no cell holds two pictures in between. For six
    // pictures and `from` 3, they go to cells (0,3), (1,0) and (1,1) and their options get the ids
    // "3", "4" and "5".
    for (int j = start; j < m_items.size(); ++j)
        m_grid->removeWidget(m_items[j]);
    ztc::ElementChoiceExercise* exercise = exerciseOf(m_element);
    for (int j = start; j < m_items.size(); ++j) {
        m_grid->addWidget(m_items[j], j / kColumns, j % kColumns);
        if (exercise && j < exercise->GetOptionCount())
            exercise->GetOptionAt(j)->SetId(std::to_string(j));
    }
    // The answer is a position, so it has to be written again once positions may have changed.
    updateAnswer();
}

void ImageChoiceWidget::onAudioTitleStateChanged(int state)
{
    setQuestionSoundState(*m_questionSound, m_element, state);
    adjustSize();
}

QSize ImageChoiceWidget::minimumSizeHint() const
{
    if (!m_element)
        return {820, 80};
    // Rounds up: five pictures give (5 + 3) / 4 = 2 rows, or 440 pixels. With a question 60 high,
    // a solution 40 high and no sound, the height is 440 + 60 + 40 + 18 + 160 = 718.
    const int rows = (m_items.size() + kColumns - 1) / kColumns;
    // isHidden() tells whether the player itself was hidden; isVisible() would also be false while
    // a parent is not yet shown.
    const bool sound = !m_questionSound->isHidden();
    return {800, rows * kRowHeight + m_questionEdit->documentSize().height() + m_solutionEdit->documentSize().height()
                     + (sound ? 96 : 18) + 160};
}

} // namespace ztcp
