#include "editor/packaging/library/library_naming.h"

#include "editor/widgets/text/in_place_edit.h"
#include "editor/widgets/text/line_edit.h"

namespace library_naming {

namespace {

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
    LineEdit* edit =
        in_place_edit::startRefusable(host, rect, name, QLatin1String(kEditorName), maxLength,
                                      [finished](const QString& text) { return finished(typedName(text)); });
    // Typing replaces the name, as in a file manager.
    edit->selectAll();
    return edit;
}

void closeEditors(QWidget* host)
{
    for (LineEdit* edit : host->findChildren<LineEdit*>(QLatin1String(kEditorName))) {
        // Silenced first: hiding takes the focus away, which would finish the edit.
        edit->blockSignals(true);
        edit->hide();
        edit->deleteLater();
    }
}

} // namespace library_naming
