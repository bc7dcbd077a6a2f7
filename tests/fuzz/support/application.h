#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

#include <string>
#include <type_traits>

/// Makes the application object that the readers need, unless there is one, and keeps it to the end, as a program
/// keeps its own. A graphical one runs on Qt's platform without a display unless another platform is named.
template <typename Application = QCoreApplication>
void ensureApplication(const char* name)
{
    if (QCoreApplication::instance())
        return;
    static std::string program = name;
    static int argc = 1;
    static char* argv[] = {program.data(), nullptr};
    if constexpr (std::is_base_of_v<QGuiApplication, Application>) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    new Application(argc, argv);
}
