/*
 * Keeps the time in milliseconds while the field shows only its tenths. Times set by code are
 * capped and written to the field; typed text takes the other way, through parseTime(), and is
 * capped, rewritten and reported. updateText() records what it showed, and onEditingFinished()
 * compares with that to tell an untouched field from a typed time.
 */
#include "editor/widgets/edits/time_edit.h"

#include "base/util.h"
#include "editor/widgets/text/line_edit.h"

#include <QBoxLayout>
#include <QRegularExpressionValidator>

namespace {

// "mm:ss.t": the field shows the time to tenths.
constexpr int kMaxLength = 7;
constexpr qint64 kMsPerMinute = 60000;
constexpr qint64 kMsPerSecond = 1000;
constexpr qint64 kMsPerTenth = 100;

qint64 number(const QString& text)
{
    // Empty text gives 0, so ":5" is five seconds and "1:" one minute.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}

/// The typed time in milliseconds, or -1 for malformed text.
qint64 parseTime(const QString& typed)
{
    const QString text = typed.trimmed();
    const int colon = text.indexOf(QLatin1Char(':'));
    const int dot = text.indexOf(QLatin1Char('.'));
    if (text.isEmpty() || text.count(QLatin1Char(':')) > 1 || text.count(QLatin1Char('.')) > 1
        || (colon >= 0 && dot >= 0 && dot < colon))
        return -1;

    // "1:05.4" gives 60000 + 5000 + 400 = 65400, "1:05" gives 65000, and a bare "54" gives 5400,
    // the same as "5.4".
    qint64 minutes = 0, seconds = 0, tenths = 0;
    if (colon >= 0) {
        minutes = number(text.left(colon));
        seconds = number(dot >= 0 ? text.mid(colon + 1, dot - colon - 1) : text.mid(colon + 1));
    } else if (dot >= 0) {
        seconds = number(text.left(dot));
    }
    if (dot >= 0)
        tenths = number(text.mid(dot + 1));
    else if (colon < 0)
        tenths = number(text); // a bare number counts tenths
    return minutes * kMsPerMinute + seconds * kMsPerSecond + tenths * kMsPerTenth;
}

} // namespace

TimeEdit::TimeEdit(QWidget* parent)
    : QFrame(parent)
    , m_edit(new LineEdit(this))
{
    m_edit->setObjectName(QStringLiteral("edit"));
    m_edit->setPlaceholderText(QStringLiteral("--:--.-"));
    m_edit->setMaxLength(kMaxLength);
    m_edit->setFocusPolicy(Qt::StrongFocus);
    // The validator checks characters, not their order: "1:2:3" passes here and is turned down by
    // parseTime().
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9.:]+$")), m_edit));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(m_edit);
    setToolTip(tr("Format: [[Minutes:]Seconds.]Milliseconds"));

    // The text also changes when updateText() writes it, so timeEditing does not come from typing
    // alone.
    connect(m_edit, &LineEdit::textChanged, this, &TimeEdit::timeEditing);
    connect(m_edit, &LineEdit::editingFinished, this, &TimeEdit::onEditingFinished);
    // This way goes past onEditingFinished(): nothing is parsed, and the signal only says that
    // editing has ended.
    connect(m_edit, &LineEdit::focusedOut, this, &TimeEdit::editingFinished);
}

TimeEdit::~TimeEdit()
{
    // A window that closes around the field takes its focus, which must not reach a time edit that is going.
    disconnect(m_edit, nullptr, this, nullptr);
}

void TimeEdit::setTime(qint64 ms)
{
    // Only the upper end is capped: with the default maximum, 12000000 becomes 9999999.
    m_time = qMin(ms, m_maxTime);
    updateText();
}

void TimeEdit::setMaxTime(qint64 ms)
{
    m_maxTime = ms;
    if (m_time > ms) {
        m_time = ms;
        updateText();
    }
}

void TimeEdit::updateText()
{
    m_edit->setText(m_time < 0 ? QString() : ztcb::util::millisecondsToString(m_time));
    // Read back from the field, which cuts text beyond its maximum length; otherwise an untouched
    // field could look edited.
    m_shownText = m_edit->text();
}

void TimeEdit::onEditingFinished()
{
    // Committing the text that the field shows keeps the time exact: the field holds only its tenths.
    if (m_edit->text() == m_shownText) {
        // A time of 65432 shows as 01:05.4; parsing that would give 65400 and report a change
        // nobody made.
        emit editingFinished();
        return;
    }
    const qint64 parsed = parseTime(m_edit->text());
    if (parsed < 0) {
        // Malformed text leaves no time, and this is reported even if there was none before.
        m_time = qMin<qint64>(-1, m_maxTime);
        updateText();
        emit timeChanged(m_time);
        emit editingFinished();
        return;
    }
    const qint64 total = qMin(parsed, m_maxTime);
    if (total != m_time) {
        m_time = total;
        updateText();
        emit timeChanged(total);
    } else {
        // The same time typed another way, such as "1:5.4" for 01:05.4, only gets its usual form
        // back.
        updateText();
    }
    emit editingFinished();
}
