#pragma once

#include <QObject>

class QFileDialog;

/// Gives every file dialog that Qt draws itself the editor's way of listing files: dates to the minute as the versions
/// list has them, sizes in KB and MB, columns wide enough for both, and buttons without the platform's pictures.
/// Installed on the application, it dresses each such dialog as it first shows; a native dialog is left alone.
class FileDialogLook : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static void dress(QFileDialog& dialog);

    /// How the list shows a file's time and a file's size.
    static QString shownDate(const QDateTime& time);
    static QString shownSize(qint64 bytes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
