#pragma once

#include "media/media_facts.h"
#include "tests/support/media_probes.h"

namespace test_support {

/// Reads media files for the code under test in place of an engine, which a test of code that builds on Qt Core and
/// Gui alone does not link: ffprobe reads them. Installed while the object lives.
class ProbedMediaFacts
{
public:
    ProbedMediaFacts() { ztcm::media_facts::setReader(&read); }
    ~ProbedMediaFacts() { ztcm::media_facts::setReader(nullptr); }
    ProbedMediaFacts(const ProbedMediaFacts&) = delete;
    ProbedMediaFacts& operator=(const ProbedMediaFacts&) = delete;

private:
    static std::optional<ztcm::MediaFacts> read(const QString& file)
    {
        const std::optional<ProbedFile> probed = probeFile(file.toStdString());
        if (!probed)
            return std::nullopt;
        return ztcm::MediaFacts{probed->durationMs, QSize(probed->width, probed->height)};
    }
};

} // namespace test_support
