#include "editor/effects/library_dialog/library_naming.h"

#include "editor/widgets/text/line_edit.h"

#include <QPointer>

namespace library_naming {

namespace {

constexpr char kClosing[] = "closing";
constexpr char kEditorName[] = "name_edit";

} // namespace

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
    edit->setObjectName(QLatin1String(kEditorName));
    edit->setMaxLength(maxLength);
    edit->setGeometry(rect);
    edit->raise();
    edit->show();
    edit->setFocus(Qt::OtherFocusReason);
    QPointer<LineEdit> guard(edit);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [guard, finished] {
        // Losing the focus after a refused name finishes again; an editor on its way out is left alone.
        if (!guard || guard->property(kClosing).toBool())
            return;
        if (finished(typedName(guard->text()))) {
            guard->setProperty(kClosing, true);
            guard->deleteLater();
        }
    });
    return edit;
}

void closeEditors(QWidget* host)
{
    for (LineEdit* edit : host->findChildren<LineEdit*>(QLatin1String(kEditorName))) {
        // Marked first: hiding takes the focus away, which would finish the edit.
        edit->setProperty(kClosing, true);
        edit->hide();
        edit->deleteLater();
    }
}

} // namespace library_naming
