/*
 * Lets a duration be edited in seconds while its callers deal in milliseconds. The constructor
 * converts the given value to text and puts a validator on the field; Return converts the text
 * back. A changed value is emitted, an unchanged one just closes the pop-up, and one at the upper
 * bound leaves it open.
 */
#include "editor/timeline/track/duration_setting_widget.h"

#include "editor/widgets/text/line_edit.h"

#include <QBoxLayout>
#include <QDoubleValidator>
#include <QLabel>

namespace {

constexpr double kMinimumSeconds = 0.1;
/// A duration of this many seconds or more is refused.
constexpr double kMaximumSeconds = 1000;
constexpr int kMaximumLength = 5;

QLabel* makeLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    return label;
}

} // namespace

DurationSettingWidget::DurationSettingWidget(long long duration, QWidget* parent)
    : ztcb::PopupWidget(parent, Qt::Popup | Qt::NoDropShadowWindowHint)
    , m_duration(duration)
    , m_edit(new LineEdit)
{
    QFrame* inner = backgroundFrame();
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(7, 6, 7, 7);
    row->setSpacing(4);
    row->setSizeConstraint(QLayout::SetMinimumSize);

    m_edit->setObjectName(QStringLiteral("duration"));
    // Format 'g' drops trailing zeros: 12500 ms shows as "12.5" and 5000 ms as "5".
    m_edit->setText(QString::number(double(duration) / 1000, 'g', 6));
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setMaxLength(kMaximumLength);
    auto* validator = new QDoubleValidator(kMinimumSeconds, kMaximumSeconds, 1, m_edit);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    m_edit->setValidator(validator);

    row->addWidget(makeLabel(tr("Duration"), inner));
    row->addWidget(m_edit);
    row->addWidget(makeLabel(tr("seconds"), inner));
    inner->setFocusPolicy(Qt::WheelFocus);

    connect(m_edit, &QLineEdit::returnPressed, this, &DurationSettingWidget::onReturnPressed);
}

void DurationSettingWidget::onReturnPressed()
{
    const double seconds = m_edit->text().toDouble();
    // The validator's range includes its top, so exactly 1000 gets this far and is turned away
    // here.
    if (seconds >= kMaximumSeconds)
        return;
    // Rounding keeps a product that falls just under a whole millisecond from losing one.
    const qint64 duration = qRound64(seconds * 1000);
    if (duration != m_duration)
        emit durationChanged(duration);
    // Deferred because this slot runs inside a signal of the line edit, a child that goes with the
    // pop-up.
    deleteLater();
}
