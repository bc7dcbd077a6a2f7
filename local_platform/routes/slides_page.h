#pragma once

#include "local_platform/packaging/slide_pictures.h"

#include <vector>

namespace platform {

/// The page that shows a presentation's slides one at a time, each a picture within the page, so that it plays offline
/// as it was downloaded. It is made a block at a time: it holds the slides' bytes, never their text.
class SlidesPage
{
public:
    /// `markup` holds "{{slides}}" where the pictures go.
    SlidesPage(const QString& markup, std::vector<SlidePicture> slides);

    qint64 size() const { return m_size; }
    /// Of the page's bytes, at least one of the `count` from `offset` on while any are left, and no more.
    QByteArray block(qint64 offset, qint64 count) const;

private:
    /// A run of the page: markup as it stands, or a slide's bytes as their text in Base64.
    struct Part
    {
        QByteArray bytes;
        bool isPicture = false;
        qint64 start = 0;
        qint64 size = 0;
    };

    void add(QByteArray bytes, bool isPicture);

    std::vector<Part> m_parts;
    qint64 m_size = 0;
};

} // namespace platform
