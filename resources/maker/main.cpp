#include "resources/maker/component_maker.h"
#include "resources/maker/support.h"

#include <QCommandLineParser>

#include <iostream>

int main(int argc, char** argv)
{
    const auto application = resource_maker::makeOffscreenApplication(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("Makes the pictures, sounds and style sheets of one component.");
    parser.addHelpOption();
    parser.addOptions({
        {"tokens", "The design tokens.", "file"},
        {"icon-font", "The font that holds the glyphs.", "file"},
        {"ffmpeg", "The ffmpeg command.", "program", "ffmpeg"},
        {"style-folder", "Where the style sheets go; without it the output is plain files.", "resource folder"},
    });
    parser.addPositionalArgument("source", "The component's folder.");
    parser.addPositionalArgument("output", "The folder to fill.");
    parser.addPositionalArgument("listing", "The .qrc file to write.");
    parser.process(*application);
    const QStringList paths = parser.positionalArguments();
    if (paths.size() != 3)
        parser.showHelp(1);

    try {
        resource_maker::ComponentMaker maker({parser.value("tokens"), parser.value("icon-font"), parser.value("ffmpeg"),
                                              paths[0], paths[1], parser.value("style-folder")});
        resource_maker::writeFile(paths[2], maker.make());
    } catch (const resource_maker::Error& error) {
        std::cerr << paths[0].toStdString() << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
