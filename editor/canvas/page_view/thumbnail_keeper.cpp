#include "editor/canvas/page_view/thumbnail_keeper.h"

#include "base/added_fonts.h"
#include "editor/canvas/page_view/snapshot_file.h"
#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/pages/page.h"
#include "editor/document/pages/page_manager.h"
#include "editor/items/element/derived_kinds.h"
#include "model/elements/element_audio.h"
#include "model/elements/element_dynamic_panel.h"
#include "model/elements/element_table.h"
#include "model/elements/element_video.h"
#include "model/page.h"
#include "parser/editor_parser.h"
#include "parser/xml_document.h"

#include <QCryptographicHash>
#include <QFile>

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

/// Takes out of an element's stored form, and of those it holds, what a save or a copy derives from the rest and writes
/// into it (the letters of a text's lines, the pictures of drawings, tables and rendered pictures, the lengths and
/// covers of media, the pictures of a panel's states): writing them changes nothing that the page shows. A rendered
/// picture is named by the file that it renders.
void leaveOutDerived(TiXmlElement& xml)
{
    const char* tag = xml.Value();
    xml.RemoveAttribute("lineLetters");
    if (xml.FirstChildElement("points") || std::strcmp(tag, ztc::ElementTable::kTypeName) == 0)
        xml.RemoveAttribute("res");
    if (const char* origin = xml.Attribute("originRes")) {
        if (*origin)
            xml.SetAttribute("res", std::string(origin));
        xml.RemoveAttribute("originRes");
    }
    if (std::strcmp(tag, ztc::ElementVideo::kTypeName) == 0)
        xml.RemoveAttribute("snapshot");
    if (std::strcmp(tag, ztc::ElementVideo::kTypeName) == 0 || std::strcmp(tag, ztc::ElementAudio::kTypeName) == 0)
        xml.RemoveAttribute("duration");
    if (std::strcmp(tag, ztc::ElementDynamicPanel::kTypeName) == 0) {
        if (TiXmlElement* states = xml.FirstChildElement("states")) {
            for (TiXmlElement* state = states->FirstChildElement(); state; state = state->NextSiblingElement())
                state->RemoveAttribute("snapshot");
        }
    }
    for (TiXmlElement* child = xml.FirstChildElement(); child; child = child->NextSiblingElement())
        leaveOutDerived(*child);
}

/// Whether the page's stored form names one of the families, or holds a text whose letters may name none.
bool namesAny(const Page& page, const QStringList& names)
{
    QList<const Page*> pages{&page};
    pages += page.relatedPages();
    return std::any_of(pages.begin(), pages.end(), [&](const Page* each) {
        TiXmlElement xml("page");
        ztcparser::EditorParser::SerializePage(*each->model(), xml);
        return derived_kinds::namesAny(QString::fromStdString(ztcparser::PrintXml(xml)), names);
    });
}

} // namespace

ThumbnailKeeper::ThumbnailKeeper(Courseware& courseware, std::function<const Page*()> shownPage, QObject* parent)
    : QObject(parent)
    , m_courseware(courseware)
    , m_shownPage(std::move(shownPage))
{
    connect(&courseware, &Courseware::pageContentChanged, this, &ThumbnailKeeper::onContentChanged);
    connect(&courseware, &Courseware::pageSnapshotChanged, this, &ThumbnailKeeper::onSnapshotChanged);
    connect(&courseware, &Courseware::modelAboutToBeReset, this, [this] {
        m_pictured.clear();
        m_changed.clear();
        m_takenHere.clear();
        m_kept.clear();
    });
    connect(&courseware, &Courseware::modelReset, this, &ThumbnailKeeper::learnStoredThumbnails);
    connect(&ztcb::text_util::AddedFonts::instance(), &ztcb::text_util::AddedFonts::added, this,
            &ThumbnailKeeper::onFontsAdded);
    learnStoredThumbnails();
}

ThumbnailKeeper::~ThumbnailKeeper() = default;

QByteArray ThumbnailKeeper::contentOf(const Page& page)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    QList<const Page*> pages{&page};
    pages += page.relatedPages();
    for (const Page* each : std::as_const(pages)) {
        TiXmlElement xml("page");
        ztcparser::EditorParser::SerializePage(*each->model(), xml);
        // Where the page stands in its story, what it is called and its thumbnail do not show in its picture.
        for (const char* unseen : {"snapshot", "title", "startTime", "endTime"})
            xml.RemoveAttribute(unseen);
        for (TiXmlElement* child = xml.FirstChildElement(); child; child = child->NextSiblingElement())
            leaveOutDerived(*child);
        const std::string text = ztcparser::PrintXml(xml);
        digest.addData(text.data(), int(text.size()));
    }
    return digest.result();
}

void ThumbnailKeeper::learnStoredThumbnails()
{
    for (const Page* page : std::as_const(*m_courseware.pageManager()).pages()) {
        if (!page->snapshotResId().isEmpty())
            m_pictured.insert(int(page->id()), {page->snapshotResId(), contentOf(*page)});
    }
}

