/*
 * Hashes the start, end and source of every clip, pages and clips both taken from last to first,
 * into an MD5 hex text. References without a page are skipped, and a story without clips gives the
 * digest of no bytes.
 */
#include "base/primary_media_sign.h"

#include "model/page.h"
#include "model/story.h"

#include <QCryptographicHash>
#include <QDataStream>

namespace ztcb {

QString primaryMediaSign(const ztc::Story& story)
{
    QByteArray buffer;
    QDataStream stream(&buffer, QIODevice::WriteOnly);
    const std::vector<ztc::PageRef>& pages = story.GetPages();
    // Stored signs were made walking backwards, so this order must stay.
    for (auto reference = pages.rbegin(); reference != pages.rend(); ++reference) {
        if (!reference->page)
            continue;
        const ztc::MediaResourceManager& clips = reference->page->GetMediaResources();
        for (int index = clips.GetCount() - 1; index >= 0; --index) {
            const ztc::MediaResource& clip = *clips.GetAt(index);
            // QDataStream writes each string with its length, so neighbouring clips cannot run
            // together.
            stream << qint64(clip.startTime) << qint64(clip.endTime)
                   << QString::fromLatin1(clip.res.data(), static_cast<int>(clip.res.size()));
        }
    }
    return QString::fromLatin1(QCryptographicHash::hash(buffer, QCryptographicHash::Md5).toHex());
}

} // namespace ztcb
