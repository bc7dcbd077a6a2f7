/*
 * Lets tests feed the engine's capture path from a file instead of hardware. makeRawClip() has
 * ffmpeg write the pictures and returns their layout; StandInCamera takes that clip, lists itself
 * as a device through Info and hands out a Module for each capture. A started Module runs its own
 * thread, which reads the file from its beginning and pushes one picture per frame period. Info
 * and Module keep a reference to the camera and share its clip, so the camera must outlive both.
 */
#pragma once

#include "media_engine/ztav/modules/video_capture/video_capture.h"
#include "media_engine/ztav/modules/video_capture/video_capture_impl.h"
#include "tests/support/command.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

/// Raw pictures made by ffmpeg, laid out as a driver lays them out: each row padded to `bytesPerLine`.
struct RawClip
{
    std::filesystem::path file;
    ztav::RawVideoType type = ztav::RawVideoType::NV12;
    int width = 0;
    int height = 0;
    int fps = 30;
    // Includes the padding, which `width` leaves out.
    std::uint32_t bytesPerLine = 0;

    size_t frameBytes() const
    {
        // NV12 has a half-height plane of interleaved chroma below the luma, with rows of the same
        // length; YUYV keeps everything in one plane. Without padding, 640x360 takes 640 * 540 =
        // 345600 bytes as NV12 and 1280 * 360 = 460800 as YUYV.
        const bool planar = type == ztav::RawVideoType::NV12;
        return static_cast<size_t>(bytesPerLine) * static_cast<size_t>(planar ? height + height / 2 : height);
    }
};

/// Writes `seconds` of ffmpeg's `source` filter graph (a lavfi source, at the clip's size and rate) as raw NV12 or
/// YUYV, each row followed by `padding` pixels of blue that no picture may show.
inline RawClip makeRawClip(const std::filesystem::path& file, const std::string& source, int width, int height,
                           ztav::RawVideoType type, int padding = 0, int fps = 30, double seconds = 2)
{
    const bool nv12 = type == ztav::RawVideoType::NV12;
    // The picture sits at 0:0 and the height stays the same, so the blue lies only to the right of
    // each row.
    const std::string graph = source + ",format=" + (nv12 ? "nv12" : "yuyv422")
                              + ",pad=" + std::to_string(width + padding) + ":" + std::to_string(height) + ":0:0:blue";
    const auto result =
        runCommand({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", graph, "-r", std::to_string(fps), "-t",
                    std::to_string(seconds), "-pix_fmt", nv12 ? "nv12" : "yuyv422", "-f", "rawvideo", file.string()});
    // A luma row of NV12 has one byte per pixel, YUYV has two: 640 pixels with 16 of padding give
    // 656 or 1312 bytes. The clip keeps the width of 640, so a reader that ignores the row length
    // runs into the blue.
    RawClip clip{file, type, width, height, fps, static_cast<std::uint32_t>((width + padding) * (nv12 ? 1 : 2))};
    // An empty path marks the failure; a camera made from such a clip lists no device and creates
    // no module.
    if (result.exitCode != 0)
        clip.file.clear();
    return clip;
}

/// A machine with one camera that plays a raw clip, in a loop, at its frame rate. Install it with
/// ztav::VideoCaptureFactory::Replace(); without a clip it has no camera.
class StandInCamera : public ztav::VideoCapturePlatform
{
public:
    static constexpr const char* kUniqueId = "/dev/video-stand-in";
    static constexpr const char* kName = "Stand-in camera";

    explicit StandInCamera(RawClip clip = {})
        : m_clip(std::move(clip))
    {}

    /// Pictures handed to the capture path so far, by all modules.
    int delivered() const { return m_delivered; }
    /// Makes the camera vanish: its pictures stop as if unplugged.
    void unplug() { m_unplugged = true; }

    std::unique_ptr<ztav::VideoCaptureDeviceInfo> CreateDeviceInfo(std::int32_t) override
    {
        return std::make_unique<Info>(*this);
    }

    ztav::VideoCaptureModule* Create(std::int32_t id, const char* uniqueId) override
    {
        if (m_clip.file.empty() || std::strcmp(uniqueId, kUniqueId) != 0)
            return nullptr;
        return new Module(*this, id);
    }

private:
    class Info final : public ztav::VideoCaptureDeviceInfo
    {
    public:
        explicit Info(StandInCamera& camera)
            : m_camera(camera)
        {}

