#include "editor/effects/library_dialog/library_naming.h"

#include "editor/widgets/text/line_edit.h"

#include <QPointer>

namespace library_naming {

QString freeName(const QString& base, const std::function<bool(const std::string& name)>& taken)
{
    QString name = base;
    for (int suffix = 1; taken(name.toStdString()); ++suffix)
        name = base + QString::number(suffix);
    return name;
}

LineEdit* editName(QWidget* host, const QRect& rect, const QString& name, int maxLength,
                   const std::function<bool(const QString& text)>& finished)
{
    auto* edit = new LineEdit(name, host);
    edit->setObjectName(QStringLiteral("name_edit"));
    edit->setMaxLength(maxLength);
    edit->setGeometry(rect);
    edit->raise();
    edit->show();
    edit->setFocus(Qt::OtherFocusReason);
    QPointer<LineEdit> guard(edit);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [guard, finished] {
        // Losing the focus after a refused name finishes again; an editor on its way out is left alone.
        if (!guard || guard->property("closing").toBool())
            return;
        if (finished(typedName(guard->text()))) {
            guard->setProperty("closing", true);
            guard->deleteLater();
        }
    });
    return edit;
}

} // namespace library_naming
