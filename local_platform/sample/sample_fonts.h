#pragma once

#include <QDir>
#include <QStringList>

namespace ztc {
class Courseware;
}

namespace platform::sample_fonts {

/// The family in which the editor draws a text that names none.
constexpr char kDefaultFamily[] = "Source Han Sans CN Regular";

/// Makes the fonts of the editor's catalogue in `resourcesDir/fonts` those of this process, as the editor does at its
/// start, so that the sample's texts are measured and its pictures drawn here in the canvas's typeface. For the GUI
/// thread.
void install(const QDir& resourcesDir);

/// Cuts the font of each family that the courseware's texts are drawn in, as the editor's catalogue in
/// `resourcesDir/fonts` has it, down to the characters of those texts, and writes it as "<family>.ttf" into
/// `folder`, as packaging in the editor does so that a player draws the texts in the canvas's typeface. Answers the
/// files; a family without a file in the catalogue is left to the player's own fonts. Throws std::runtime_error.
QStringList subset(const ztc::Courseware& courseware, const QDir& resourcesDir, const QDir& folder);

} // namespace platform::sample_fonts
