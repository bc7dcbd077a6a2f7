#pragma once

#include <QRegularExpression>
#include <QString>

namespace test_support {

/// A saved document less its pages' thumbnails, for pages that hold no other picture: the canvas takes that picture a
/// while after a change, or not at all in the first moments of a page, so it says nothing of what a step gave back.
inline QString withoutThumbnails(QString xml)
{
    static const QRegularExpression thumbnail(QStringLiteral(R"( snapshot="\w*"|\n *<res [^>]*type="picture"[^>]*/>)"));
    return xml.remove(thumbnail);
}

} // namespace test_support
