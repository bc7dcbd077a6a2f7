/*
 * Shows a question with lettered text rows and an optional picture, and judges the first row
 * clicked. A click travels from the check box through the row's clicked signal to onItemClicked(),
 * and itemClicked() then reports the result, stores the choice, plays a sound, checks the chosen
 * and correct rows and disables them all. An exercise that already holds a choice is shown in that
 * locked state by setModel(). Widths travel the other way: a row that becomes wide signals it, and
 * the widget widens the remaining rows to match.
 */
#include "player/widgets/choice/text_choice_widget.h"

#include "base/log_stream.h"
#include "media/media_player.h"
#include "model/elements/element_choice_exercise.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/element.h"
#include "player/scene/text_edit.h"
#include "player/view/media/audio_player_widget.h"
#include "player/widgets/play_when_loaded.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ztcp {

namespace {

constexpr int kNarrowWidth = 380;
// Text up to this width on a single line keeps a row narrow.
constexpr int kWideTextWidth = 199;
constexpr int kLineHeight = 50;
constexpr int kMinimumRowHeight = 83;
constexpr int kContentWidth = 800;
constexpr int kMaximumHeight = 600;
constexpr int kRowSpacing = 18;
constexpr int kPictureWidth = 207;
constexpr int kPictureHeight = 374;
constexpr int kPictureFrame = 18;

QChar letter(int number)
{
    // Counts from 0, so 0 is A and 25 is Z; larger numbers run past the capital letters.
    return QChar('A' + number);
}

void keepArrowCursor(QWidget* edit)
{
    edit->setCursor(Qt::ArrowCursor);
    // The viewport covers the scroll area and has a cursor of its own, so setting the outer widget
    // alone would not show.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(edit))
        area->viewport()->setCursor(Qt::ArrowCursor);
}

} // namespace

TextChoiceItemWidget::TextChoiceItemWidget(int number, Qt::CheckState state, QWidget* parent)
    : ChoiceItemWidget(parent)
    , m_background(new QFrame(this))
    , m_indexLabel(new QLabel(letter(number)))
    , m_text(ChoiceExerciseContentWidget::createReadOnlyEdit("text"))
    , m_check(new QCheckBox)
{
    m_background->setObjectName(QStringLiteral("bg"));
    // The background is in no layout; resizeEvent() stretches it over the row. It was made a child
    // first, so it stays beneath the widgets the layout adds, and it lets mouse events through.
    m_background->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_indexLabel->setObjectName(QStringLiteral("index"));
    m_indexLabel->setAlignment(Qt::AlignCenter);
    m_indexLabel->installEventFilter(this);

    m_text->setPlaceholderText(tr("Input text"));
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_text->setWordWrapMode(QTextOption::WrapAnywhere);
    m_text->installEventFilter(this);
    m_text->setDocumentMargin(5);

    m_check->setObjectName(QStringLiteral("check"));
    // The state only marks the row as correct. The check box stays unchecked, so the key is not
    // revealed before the question is judged.
    setRight(state == Qt::Checked);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(40, 0, 16, 0);
    layout->setSpacing(40);
    layout->addWidget(m_indexLabel);
    layout->addWidget(m_text);
    layout->addWidget(m_check);

    connect(m_check, &QCheckBox::stateChanged, this, &ChoiceItemWidget::stateChanged);
    // QCheckBox emits clicked for a user's click but not for setCheckState(), so setState() can
    // reveal the key without judging a row.
    connect(m_check, &QCheckBox::clicked, this, &TextChoiceItemWidget::clicked);
    connect(m_text, &TextEdit::documentSizeChanged, this, &TextChoiceItemWidget::updateTextHeight);
}

int TextChoiceItemWidget::singleLineWidth() const
{
    // Measures the plain text as one line in the edit's own font; formatting inside the HTML does
    // not count.
    return QFontMetrics(m_text->font()).boundingRect(m_text->toPlainText()).width();
}

void TextChoiceItemWidget::updateTextHeight()
{
    const int editWidth = qMax(1, m_text->width());
    // Rounds up to whole lines: in an edit 200 wide, text of 200 gives 1 + 199 / 200 = 1 line, 201
    // gives 2, and 500 gives 3, or 150 pixels. The lower bound on editWidth prevents a division by
    // zero.
    m_text->setFixedHeight(kLineHeight * (1 + (singleLineWidth() - 1) / editWidth));
    adjustSize();
    emit contentSizeChanged(false);
}

