#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <utility>

namespace test_support {

class RunningPlatform;

/// A PNG picture of one colour, as a slide.
QByteArray pngOf(const QColor& colour);

/// A slide as a presentation exports it: its background, a numbered title and a circle, and where it is not a title
/// alone, lines of text and a photograph. It draws text, which takes an application of the GUI.
QImage slideOf(int number, bool titleAlone, const QSize& size = {1920, 1080});
/// The picture in that format: "PNG" at quality 100 is uncompressed, as some exporters write it.
QByteArray encoded(const QImage& image, const char* format, int quality = -1);

/// The zip of a presentation's exported pages, which the platform's conversion service takes: a start page beside a
/// "data" folder that holds these entries.
QByteArray exportedPagesZip(const QList<std::pair<QString, QByteArray>>& data);

/// Hands the pages to the platform's conversion service, and answers the presentation's id.
QString uploadPresentation(const RunningPlatform& platform, const QByteArray& zip);

} // namespace test_support
