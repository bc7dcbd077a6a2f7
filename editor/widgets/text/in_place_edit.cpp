#include "editor/widgets/text/in_place_edit.h"

#include "editor/widgets/text/line_edit.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>

namespace in_place_edit {

namespace {

bool isEscape(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::ShortcutOverride)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == Qt::Key_Escape && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

/// Focuses `host`, or the first widget above it that takes the focus. A view that takes the focus makes its first row
/// current when none is, and its current row may be where its next new entry goes, so that stays as it was.
void handFocusBack(QWidget* host)
{
    QWidget* target = host;
    while (target && target->focusPolicy() == Qt::NoFocus && !target->focusProxy() && !target->isWindow())
        target = target->parentWidget();
    if (!target || (target->focusPolicy() == Qt::NoFocus && !target->focusProxy()))
        return;
    auto* view = qobject_cast<QAbstractItemView*>(target->focusProxy() ? target->focusProxy() : target);
    const QModelIndex current = view ? view->currentIndex() : QModelIndex();
    target->setFocus(Qt::OtherFocusReason);
    if (view && view->selectionModel() && view->currentIndex() != current)
        view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

/// Runs its cancel at Escape in the edit that it watches, until disarmed.
class EscapeTaker : public QObject
{
public:
    EscapeTaker(LineEdit& edit, std::function<void()> cancel)
        : QObject(&edit)
        , m_edit(edit)
        , m_cancel(std::move(cancel))
    {
        edit.installEventFilter(this);
    }

    void disarm()
    {
        m_edit.removeEventFilter(this);
        m_cancel = nullptr;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!m_cancel || !isEscape(*event))
            return false;
        // Taken over the window's shortcuts, so that the key reaches the edit, where it cancels.
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            // What it runs may delete the edit, and with it this.
            const std::function<void()> cancel = m_cancel;
            cancel();
        }
        return true;
    }

private:
    LineEdit& m_edit;
    std::function<void()> m_cancel;
};

/// Ends the edit: Escape, and an end that leaves the edit as it opened, report the text that it began with, which
/// may be longer than the edit takes; any other end offers the trimmed text of the edit, which an owner may refuse.
/// The focus loss that follows its hiding ends nothing more.
class Ending : public QObject
{
public:
    Ending(LineEdit& edit, QString original, std::function<bool(const QString&)> accept, bool refusable)
        : QObject(&edit)
        , m_edit(edit)
        , m_original(std::move(original))
        , m_opened(edit.text())
        , m_accept(std::move(accept))
        , m_refusable(refusable)
    {
        m_escape = new EscapeTaker(edit, [this] { end(false); });
        connect(&edit, &QLineEdit::editingFinished, this, [this] { end(m_edit.text() != m_opened); });
    }

private:
    void end(bool changed)
    {
        // An owner's answer that moves the focus, a notice for one, ends the edit again.
        if (m_asking)
            return;
        if (!changed || !m_refusable) {
            close(changed ? m_edit.text().trimmed() : m_original, true);
            return;
        }
        QPointer<QObject> alive(this);
        m_asking = true;
        const bool accepted = m_accept(m_edit.text().trimmed());
        if (!alive)
            return;
        m_asking = false;
        if (accepted)
            close({}, false);
    }

    /// Closes the edit, and tells the owner `text` when it has not answered yet.
    void close(QString text, bool tell)
    {
        m_escape->disarm();
        m_edit.disconnect(this);
        m_edit.disconnect();
        // What runs last may delete the host, and with it the edit and this.
        const std::function<bool(const QString&)> accept = std::move(m_accept);
        if (m_edit.hasFocus())
            handFocusBack(m_edit.parentWidget());
        m_edit.hide();
        m_edit.deleteLater();
        if (tell)
            accept(text);
    }

    LineEdit& m_edit;
    EscapeTaker* m_escape;
    const QString m_original;
    const QString m_opened;
    std::function<bool(const QString&)> m_accept;
    const bool m_refusable;
    bool m_asking = false;
};

/// The part of `widget`, in its own coordinates, that the widgets around it leave in sight: a row may be wider than
/// the view that shows it, and a strip lower than a frame laid over it.
QRect shownPart(const QWidget& widget)
{
    QRect shown = widget.rect();
    QPoint origin; // of `widget`, in the coordinates of the ancestor reached
    for (const QWidget* at = &widget; !at->isWindow() && at->parentWidget(); at = at->parentWidget()) {
        origin += at->pos();
        shown &= at->parentWidget()->rect().translated(-origin);
    }
    return shown;
}

/// `wanted` moved and cut into `shown`, so that the edit's frame shows on every side and its caret stays in sight.
QRect placeWithin(const QRect& wanted, const QRect& shown)
{
    if (shown.isEmpty())
        return wanted;
    QRect place = wanted;
    if (place.height() > shown.height())
        place.setHeight(shown.height());
    if (place.top() < shown.top())
        place.moveTop(shown.top());
    if (place.bottom() > shown.bottom())
        place.moveBottom(shown.bottom());
    place.setLeft(std::max(place.left(), shown.left()));
    place.setRight(std::min(place.right(), shown.right()));
    return place.isEmpty() ? wanted : place;
}

/// `wanted` grown about its middle to `least`, the height that the edit's sheet gives it at least, which it would
/// otherwise take from `wanted`'s top down, past the foot of a row as low as itself.
QRect grownTo(QRect wanted, int least)
{
    if (wanted.height() >= least)
        return wanted;
    wanted.setTop(wanted.top() - (least - wanted.height()) / 2);
    wanted.setHeight(least);
    return wanted;
}

LineEdit* open(QWidget* host, const QRect& geometry, const QString& text, const QString& objectName, int maxLength,
               std::function<bool(const QString&)> accept, bool refusable)
{
    auto* edit = new LineEdit(host);
    edit->setObjectName(objectName);
    edit->setTextWithTypedBound(text, maxLength);
    edit->ensurePolished(); // its sheet's least height holds from here
    const QRect place = placeWithin(grownTo(geometry, edit->minimumHeight()), shownPart(*host));
    edit->setMinimumHeight(std::min(edit->minimumHeight(), place.height()));
    edit->setGeometry(place);
    new Ending(*edit, text, std::move(accept), refusable);
    edit->show();
    edit->raise();
    edit->setFocus(Qt::OtherFocusReason);
    return edit;
}

} // namespace

LineEdit* start(QWidget* host, const QRect& geometry, const QString& text, const QString& objectName, int maxLength,
                std::function<void(const QString& trimmed)> finished)
{
    return open(
        host, geometry, text, objectName, maxLength,
        [finished = std::move(finished)](const QString& trimmed) {
            finished(trimmed);
            return true;
        },
        false);
}

LineEdit* startRefusable(QWidget* host, const QRect& geometry, const QString& text, const QString& objectName,
                         int maxLength, std::function<bool(const QString& trimmed)> accept)
{
    return open(host, geometry, text, objectName, maxLength, std::move(accept), true);
}

void cancelOnEscape(LineEdit& edit, std::function<void()> cancel)
{
    new EscapeTaker(edit, std::move(cancel));
}

} // namespace in_place_edit