bool ThumbnailKeeper::isPictured(const Page& page) const
{
    const int id = int(page.id());
    return !page.snapshotResId().isEmpty() && !m_changed.contains(id)
           && m_pictured.value(id).snapshotId == page.snapshotResId();
}

void ThumbnailKeeper::onContentChanged(Page* page)
{
    if (!page)
        return;
    // A panel's page shows in the picture of the story page that holds the panel.
    if (!page->isStoryPage()) {
        if (Page* story = courseware_util::getStoryPageByStatePage(m_courseware, page))
            page = story;
    }
    m_changed.insert(int(page->id()));
    scheduleLook();
}

void ThumbnailKeeper::onSnapshotChanged(Page* page)
{
    const int id = int(page->id());
    const QString now = page->snapshotResId();
    const Pictured before = m_pictured.value(id);
    if (!before.snapshotId.isEmpty() && before.snapshotId != now && !before.content.isEmpty()) {
        // Read before the file that it replaces goes.
        QFile file(m_courseware.resourceLocalFileName(before.snapshotId));
        if (file.open(QIODevice::ReadOnly))
            keep({id, before.content, before.snapshotId, file.readAll()});
    }
    if (now.isEmpty()) {
        m_pictured.remove(id);
        return;
    }
    // A thumbnail is stored as it is taken: the canvas and the pass drop a picture of a page changed since.
    m_pictured.insert(id, {now, contentOf(*page)});
    m_takenHere.insert(id);
    m_changed.remove(id);
}

void ThumbnailKeeper::onFontsAdded(const QStringList& families)
{
    const QStringList names = derived_kinds::namesOfAddedFamilies(families);
    for (const int id : QSet<int>(m_takenHere)) {
        const Page* page = m_courseware.pageById(id);
        if (!page || !namesAny(*page, names))
            continue;
        m_takenHere.remove(id);
        m_pictured.remove(id);
        m_kept.erase(
            std::remove_if(m_kept.begin(), m_kept.end(), [id](const Picture& kept) { return kept.pageId == id; }),
            m_kept.end());
        m_changed.insert(id);
    }
    if (!m_changed.isEmpty())
        scheduleLook();
}

void ThumbnailKeeper::keep(Picture picture)
{
    m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(),
                                [&](const Picture& kept) {
                                    return kept.pageId == picture.pageId && kept.content == picture.content;
                                }),
                 m_kept.end());
    m_kept.append(std::move(picture));
    while (m_kept.size() > kKept)
        m_kept.removeFirst();
}

bool ThumbnailKeeper::giveBack(Page& page, const QByteArray& content)
{
    const int id = int(page.id());
    for (int i = m_kept.size() - 1; i >= 0; --i) {
        if (m_kept.at(i).pageId != id || m_kept.at(i).content != content)
            continue;
        const Picture picture = m_kept.takeAt(i);
        return snapshot_file::restoreSnapshot(page, picture.png, picture.snapshotId);
    }
    return false;
}

void ThumbnailKeeper::scheduleLook()
{
    // Once the change is over: a step may change the page many times, and tell of a removal before it.
    if (std::exchange(m_lookScheduled, true))
        return;
    QMetaObject::invokeMethod(
        this, [this] { look(false); }, Qt::QueuedConnection);
}

void ThumbnailKeeper::settle()
{
    look(true);
    // What the canvas could not picture at once has no thumbnail in the meantime.
    for (const int id : QSet<int>(m_changed)) {
        if (Page* page = m_courseware.pageById(id))
            snapshot_file::dropSnapshot(*page);
    }
}

void ThumbnailKeeper::look(bool now)
{
    m_lookScheduled = false;
    const Page* shown = m_shownPage ? m_shownPage() : nullptr;
    for (const int id : QSet<int>(m_changed)) {
        Page* page = m_courseware.pageById(id);
        if (!page) {
            m_changed.remove(id);
            continue;
        }
        if (keepsOrGivesBack(*page))
            continue;
        // The canvas takes the page that it shows again itself, and until then that page keeps the thumbnail it has.
        if (page == shown) {
            emit pictureWanted(page, now);
            continue;
        }
        m_changed.remove(id);
        snapshot_file::dropSnapshot(*page);
        emit pictureWanted(page, now);
    }
}

bool ThumbnailKeeper::keepsOrGivesBack(Page& page)
{
    const int id = int(page.id());
    const QByteArray content = contentOf(page);
    const Pictured& pictured = m_pictured.value(id);
    const bool stillPictured =
        !page.snapshotResId().isEmpty() && pictured.snapshotId == page.snapshotResId() && pictured.content == content;
    // Also a page whose thumbnail went with the change, as a new background takes it, may look as it did again.
    if (stillPictured || giveBack(page, content)) {
        m_changed.remove(id);
        return true;
    }
    return false;
}

bool ThumbnailKeeper::picturesNow(Page& page)
{
    if (m_changed.contains(int(page.id())))
        keepsOrGivesBack(page);
    return isPictured(page);
}
