#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <utility>

namespace test_support {

class RunningPlatform;

/// A PNG picture of one colour, as a slide.
QByteArray pngOf(const QColor& colour);

/// The zip of a presentation's exported pages, which the platform's conversion service takes: a start page beside a
/// "data" folder that holds these entries.
QByteArray exportedPagesZip(const QList<std::pair<QString, QByteArray>>& data);

/// Hands the pages to the platform's conversion service, and answers the presentation's id.
QString uploadPresentation(const RunningPlatform& platform, const QByteArray& zip);

} // namespace test_support
