#pragma once

#include "media_engine/ztav/facade/channel_table.h"
#include "media_engine/ztav/facade/media_editor_channel.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"
#include "media_engine/ztav/system_wrappers/trace.h"

#include <memory>

namespace ztav {

using MediaEditorManager = ChannelTable<MediaEditorChannel>;

/// What the engine's interfaces share. It is built before them and outlives them.
struct MediaEngineCore
{
    const std::unique_ptr<Trace, void (*)(Trace*)> trace{Trace::Acquire(), [](Trace*) { Trace::Release(); }};
    CriticalSection lock; ///< Serialises the wave-form reader.
    MediaEditorManager editorManager{"MediaEditorManager"};
};

} // namespace ztav
