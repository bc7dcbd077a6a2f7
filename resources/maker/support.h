#pragma once

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonObject>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace resource_maker {

/// A fault in a component's sources, worded for whoever wrote them.
struct Error : std::runtime_error
{
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString())
    {}
};

/// Lets a build tool draw with fonts where there is no display.
std::unique_ptr<QGuiApplication> makeOffscreenApplication(int& argc, char** argv);

QByteArray readFile(const QString& path);
QJsonObject readJson(const QString& path);

/// Creates missing folders.
void writeFile(const QString& path, const QByteArray& bytes);

void runFfmpeg(const QString& program, const QStringList& arguments, const QByteArray& input = {});

} // namespace resource_maker
