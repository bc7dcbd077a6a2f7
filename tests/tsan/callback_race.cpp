// A race that the thread sanitizer must report: FFmpeg's decoder calls our get_buffer2 callback, which writes a global
// that a thread of ours writes too, with nothing between them. The decoder calls it on the calling thread, or with
// "decoder-threads" on the decoding threads that it starts itself. The test passes on the report (see CMakeLists.txt),
// and fails when the callback ran on a thread other than the one asked for.

#include "tests/support/media_files.h"
#include "tests/support/temporary_home.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// Written by both without a lock: the race.
int framesAllocated = 0;

// The threads that the callback ran on, under a lock that the racing thread of ours never takes.
std::mutex callbackThreadsLock;
std::set<std::thread::id> callbackThreads;

int countingGetBuffer(AVCodecContext* context, AVFrame* frame, int flags)
{
    ++framesAllocated;
    {
        const std::lock_guard<std::mutex> lock(callbackThreadsLock);
        callbackThreads.insert(std::this_thread::get_id());
    }
    return avcodec_default_get_buffer2(context, frame, flags);
}

struct InputCloser
{
    void operator()(AVFormatContext* input) const { avformat_close_input(&input); }
};
struct CodecFreer
{
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketFreer
{
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer
{
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

void check(int result, const char* what)
{
    if (result < 0)
        throw std::runtime_error(std::string(what) + " failed");
}

// Decodes every picture of the clip, on the calling thread alone or on two decoding threads of FFmpeg's.
int decodePictures(const std::string& path, bool onDecoderThreads)
{
    AVFormatContext* opened = nullptr;
    check(avformat_open_input(&opened, path.c_str(), nullptr, nullptr), "opening the clip");
    const std::unique_ptr<AVFormatContext, InputCloser> input(opened);
    check(avformat_find_stream_info(input.get(), nullptr), "reading the clip's streams");
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    check(stream, "finding the picture stream");

    const std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
    check(avcodec_parameters_to_context(decoder.get(), input->streams[stream]->codecpar), "setting up the decoder");
    decoder->thread_count = onDecoderThreads ? 2 : 1;
    decoder->thread_type = onDecoderThreads ? FF_THREAD_FRAME : 0;
    decoder->get_buffer2 = countingGetBuffer;
#if FF_API_THREAD_SAFE_CALLBACKS
    // Before FFmpeg 6, a decoding thread hands a callback that is not said to be safe on any thread to the calling
    // thread, which runs it as it waits for the decoder.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    decoder->thread_safe_callbacks = onDecoderThreads ? 1 : 0;
#pragma GCC diagnostic pop
#endif
    check(avcodec_open2(decoder.get(), codec, nullptr), "opening the decoder");

    const std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    const std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    int pictures = 0;
    const auto receive = [&] {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            ++pictures;
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(input.get(), packet.get()) == 0) {
        if (packet->stream_index == stream)
            check(avcodec_send_packet(decoder.get(), packet.get()), "decoding");
        av_packet_unref(packet.get());
        receive();
    }
    check(avcodec_send_packet(decoder.get(), nullptr), "draining the decoder");
    receive();
    return pictures;
}

} // namespace

int main(int argc, char** argv)
{
    const bool onDecoderThreads = argc > 1 && std::string(argv[1]) == "decoder-threads";
    try {
        const test_support::TemporaryHome home;
        test_support::Clip clip;
        clip.seconds = 0.2;
        clip.width = 64;
        clip.height = 36;
        clip.withSound = false;
        const std::string path = test_support::makeFlashAndBeepClip("clip.mp4", clip).string();

        // Started before the decoding, and joined after it, so that nothing orders its write with the callback's.
        std::thread ours([] { framesAllocated = -1; });
        const int pictures = decodePictures(path, onDecoderThreads);
        ours.join();
        const std::lock_guard<std::mutex> lock(callbackThreadsLock);
        const bool onCaller = callbackThreads.count(std::this_thread::get_id()) > 0;
        std::printf("decoded %d pictures; get_buffer2 ran on %zu threads, %s\n", pictures, callbackThreads.size(),
                    onCaller ? "the calling thread among them" : "none of them the calling thread");
        if (callbackThreads.empty() || onCaller == onDecoderThreads) {
            std::printf("get_buffer2 ran on the wrong threads\n");
            return 1;
        }
        return pictures > 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
