/*
 * Works in two phases around one catalogue. The static first phase finds the fonts a courseware
 * names, has the catalogue install them and returns those it could not; the task then takes that
 * list, downloads the files and runs the install again for exactly those fonts. The entries are
 * passed as pointers and compared by address, so they must be the catalogue's own objects from the
 * first phase to the last.
 */
#include "editor/packaging/courseware/lesson_fonts_task.h"

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/services/fonts/font_settings.h"
#include "editor/web/transport.h"
#include "model/courseware.h"
#include "webapi/download_resources_task.h"

#include <QDebug>

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// The storage's bucket of the fonts.
constexpr int kFontBucket = 1;

} // namespace

QList<FontInfo*> LessonFontsTask::addDownloaded(const Courseware& courseware)
{
    QSet<QString> families;
    courseware_util::parserFontFamilies(courseware, families);
    // The texts are searched for the names themselves, however a lesson made elsewhere quotes or lists them; a name
    // that a text only shows costs a download that was not needed.
    std::vector<std::string> htmls;
    courseware.model()->GetHtmlList(htmls, false);
    QStringList texts;
    texts.reserve(int(htmls.size()));
    for (const std::string& html : htmls)
        texts << QString::fromStdString(html);
    // The parsed families must match exactly, the raw texts only contain the name in any case:
    // "Arial" is also found in a text with "arial black". The test for empty is needed because
    // every string contains the empty one.
    const auto named = [&](const QString& family) {
        return !family.isEmpty()
               && (families.contains(family) || std::any_of(texts.begin(), texts.end(), [&](const QString& text) {
                       return text.contains(family, Qt::CaseInsensitive);
                   }));
    };
    // A font counts as named by its own family or by any of its used families.
    return FontSettings::instance()->installNamed([&](const FontInfo& font) {
        return named(font.family) || std::any_of(font.usedFamilies.begin(), font.usedFamilies.end(), named);
    });
}

LessonFontsTask::LessonFontsTask(QList<FontInfo*> fonts, QObject* parent, int type)
    : ztcb::Task(type, true, 0, parent)
    , m_fonts(std::move(fonts))
{}

LessonFontsTask::~LessonFontsTask() = default;

QString LessonFontsTask::statusMessage() const
{
    return tr("Download fonts...");
}

qint64 LessonFontsTask::evaluateTotalMSecs() const
{
    // Zero until startImpl() has made the download, and again once that object is gone.
    return m_download ? m_download->evaluateTotalMSecs() : 0;
}

void LessonFontsTask::startImpl()
{
    const FontSettings& catalogue = *FontSettings::instance();
    QList<ztcb::DownloadResource> downloads;
    for (const FontInfo* font : m_fonts) {
        const QString path = catalogue.downloadPath(font->family);
        // The same relative path serves as address and as local name, so the file lands below the
        // download folder just where the catalogue places it.
        downloads.append({path, path, kFontBucket, font->size});
    }
    // An empty list is a success, so a caller may start the task without checking.
    if (downloads.isEmpty()) {
        finish();
        return;
    }
    m_download = new ztcb::DownloadResourcesTask(this, Transport::singleton, catalogue.url + '/', downloads,
                                                 FontSettings::downloadDir().absolutePath(), true, 0, true, 0, 1);
    connect(m_download, &ztcb::Task::finished, this, &LessonFontsTask::addFetched);
    connect(m_download, &ztcb::Task::failed, this, &LessonFontsTask::fail);
    m_download->start();
}

void LessonFontsTask::terminateImpl()
{
    if (!m_download)
        return;
    // Disconnected before terminate(), so the stopping download cannot report back into a task
    // that is itself ending.
    disconnect(m_download, nullptr, this, nullptr);
    m_download->terminate();
}

void LessonFontsTask::addFetched()
{
    FontSettings& catalogue = *FontSettings::instance();
    // Picks by address rather than by family, which limits the install to the fonts this task was
    // given. What comes back is what still could not be added.
    const QList<FontInfo*> left = catalogue.installNamed(
        [this](const FontInfo& font) { return std::find(m_fonts.begin(), m_fonts.end(), &font) != m_fonts.end(); });
    // The file came but is not the catalogue's: the texts keep the face that stands in for it.
    for (const FontInfo* font : left)
        qWarning().noquote() << "A downloaded font cannot be added:" << catalogue.downloadPath(font->family);
    // Fonts left over are only logged; the task fails solely when the download does.
    finish();
}
