#include "editor/widgets/text/in_place_edit.h"

#include "editor/widgets/text/line_edit.h"

#include <QKeyEvent>

namespace in_place_edit {

namespace {

bool isEscape(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::ShortcutOverride)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == Qt::Key_Escape && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

/// Ends the edit once: Escape, and an end that leaves the edit as it opened, report the text that it began with, which
/// may be longer than the edit takes; any other end reports the trimmed text of the edit. The focus loss that follows
/// its hiding ends nothing more.
class Ending : public QObject
{
public:
    Ending(LineEdit& edit, QString original, std::function<void(const QString&)> finished)
        : QObject(&edit)
        , m_edit(edit)
        , m_original(std::move(original))
        , m_opened(edit.text())
        , m_finished(std::move(finished))
    {
        edit.installEventFilter(this);
        connect(&edit, &QLineEdit::editingFinished, this, [this] { end(m_edit.text() != m_opened); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!isEscape(*event))
            return false;
        // Taken over the window's shortcuts, so that the key reaches the edit, where it cancels.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            end(false);
        return true;
    }

private:
    void end(bool changed)
    {
        m_edit.removeEventFilter(this);
        m_edit.disconnect(this);
        m_edit.disconnect();
        const QString text = changed ? m_edit.text().trimmed() : m_original;
        // What runs last may delete the host, and with it the edit and this.
        const std::function<void(const QString&)> finished = std::move(m_finished);
        m_edit.hide();
        m_edit.deleteLater();
        finished(text);
    }

    LineEdit& m_edit;
    const QString m_original;
    const QString m_opened;
    std::function<void(const QString&)> m_finished;
};

} // namespace

LineEdit* start(QWidget* host, const QRect& geometry, const QString& text, const QString& objectName, int maxLength,
                std::function<void(const QString& trimmed)> finished)
{
    auto* edit = new LineEdit(text, host);
    edit->setObjectName(objectName);
    edit->setMaxLength(maxLength);
    edit->setGeometry(geometry);
    new Ending(*edit, text, std::move(finished));
    edit->show();
    edit->raise();
    edit->setFocus(Qt::OtherFocusReason);
    return edit;
}

} // namespace in_place_edit