        std::uint32_t NumberOfDevices() override { return m_camera.m_clip.file.empty() ? 0 : 1; }
        std::int32_t GetDeviceName(std::uint32_t index, char* name, std::uint32_t nameSize, char* uniqueId,
                                   std::uint32_t uniqueIdSize, char*, std::uint32_t) override
        {
            if (index >= NumberOfDevices())
                return -1;
            std::snprintf(name, nameSize, "%s", kName);
            std::snprintf(uniqueId, uniqueIdSize, "%s", kUniqueId);
            return 0;
        }
        std::int32_t NumberOfCapabilities(const char*) override { return 1; }
        // The requested index is ignored, as the clip's format is the sole capability.
        std::int32_t GetCapability(const char*, std::uint32_t, ztav::VideoCaptureCapability& capability) override
        {
            capability = m_camera.format();
            return 0;
        }
        std::int32_t GetOrientation(const char*, int& rotationCode) override
        {
            rotationCode = 0;
            return -1;
        }
        std::int32_t GetBestMatchedCapability(const char*, const ztav::VideoCaptureCapability&,
                                              ztav::VideoCaptureCapability& resulting) override
        {
            // Whatever was asked for, the answer is the clip's own format.
            resulting = m_camera.format();
            return 0;
        }

    private:
        StandInCamera& m_camera;
    };

    class Module final : public ztav::VideoCaptureImpl
    {
    public:
        Module(StandInCamera& camera, std::int32_t id)
            : VideoCaptureImpl(id, kUniqueId)
            , m_camera(camera)
        {}

        std::int32_t StartCapture(const ztav::VideoCaptureCapability& capability) override
        {
            // A second start keeps the running thread. The thread stays joinable after unplug()
            // has ended its loop, so a new one needs StopCapture() first.
            if (m_thread.joinable())
                return 0;
            // Set before the thread starts, so that the first picture already meets the requested
            // size.
            SetTargetResolution(capability.width, capability.height);
            m_running = true;
            m_thread = std::thread([this] { Play(); });
            return 0;
        }
        std::int32_t StopCapture() override
        {
            // Cleared before the join, since the loop in Play() ends on this flag. The join may
            // last until the thread wakes from its sleep, about one frame period.
            m_running = false;
            if (m_thread.joinable())
                m_thread.join();
            return 0;
        }
        // Stays true after unplug(), which ends the pictures but not the capture.
        bool CaptureStarted() override { return m_running; }
        std::int32_t CaptureSettings(ztav::VideoCaptureCapability& settings) override
        {
            settings = m_camera.format();
            return 0;
        }

    private:
        // Joins the thread before the members it uses go away; destroying a joinable std::thread
        // would end the process. Being private, it keeps other code from deleting a Module by its
        // own type or putting one on the stack.
        ~Module() override { StopCapture(); }

        void Play()
        {
            const RawClip& clip = m_camera.m_clip;
            std::ifstream in(clip.file, std::ios::binary);
            std::vector<std::uint8_t> frame(clip.frameBytes());
            // Rounded down to whole microseconds, 33333 at 30 fps. The rate must not be 0.
            const auto period = std::chrono::microseconds(1000000 / clip.fps);
            auto next = std::chrono::steady_clock::now();
            while (m_running && !m_camera.m_unplugged) {
                // A read that comes up short means the end of the clip. The error state has to be
                // cleared first, as seekg() does nothing on a failed stream; `continue` then
                // checks the stop flags again before the next picture.
                if (!in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()))) {
                    in.clear();
                    in.seekg(0);
                    continue;
                }
                // Passes the clip's format, not the one that StartCapture() was asked for, because
                // it must describe the bytes in the buffer.
                IncomingPaddedFrame(frame.data(), frame.size(), clip.bytesPerLine, m_camera.format());
                ++m_camera.m_delivered;
                // Advances from the previous due time, not from now, so the time spent on delivery
                // does not slow the rate; a late thread catches up without sleeping.
                next += period;
                std::this_thread::sleep_until(next);
            }
        }

        StandInCamera& m_camera;
        std::atomic<bool> m_running{false};
        std::thread m_thread;
    };

    ztav::VideoCaptureCapability format() const
    {
        ztav::VideoCaptureCapability capability;
        capability.width = m_clip.width;
        capability.height = m_clip.height;
        capability.maxFPS = m_clip.fps;
        capability.rawType = m_clip.type;
        return capability;
    }

    // Constant, so the capture threads can read it without a lock.
    const RawClip m_clip;
    std::atomic<int> m_delivered{0};
    std::atomic<bool> m_unplugged{false};
};

} // namespace test_support
