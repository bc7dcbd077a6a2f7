/*
 * Sends each request for a file name to the chooser set for it, or to Qt's own dialog while that
 * chooser is empty. The two are independent: setting one alone leaves the other dialog in use.
 */
#include "editor/canvas/view/canvas_file_dialogs.h"

#include <QFileDialog>

namespace canvas_file_dialogs {
namespace {

// A static inside the function is built at first use, so it is ready even for a call made while
// other statics are still being set up.
OpenFileName& openChooser()
{
    static OpenFileName chooser;
    return chooser;
}

SaveFileName& saveChooser()
{
    static SaveFileName chooser;
    return chooser;
}

} // namespace

void setChoosers(OpenFileName open, SaveFileName save)
{
    openChooser() = std::move(open);
    saveChooser() = std::move(save);
}

QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (openChooser())
        return openChooser()(parent, caption, dir, filter);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString saveFileName(QWidget* parent, const QString& caption, const QString& dir)
{
    if (saveChooser())
        return saveChooser()(parent, caption, dir);
    return QFileDialog::getSaveFileName(parent, caption, dir);
}

} // namespace canvas_file_dialogs
