/*
 * Checks the command line, builds a cataloguer from the four folders and has it write out the
 * recipe. The exit code is 2 for a wrong number of arguments, 1 for a runtime error, which
 * includes FontError, and 0 otherwise.
 */
#include "font_kit/catalogue/cataloguer.h"
#include "resources/maker/support.h"

#include <iostream>

int main(int argc, char** argv)
{
    const auto application = resource_maker::makeOffscreenApplication(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The program's own name counts as the first of the six.
    if (arguments.size() != 6) {
        std::cerr << "usage: font_cataloguer <recipe> <source fonts> <embedded fonts> <font store> <thumbnails>\n";
        return 2;
    }

    try {
        font_catalogue::Cataloguer cataloguer({arguments[2], arguments[3], arguments[4], arguments[5]});
        cataloguer.write(resource_maker::readJson(arguments[1]));
    } catch (const std::runtime_error& error) {
        std::cerr << "font_cataloguer: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
