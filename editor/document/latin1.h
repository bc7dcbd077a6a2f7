#pragma once

#include <QString>

#include <string>

// Ids, suffixes, addresses and variable names cross between the model and Qt as Latin-1, which keeps every byte.
// Names, titles, folders and HTML cross as UTF-8, with QString::fromStdString() and toStdString().

inline QString fromLatin1(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<int>(bytes.size()));
}

inline std::string toLatin1(const QString& text)
{
    return text.toLatin1().toStdString();
}
