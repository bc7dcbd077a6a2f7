/*
 * Passes the engine's renderer calls on to a caller's ZtExternalRenderer and hands back its
 * answers, leaving out the two 64-bit arguments of DeliverFrame that the caller's interface does
 * not take.
 */
#pragma once

#include "media_engine/ztav/common_video/external_renderer.h"
#include "media_engine/ztav/include/callbacks.h"

namespace ztav {

/// Lets the caller's renderer stand where the engine wants one of its own.
class ExternalRendererProxy final : public ExternalRenderer
{
public:
    explicit ExternalRendererProxy(ZtExternalRenderer& renderer)
        : m_renderer(renderer)
    {}

    int FrameSizeChange(int width, int height, int numberOfStreams) override
    {
        return m_renderer.FrameSizeChange(width, height, numberOfStreams);
    }
    int DeliverFrame(std::uint8_t* buffer, int bufferSize, std::uint32_t timestamp, std::int64_t, std::int64_t,
                     void* nativeHandle) override
    {
        return m_renderer.DeliverFrame(buffer, bufferSize, timestamp, nativeHandle);
    }
    bool IsTextureSupported() override { return m_renderer.IsTextureSupported(); }
    bool GetWindowSize(int& width, int& height) override { return m_renderer.GetWindowSize(width, height); }

private:
    // Borrowed: the caller's renderer has to stay alive for as long as the engine can call this
    // proxy.
    ZtExternalRenderer& m_renderer;
};

} // namespace ztav
