/*
 * Opens a clip in the editor, attaches an X11 window as its renderer and waits for the clip's
 * flash to appear there. Sound goes to a silent output, chosen before the engine exists.
 */
#include "media_engine/ztav/include/media_editor.h"
#include "media_engine/ztav/include/media_engine.h"
#include "tests/support/ear.h"
#include "tests/support/media_files.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

// After the engine's headers, whose names Xlib's macros would break.
#include "tests/support/x11_window.h"

namespace ztav {
namespace {

using namespace test_support;

TEST(MediaEditorWindow, AWindowRendererDrawsThePlayersPictureIntoItsWindow)
{
    useSilentOutput();
    X11Window window(0, 0, 160, 120);
    ASSERT_TRUE(window.open());
    MediaEngine* engine = MediaEngine::Create();
    MediaEditor* editor = nullptr;
    engine->GetEditor(&editor);
    const int channel = editor->CreateChannel();
    editor->Init(channel);
    ASSERT_EQ(editor->OpenFile(channel, makeFlashAndBeepClip("clip.mp4", {2}).c_str(), false, nullptr), 0);

    ASSERT_EQ(editor->AddVideoRenderer(channel, 0, window.handle(), 0, 0, 0, 1, 1), 0);
    // Id 0 on this channel is taken by now. The next call fails for another reason: channel + 1
    // was never created.
    EXPECT_EQ(editor->AddVideoRenderer(channel, 0, window.handle(), 0, 0, 0, 1, 1), -1);
    EXPECT_EQ(editor->AddVideoRenderer(channel + 1, 0, window.handle(), 0, 0, 0, 1, 1), -1);
    EXPECT_TRUE(editor->IsRenderer(channel, 0));
    // The clip is dark but for its flash at 0.5 s.
    editor->Seek(channel, 600);
    EXPECT_TRUE(waitUntil([&] { return window.Colour(80, 60) == 'w'; })) << std::hex << window.Pixel(80, 60);
    // Detached before the channel and the window go, so that nothing draws into a closed window.
    EXPECT_EQ(editor->RemoveVideoRenderer(channel, 0), 0);
    EXPECT_FALSE(editor->IsRenderer(channel, 0));
    editor->DestoryChannel(channel);
    editor->Release();
    MediaEngine::Delete(engine);
}

} // namespace
} // namespace ztav
