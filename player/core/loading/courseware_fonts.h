#pragma once

#include <QVector>

namespace ztcp {

class Courseware;

/// The fonts that a courseware brings along, while they are in the application's font database.
class CoursewareFonts
{
public:
    /// The type of the resources that are fonts.
    static constexpr char kResourceType[] = "font";

    CoursewareFonts() = default;
    ~CoursewareFonts() { uninstallFonts(); }

    void installFonts(const Courseware& courseware);
    void uninstallFonts();

    /// Gives the texts that name the authors' usual family one that this system has.
    static void mapFontFamilies(Courseware& courseware);

private:
    Q_DISABLE_COPY_MOVE(CoursewareFonts)

    QVector<int> m_fontIds;
};

} // namespace ztcp
