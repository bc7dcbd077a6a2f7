#include "editor/packaging/library/library_naming.h"

#include "editor/widgets/text/line_edit.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPointer>

namespace library_naming {

namespace {

constexpr char kClosing[] = "closing";
constexpr char kEditorName[] = "name_edit";

/// Focuses the view that an editor lay on. A view that takes the focus makes its first row current when none is,
/// and the current row is where the next new entry goes, so it stays as it was.
void giveFocusBack(QWidget& host)
{
    auto* view = qobject_cast<QAbstractItemView*>(&host);
    const QModelIndex current = view ? view->currentIndex() : QModelIndex();
    host.setFocus(Qt::OtherFocusReason);
    if (view && view->selectionModel() && view->currentIndex() != current)
        view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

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
    // Typing replaces the name, as in a file manager.
    edit->selectAll();
    QPointer<LineEdit> guard(edit);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [guard, finished] {
        // Losing the focus after a refused name finishes again; an editor on its way out is left alone.
        if (!guard || guard->property(kClosing).toBool())
            return;
        if (!finished(typedName(guard->text())) || !guard)
            return;
        guard->setProperty(kClosing, true);
        // An editor closed by Return hands the keys back to the view it lies on, so that New or F2 reach it next;
        // one that lost the focus leaves it where it went.
        if (guard->hasFocus() && guard->parentWidget())
            giveFocusBack(*guard->parentWidget());
        guard->deleteLater();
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
