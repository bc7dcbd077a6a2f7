/*
 * Asks for a picture file and reports refusals in message boxes; the functions share no state
 * beyond the folder kept in UserSettings. choose() checks neither size nor content, so a caller
 * passes its non-empty result to refuseLarge() and calls the two warnings itself when a later step
 * fails.
 */
#include "editor/properties/picture_choice.h"

#include "base/widgets/messagebox.h"
#include "editor/services/settings/user_settings.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace picture_choice {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("PictureChoice", text);
}

} // namespace

QString choose(const QString& title)
{
    UserSettings& settings = *UserSettings::instance();
    const QString file =
        QFileDialog::getOpenFileName(nullptr, title, settings.previousDir, tr("Images (*.png *.jpg *.jpeg)"));
    // Cancelling gives an empty name, whose path would overwrite the remembered folder.
    if (!file.isEmpty())
        settings.previousDir = QFileInfo(file).absolutePath();
    return file;
}

bool refuseLarge(const QString& file)
{
    // The limit itself passes: 5242880 bytes are accepted, 5242881 are refused.
    if (QFileInfo(file).size() <= kMaxPictureBytes)
        return false;
    QMessageBox box(QMessageBox::NoIcon, tr("Upload Failed"), tr("Please upload a picture no bigger than 5M"));
    box.addButton(tr("Ok"), QMessageBox::AcceptRole);
    box.exec();
    return true;
}

void warnUnsupported(const QString& title)
{
    ztcb::Messagebox::warning(QApplication::activeWindow(), title,
                              tr("Unsupported file format, Please try another file."));
}

void warnNotAdded(const QString& title)
{
    ztcb::Messagebox::warning(QApplication::activeWindow(), title,
                              tr("The picture could not be added to the courseware's resources."));
}

} // namespace picture_choice