QSize TextChoiceItemWidget::minimumSizeHint() const
{
    // Text 199 wide gives a row of 380, and 200 gives one of 744. A document up to 57 high fits
    // the minimum row height of 83; one of 58 makes it 84.
    return {singleLineWidth() > kWideTextWidth ? kLengthyWidth : kNarrowWidth,
            qMax(kMinimumRowHeight, m_text->documentSize().height() + 26)};
}

void TextChoiceItemWidget::resizeEvent(QResizeEvent* event)
{
    ChoiceItemWidget::resizeEvent(event);
    if (width() >= kLengthyWidth) {
        // Set before the signal, because the widget answers by calling setItemLengthy(true) on
        // every row, this one included, and the flag makes that call return at once.
        m_lengthy = true;
        emit contentSizeChanged(true);
    }
    m_background->setGeometry(rect());
}

void TextChoiceItemWidget::setItemLengthy(bool lengthy)
{
    if (lengthy == m_lengthy)
        return;
    // The flag is not changed here: resizeEvent() sets it when the wide size arrives, which Qt
    // puts off until a hidden row is shown.
    resize(lengthy ? kLengthyWidth : kNarrowWidth, minimumSizeHint().height());
}

void TextChoiceItemWidget::setIndex(int index)
{
    m_index = index;
    m_indexLabel->setText(letter(index));
}

QString TextChoiceItemWidget::text() const
{
    // toHtml() returns a whole document even for an empty edit, so emptiness is tested on the
    // plain text.
    return m_text->toPlainText().isEmpty() ? QString() : m_text->toHtml();
}

void TextChoiceItemWidget::setText(const QString& html)
{
    m_text->setHtml(html);
}

void TextChoiceItemWidget::setReadOnly(bool readOnly)
{
    m_text->setReadOnly(readOnly);
}

bool TextChoiceItemWidget::isChecked() const
{
    return m_check->isChecked();
}

void TextChoiceItemWidget::setState(Qt::CheckState state)
{
    m_check->setCheckState(state);
}

void TextChoiceItemWidget::onSelectedChanged()
{
    repolish(m_background);
}

bool TextChoiceItemWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::Enter) {
        keepArrowCursor(m_text);
        // Consuming the event keeps it from the edit, so nothing the edit does on Enter can
        // replace the arrow.
        return true;
    }
    return ChoiceItemWidget::eventFilter(watched, event);
}

TextChoiceWidget::TextChoiceWidget(QWidget* parent)
    : ChoiceExerciseContentWidget(parent)
    , m_questionEdit(createReadOnlyEdit("question_edit"))
    , m_questionSound(createQuestionSound())
    , m_optionsLayout(new QVBoxLayout)
    , m_questionPicture(new QLabel(tr("Select an image")))
{
    m_questionEdit->setDocumentMargin(0);
    m_questionEdit->installEventFilter(this);
    connect(m_questionEdit, &TextEdit::documentSizeChanged, this, [this](const QSizeF& size) {
        // Keeps the edit as tall as its text; adjustSize() then takes the new total from
        // minimumSizeHint().
        m_questionEdit->setFixedHeight(int(size.height()) + 16);
        adjustSize();
    });
    m_questionPicture->setObjectName(QStringLiteral("image_label"));

    QLayout* question = createQuestionLayout(m_questionEdit, m_questionSound);

    m_optionsLayout->setContentsMargins(0, 0, 0, 0);
    m_optionsLayout->setSpacing(kRowSpacing);
    auto* options = new QVBoxLayout;
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(0);
    options->addLayout(m_optionsLayout);
    options->addStretch(1);
    auto* picture = new QVBoxLayout;
    picture->setContentsMargins(0, 0, 0, 0);
    picture->setSpacing(0);
    picture->addWidget(m_questionPicture);
    picture->addStretch(1);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(28);
    body->addLayout(options);
    body->addStretch(1);
    body->addLayout(picture);

    auto* main = new QVBoxLayout;
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(40);
    main->addLayout(question);
    main->addSpacing(4);
    main->addLayout(body);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->setSizeConstraint(QLayout::SetMaximumSize);
    outer->addLayout(main);
    outer->addStretch(0);
}

// Defined here because the header only declares MediaPlayer, and the unique_ptr needs the complete
// type to delete it.
TextChoiceWidget::~TextChoiceWidget() = default;

