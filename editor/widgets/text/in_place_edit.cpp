#include "editor/widgets/text/in_place_edit.h"

#include "editor/widgets/text/line_edit.h"

#include <QPointer>

namespace in_place_edit {

LineEdit* start(QWidget* host, const QRect& geometry, const QString& text, const QString& objectName, int maxLength,
                std::function<void(const QString& trimmed)> finished)
{
    auto* edit = new LineEdit(text, host);
    edit->setObjectName(objectName);
    edit->setMaxLength(maxLength);
    edit->setGeometry(geometry);
    edit->show();
    edit->raise();
    edit->setFocus(Qt::OtherFocusReason);
    // The edit reports the end again when it loses the focus, so the first report is the only one.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, finished = std::move(finished)] {
        edit->disconnect();
        edit->hide();
        edit->deleteLater();
        finished(edit->text().trimmed());
    });
    return edit;
}

} // namespace in_place_edit
