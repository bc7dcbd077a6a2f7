#pragma once

#include <QString>

#include <functional>

class QWidget;

/// The file dialogs of the canvas. Tests replace them, since a modal dialog would wait for a person.
namespace canvas_file_dialogs {

using OpenFileName =
    std::function<QString(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)>;
using SaveFileName = std::function<QString(QWidget* parent, const QString& caption, const QString& dir)>;

/// Empty functions put the dialogs back.
void setChoosers(OpenFileName open, SaveFileName save);

/// An empty result means no choice.
QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
QString saveFileName(QWidget* parent, const QString& caption, const QString& dir);

} // namespace canvas_file_dialogs
