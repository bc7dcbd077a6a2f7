/*
 * Builds a pop-up with a start time, a count-down length and two exclusive choices, filled once
 * from a timer, and turns the user's edits into signals. The fields are filled before the
 * connections are made, so opening it emits nothing. Typed seconds pass through typedSeconds()
 * both on Return and at the end of editing: the first only closes the pop-up, the second compares
 * the value with m_duration and emits the change.
 */
#include "editor/timeline/track/timer_setting_widget.h"

#include "base/editor/push_button.h"
#include "base/widgets/widget_util.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/media_resource_manager.h"
#include "editor/services/bi_data_reporter.h"
#include "editor/widgets/edits/time_edit.h"
#include "editor/widgets/text/line_edit.h"
#include "model/timer_manager.h"

#include <QBoxLayout>
#include <QDoubleValidator>
#include <QLabel>
#include <QRadioButton>

namespace {

constexpr QSize kSize(218, 164);
constexpr double kMinimumSeconds = 0.1;
/// A count-down of this many seconds or more is not taken.
constexpr double kMaximumSeconds = 1000;

void report(const QString& event, const QString& kind, const QString& detail)
{
    BIDataReporter::setEditorBIData(event, QStringLiteral("6005"), kind, detail);
}

} // namespace

TimerSettingWidget::TimerSettingWidget(Page* page, const ztc::Timer& timer, QWidget* parent)
    : ztcb::PopupWidget(parent, Qt::Popup | Qt::NoDropShadowWindowHint)
    , m_page(page)
    , m_duration(timer.duration)
    , m_timeEdit(ztcb::makeNamed<TimeEdit>("current_time_edit"))
    , m_durationEdit(ztcb::makeNamed<LineEdit>("duration"))
{
    QFrame* content = backgroundFrame();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 6, 8, 8);
    column->setSpacing(8);
    column->setSizeConstraint(QLayout::SetMinimumSize);

    const MediaResourceManager* media = page ? page->primaryMedia() : nullptr;
    m_timeEdit->setMaxTime(media ? media->duration() : 0);
    // A timer's start counts from its own clip, while the field shows page time. With a clip that
    // begins at 4000 and a start of 1500 the field shows 5500; without media it shows 0.
    m_timeEdit->setTime(media ? media->resourcePosition(timer.mediaIndex, 0) + timer.start : 0);
    auto* start = ztcb::makeLayout<QHBoxLayout>(nullptr, 4);
    start->addWidget(ztcb::makeNamed<QLabel>("start_label", tr("timer start point")));
    start->addWidget(m_timeEdit);
    start->addStretch();
    column->addLayout(start);
    column->addSpacing(10);

    auto* countDown = ztcb::makeNamed<QRadioButton>("timer", tr("Count down"));
    countDown->setChecked(timer.autoPlaying);
    m_durationEdit->setText(QString::number(double(m_duration) / 1000, 'g', 6));
    m_durationEdit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // One decimal place is allowed. The validator accepts its upper bound too, so both handlers
    // test again that the seconds lie below kMaximumSeconds.
    auto* validator = new QDoubleValidator(kMinimumSeconds, kMaximumSeconds, 1, m_durationEdit);
    validator->setNotation(QDoubleValidator::StandardNotation);
    // The text is written by QString::number and read back in the C locale, so the validator must
    // also expect a point as the decimal sign, whatever the user's locale.
    validator->setLocale(QLocale::c());
    m_durationEdit->setValidator(validator);
    auto* countDownRow = ztcb::makeLayout<QHBoxLayout>(nullptr, 4);
    countDownRow->setSizeConstraint(QLayout::SetMinimumSize);
    countDownRow->addWidget(countDown);
    countDownRow->addWidget(m_durationEdit);
    countDownRow->addWidget(ztcb::makeNamed<QLabel>("seconds", tr("seconds, auto playing")));
    column->addLayout(countDownRow);
    auto* notAuto = ztcb::makeNamed<QRadioButton>("timer", tr("Not auto playing"));
    notAuto->setChecked(!timer.autoPlaying);
    column->addWidget(notAuto);
    column->addSpacing(10);

    auto* del = ztcb::makeNamed<ztcb::PushButton>("del", tr("Delete"));
    del->setDefault(false);
    del->setFlat(true);
    column->addWidget(del, 0, Qt::AlignLeft);
    content->setFocusPolicy(Qt::StrongFocus);
    adjustSize();

    connect(m_timeEdit, &TimeEdit::timeChanged, this, [this](qint64 time) {
        emit currentTimeChanged(time);
        report(QStringLiteral("event_timelines_breakpoint_timing"), QString(), QString());
    });
    connect(m_durationEdit, &QLineEdit::returnPressed, this, &TimerSettingWidget::onReturnPressed);
    connect(m_durationEdit, &QLineEdit::editingFinished, this, &TimerSettingWidget::onEditingFinished);
    // The two radio buttons exclude each other, so choosing the other one unchecks this one, and
    // this single connection reports both directions.
    connect(countDown, &QRadioButton::toggled, this, &TimerSettingWidget::autoPlayingChanged);
    connect(notAuto, &QRadioButton::clicked, this, [](bool checked) {
        if (checked)
            report(QStringLiteral("event_timelines_breakpoint_nonplay"), QStringLiteral("breakpoint_nonplay"),
                   QString());
    });
    connect(del, &QPushButton::clicked, this, [this] {
        emit delClicked();
        // Deferred, because the button whose signal is being handled is a child of this pop-up.
        deleteLater();
    });
}

QSize TimerSettingWidget::sizeHint() const
{
    return kSize;
}

bool TimerSettingWidget::typedSeconds(double& seconds) const
{
    // The field also reports the end of editing for text that its rules refuse, as when it is left empty.
    if (!m_durationEdit->hasAcceptableInput())
        return false;
    seconds = QLocale::c().toDouble(m_durationEdit->text());
    return true;
}

void TimerSettingWidget::onReturnPressed()
{
    double seconds = 0;
    // Return ends the editing as well, and onEditingFinished() emits the new length; deferred
    // deletion keeps the pop-up alive for that.
    if (typedSeconds(seconds) && seconds < kMaximumSeconds)
        deleteLater();
    report(QStringLiteral("event_timelines_breakpoint_countdown_s"), QStringLiteral("breakpoint_countdown_s"),
           QStringLiteral("time:%1").arg(m_durationEdit->text()));
}

void TimerSettingWidget::onEditingFinished()
{
    double seconds = 0;
    if (!typedSeconds(seconds) || seconds >= kMaximumSeconds)
        return;
    // Rounded, since a decimal such as 2.3 has no exact double and truncation could lose a
    // millisecond: 2.3 gives 2300.
    const qint64 duration = qRound64(seconds * 1000);
    // Editing can end several times with the same text, for instance on Return and then on loss of
    // focus; only a different length is emitted.
    if (duration == m_duration)
        return;
    m_duration = duration;
    emit durationChanged(duration);
    report(QStringLiteral("event_timelines_breakpoint_countdown_s"), QStringLiteral("breakpoint_countdown_s"),
           QStringLiteral("time:%1").arg(duration));
}