TextChoiceItemWidget* TextChoiceWidget::createItem(int number, Qt::CheckState state)
{
    // Reached from setModel() and not from the constructor, so a subclass's override takes effect
    // for every row.
    return new TextChoiceItemWidget(number, state, this);
}

void TextChoiceWidget::setModel(Element* element)
{
    // The pointers are cleared before the rows are deleted, so m_currentItem never refers to a
    // deleted row.
    m_element = nullptr;
    m_currentItem = nullptr;
    m_questionSound->hide();
    m_questionPicture->hide();
    qDeleteAll(m_items);
    m_items.clear();

    ztc::ElementChoiceExercise* exercise = exerciseOf(element);
    if (!exercise)
        return;
    m_element = element;
    for (int i = 0; i < exercise->GetOptionCount(); ++i)
        appendOptionItem(*exercise->GetOptionAt(i), isRightOption(*exercise, i));
    m_questionEdit->setHtml(QString::fromStdString(exercise->GetContent()));

    // A stored choice brings back the judged view without a sound. With choice "2" and option 0
    // correct, rows 0 and 2 are checked and all rows are disabled; setState() emits no clicked, so
    // nothing is judged again.
    if (const QString chosen = QString::fromStdString(exercise->GetChoicedId()); !chosen.isEmpty()) {
        m_answered = true;
        for (TextChoiceItemWidget* item : qAsConst(m_items)) {
            item->setState(item->index() == chosen.toInt() || item->isRight() ? Qt::Checked : Qt::Unchecked);
            item->setEnabled(false);
        }
        emit subItemClicked(false);
    }

    const QString picturePath =
        exercise->GetContentImageRes().empty()
            ? QString()
            : element->courseware()->resourceAbsoluteFilePath(QString::fromStdString(exercise->GetContentImageRes()));
    // Visibility follows the exercise's switch alone, whether or not a picture is named.
    m_questionPicture->setVisible(exercise->IsContentImageResEnabled());
    if (!picturePath.isEmpty()) {
        const QPixmap pixmap(picturePath);
        int w = pixmap.width();
        int h = pixmap.height();
        // Shrinks to the width limit first, then to the height limit, and never enlarges. A 400 x
        // 600 picture becomes 207 x 310 in a label of 225 x 328; a 200 x 748 one becomes 100 x
        // 374. A file that cannot be loaded has size 0 x 0 and passes both tests without a
        // division.
        if (w > kPictureWidth) {
            h = h * kPictureWidth / w;
            w = kPictureWidth;
        }
        if (h > kPictureHeight) {
            w = w * kPictureHeight / h;
            h = kPictureHeight;
        }
        m_questionPicture->setFixedSize(w + kPictureFrame, h + kPictureFrame);
        m_questionPicture->setPixmap(
            QSize(w, h) == pixmap.size() ? pixmap : pixmap.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        m_questionPicture->setPixmap({});
    }

    showQuestionSound(*m_questionSound, *element, *exercise);
}

void TextChoiceWidget::appendOptionItem(const ztc::ChoiceOption& option, bool right)
{
    const int number = m_items.size();
    TextChoiceItemWidget* item = createItem(number, right ? Qt::Checked : Qt::Unchecked);
    // A row added after another has turned wide starts wide as well.
    item->setItemLengthy(m_lengthy);
    item->setText(QString::fromStdString(option.GetText()));
    // The index is what itemClicked() stores as the choice, so it has to match the option's
    // position in the exercise.
    item->setIndex(number);
    m_items.append(item);
    m_optionsLayout->addWidget(item);
    // Connected last, so size signals caused by the set-up above do not reach this widget.
    connect(item, &TextChoiceItemWidget::clicked, this, &TextChoiceWidget::onItemClicked);
    connect(item, &TextChoiceItemWidget::contentSizeChanged, this, &TextChoiceWidget::onContentSizeChanged);
}

void TextChoiceWidget::onItemClicked()
{
    // The lock for clicks lives here; itemClicked() itself does not test m_answered.
    if (m_answered)
        return;
    itemClicked(qobject_cast<TextChoiceItemWidget*>(sender()));
    m_answered = true;
}

void TextChoiceWidget::itemClicked(TextChoiceItemWidget* item)
{
    if (item != m_currentItem) {
        if (m_currentItem && m_currentItem->isSelected())
            m_currentItem->setSelected(false);
        m_currentItem = item;
        if (item) {
            // Emitted before the choice is stored, so a directly connected slot cannot read the
            // new choice from the exercise yet.
            emit subItemClicked(item->isRight());
            item->setSelected(true);
            if (ztc::ElementChoiceExercise* exercise = exerciseOf(m_element))
                exercise->SetChoicedId(std::to_string(item->index()));
            playAnswerSound(item->isRight());
        }
    }
    // Runs even when the item is null or already current: the key is shown and the rows are
    // locked, but nothing is reported or sounded again. With row 0 correct and row 2 clicked, both
    // end up checked.
    for (TextChoiceItemWidget* row : qAsConst(m_items)) {
        row->setState(row == item || row->isRight() ? Qt::Checked : Qt::Unchecked);
        row->setEnabled(false);
    }
}

// The media engines cannot read from Qt's resources, so the sound is copied out first.
void TextChoiceWidget::playAnswerSound(bool right)
{
    const QString name = right ? QStringLiteral("right.mp3") : QStringLiteral("wrong.mp3");
    const QString dir = m_element ? m_element->courseware()->resourceTempDir() : QString();
    const QString path = QDir(dir).filePath(name);
    // The order matters: an empty directory is refused first, since QDir would take it as the
    // current one. An existing copy is reused, because QFile::copy() fails when the target exists,
    // and the directory is created before copying into it.
    if (dir.isEmpty()
        || !(QFile::exists(path)
             || (QDir().mkpath(dir) && QFile::copy(QStringLiteral(":/ztcp/audio/") + name, path)))) {
        ztcb::logStream(ztcb::LogLevel::Warning).debug() << "can not find mp3 file:" << path;
        return;
    }
    // Made for the first sound and reused afterwards, so answerPlayer() is null until then.
    if (!m_answerPlayer)
        m_answerPlayer.reset(createPlayWhenLoaded(nullptr));
    openToPlay(*m_answerPlayer, path);
}

void TextChoiceWidget::onContentSizeChanged(bool lengthy)
{
    if (lengthy) {
        // Remembered for rows added later. Widening a row can signal back into this slot, but rows
        // that are already wide return at once, so the recursion ends.
        m_lengthy = true;
        for (TextChoiceItemWidget* item : qAsConst(m_items))
            item->setItemLengthy(true);
    }
    adjustSize();
}

void TextChoiceWidget::onAudioTitleStateChanged(int state)
{
    setQuestionSoundState(*m_questionSound, m_element, state);
    adjustSize();
}

void TextChoiceWidget::onImageTitleStateChanged(int state)
{
    // As wide as the widest scaled picture with its frame, 207 + 18.
    constexpr QSize kEmptyPicture(225, 225);
    ztc::ElementChoiceExercise* exercise = exerciseOf(m_element);
    if (state == Qt::Unchecked) {
        m_questionPicture->setPixmap({});
        m_questionPicture->hide();
        m_questionPicture->setFixedSize(kEmptyPicture);
        if (exercise) {
            // Switching the picture off also forgets its resource, so switching it on again starts
            // from an empty frame.
            exercise->SetContentImageRes({});
            exercise->SetContentImageResEnabled(false);
        }
    } else if (state == Qt::Checked) {
        m_questionPicture->setFixedSize(kEmptyPicture);
        m_questionPicture->show();
        if (exercise)
            exercise->SetContentImageResEnabled(true);
    }
    adjustSize();
}

bool TextChoiceWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_questionEdit && event->type() == QEvent::Enter) {
        keepArrowCursor(m_questionEdit);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QSize TextChoiceWidget::minimumSizeHint() const
{
    if (!m_element)
        return {kContentWidth, 40};
    // Each row adds its height and one spacing, the last row included. Two rows of 83 give 202;
    // with a question 50 high and no sound or picture, the height is 50 + 202 + 16 + 124 = 392.
    int optionsHeight = m_items.isEmpty() ? -kRowSpacing : 0;
    for (const TextChoiceItemWidget* item : m_items)
        optionsHeight += item->minimumSizeHint().height() + kRowSpacing;
    if (!m_questionPicture->isHidden())
        optionsHeight = qMax(optionsHeight, m_questionPicture->height());
    const bool sound = !m_questionSound->isHidden();
    return {kContentWidth,
            qMin(kMaximumHeight, m_questionEdit->documentSize().height() + optionsHeight + (sound ? 94 : 16) + 124)};
}

} // namespace ztcp
