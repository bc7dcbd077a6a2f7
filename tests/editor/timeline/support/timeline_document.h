#pragma once

#include "editor/document/courseware/courseware.h"
#include "editor/document/courseware/courseware_util.h"
#include "editor/document/courseware/story.h"
#include "editor/document/pages/page.h"
#include "editor/document/resources/resource_manager.h"
#include "editor/services/media/audio_level_cache.h"
#include "editor/services/settings/courseware_folders.h"
#include "editor/undo/undo_stack.h"
#include "media/media_engine.h"
#include "model/effects/effect.h"
#include "tests/model/document_builder.h"
#include "tests/support/media_files.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace timeline_test {

/// A courseware for the timeline, opened from editor XML, with an undo stack of its own (limit 200), the media
/// engine on the silent output and an audio level cache. Its ids are fixed:
///
///     story 1: page 11 with the slices "a1" [0, 4000] of 6000, a blank of 2000 and "a2" [1000, 3000] of 5000, so
///              that they run 0-4000, 4000-6000 and 6000-8000 on the page; its timers stand on slice 0 at 1000, on
///              slice 2 at 500
///     page 11, base layer 201: rectangle 101 with a fade-in of group 1 at 3000, rectangle 102 with a fade-in of
///              group 2 that only triggers play; layer 202: rectangle 111 with a fade-in of group 3 at 6000
///     page 12: a blank of 3000; page 13: a blank of 1000
///     story 2: page 21
///
/// No file backs "a1" and "a2"; addAudioFile() makes one.
class TimelineDocument
{
public:
    TimelineDocument();
    ~TimelineDocument();

    Courseware& courseware() { return *m_courseware; }
    QUndoStack& stack() { return m_undo.stack(); }
    Story& story(int index = 0) { return *m_courseware->stories().at(index); }
    Page& page(int id);

    /// A tone of `seconds` stored as the resource `id`; returns its path.
    QString addAudioFile(const QString& id, double seconds);
    /// A clip of `seconds` that flashes and beeps, stored as the resource `id`; returns its path.
    QString addVideoFile(const QString& id, double seconds);

private:
    struct Engine
    {
        Engine()
        {
            setenv("SDL_AUDIODRIVER", "none", 1);
            EXPECT_TRUE(ztcm::MediaEngine::init({}));
        }
        ~Engine() { ztcm::MediaEngine::uninit(); }
    };

    Engine m_engine;
    undo_stack::Scoped m_undo;
    AudioLevelCache m_levels{5, 5};
    std::unique_ptr<Courseware> m_courseware = std::make_unique<Courseware>();
};

namespace detail {

using namespace builder;

inline ztc::ElementRect& rect(ztc::ElementList& elements, int id)
{
    auto& element = Add<ztc::ElementRect>(elements, id);
    element.SetName("Box " + std::to_string(id));
    ztc::PropertyLayout& layout = element.GetLayout();
    layout.x = 10 * (id % 100);
    layout.y = 10;
    layout.width = 80;
    layout.height = 40;
    return element;
}

inline void addFade(ztc::Element& element, int id, int groupId, ztc::EffectPurpose purpose, std::int64_t start)
{
    auto effect = std::make_unique<ztc::Effect>(id);
    effect->type = ztc::EffectType::Enter;
    effect->effectValue = ztc::EffectActionType::FadeIn;
    effect->duration = 500;
    effect->groupId = groupId;
    effect->purpose = purpose;
    effect->startTime = start;
    effect->name = "Fade " + std::to_string(id);
    element.GetEffects().Add(std::move(effect));
}

/// The longest that a blank slice may grow, as the timeline makes them.
constexpr std::int64_t kBlankMaximum = 999900;

inline ztc::MediaResource sliceOf(std::string res, std::int64_t start, std::int64_t end, std::int64_t full)
{
    const ztc::MediaType type = res.empty() ? ztc::MediaType::Empty : ztc::MediaType::Audio;
    ztc::MediaResource slice = Slice(std::move(res), start, end, type);
    slice.maxEndTime = full;
    return slice;
}

inline std::string buildXml()
{
    ztc::Courseware model(&Factories());
    model.SetWidth(1280);
    model.SetHeight(720);
    ztc::Story& first = *model.AddStory(1);

    ztc::Page& one = AddPage(first, 11);
    one.SetName("One");
    ztc::MediaResourceManager& media = one.GetMediaResources();
    media.Add(sliceOf("a1", 0, 4000, 6000));
    media.Add(sliceOf("", 0, 2000, kBlankMaximum));
    media.Add(sliceOf("a2", 1000, 3000, 5000));
    one.GetTimers().Add(ztc::Timer{0, 1000, 5000, false});
    one.GetTimers().Add(ztc::Timer{2, 500, 3000, true});
    ztc::Layer& base = *one.GetLayerAt(0);
    base.SetId(201);
    base.SetName("Base");
    addFade(rect(base.GetElements(), 101), 1001, 1, ztc::EffectPurpose::Timeline, 3000);
    addFade(rect(base.GetElements(), 102), 1002, 2, ztc::EffectPurpose::Trigger, -1);
    ztc::Layer& notes = *one.NewLayer(1, 202);
    notes.SetName("Notes");
    notes.SetIndex(1);
    addFade(rect(notes.GetElements(), 111), 1003, 3, ztc::EffectPurpose::Timeline, 6000);

    for (auto [id, length] : {std::pair{12, 3000}, std::pair{13, 1000}}) {
        ztc::Page& page = AddPage(first, id);
        page.SetName("Page " + std::to_string(id));
        page.GetMediaResources().Add(sliceOf("", 0, length, kBlankMaximum));
    }
    AddPage(*model.AddStory(2), 21);
    return courseware_util::toEditorXml(model).toStdString();
}

} // namespace detail

inline TimelineDocument::TimelineDocument()
{
    EXPECT_TRUE(courseware_util::openFromXml(*m_courseware, QString::fromStdString(detail::buildXml())));
    m_courseware->setResRootDir(courseware_folders::coursewareResDir());
    m_courseware->setId(QStringLiteral("timeline"));
    m_courseware->setModified(false);
}

inline TimelineDocument::~TimelineDocument()
{
    m_undo.stack().clear();
    m_courseware.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline Page& TimelineDocument::page(int id)
{
    Page* found = m_courseware->pageById(id);
    EXPECT_TRUE(found) << "no page " << id;
    return *found;
}

inline QString TimelineDocument::addAudioFile(const QString& id, double seconds)
{
    const QString source = QDir::temp().filePath(id + QStringLiteral(".wav"));
    test_support::makeTone(source.toStdString(), {seconds});
    m_courseware->resourceManager()->add(id, id, source, ztc::ResourceLocation::Local);
    return m_courseware->resourceLocalFileName(id);
}

inline QString TimelineDocument::addVideoFile(const QString& id, double seconds)
{
    const QString source = QDir::temp().filePath(id + QStringLiteral(".mp4"));
    test_support::Clip clip;
    clip.seconds = seconds;
    test_support::makeFlashAndBeepClip(source.toStdString(), clip);
    m_courseware->resourceManager()->add(id, id, source, ztc::ResourceLocation::Local);
    return m_courseware->resourceLocalFileName(id);
}

} // namespace timeline_test
