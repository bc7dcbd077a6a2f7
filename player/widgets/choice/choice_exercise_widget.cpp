/*
 * Hosts a choice question in a frameless scroll area without a horizontal bar. setModel() reads
 * the option type from the element, builds the matching content, fills it and hands it to the
 * area, which then owns it. The area is the sole record of the current content, so content() and
 * the next setModel() look there. The content's signals are passed on as this widget's own.
 */
#include "player/widgets/choice/choice_exercise_widget.h"

#include "model/elements/element_choice_exercise.h"
#include "player/widgets/choice/audio_choice_widget.h"
#include "player/widgets/choice/image_choice_widget.h"
#include "player/widgets/choice/text_choice_widget.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace ztcp {

namespace {

ChoiceExerciseContentWidget* createContent(ztc::ChoiceOptionType type)
{
    switch (type) {
    case ztc::ChoiceOptionType::Text:
        return new TextChoiceWidget;
    case ztc::ChoiceOptionType::Audio:
        return new AudioChoiceWidget;
    case ztc::ChoiceOptionType::Image:
        return new ImageChoiceWidget;
    // Null makes setModel() leave the area empty, as it does for an element that is no choice
    // question.
    default:
        return nullptr;
    }
}

} // namespace

ChoiceExerciseWidget::ChoiceExerciseWidget(QWidget* parent)
    : QWidget(parent)
    , m_area(new QScrollArea)
{
    m_area->setObjectName(QStringLiteral("area"));
    m_area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setFrameShadow(QFrame::Plain);
    m_area->setLineWidth(0);
    for (QWidget* widget : {static_cast<QWidget*>(m_area), m_area->viewport()}) {
        widget->setAttribute(Qt::WA_NoSystemBackground);
        widget->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 40, 10, 0);
    layout->addWidget(m_area);
}

ChoiceExerciseWidget::~ChoiceExerciseWidget()
{
    delete m_area->takeWidget();
}

ChoiceExerciseContentWidget* ChoiceExerciseWidget::content() const
{
    return qobject_cast<ChoiceExerciseContentWidget*>(m_area->widget());
}

void ChoiceExerciseWidget::setModel(Element* element)
{
    delete m_area->takeWidget();
    const ztc::ElementChoiceExercise* exercise = ChoiceExerciseContentWidget::exerciseOf(element);
    ChoiceExerciseContentWidget* content = exercise ? createContent(exercise->GetOptionType()) : nullptr;
    if (!content) {
        m_area->setAutoFillBackground(false);
        return;
    }
    // Filled and sized first, because the area keeps a widget at its present size unless told to
    // resize it. The connections follow setModel(), so whatever the content emits while it is
    // filled, such as a text question restoring a stored choice, is not passed on.
    content->setModel(element);
    content->adjustSize();
    connect(content, &ChoiceExerciseContentWidget::subItemClicked, this, &ChoiceExerciseWidget::subItemClicked);
    connect(content, &ChoiceExerciseContentWidget::nextPage, this, &ChoiceExerciseWidget::nextPage);
    m_area->setWidget(content);
    m_area->setAutoFillBackground(false);
}

} // namespace ztcp
