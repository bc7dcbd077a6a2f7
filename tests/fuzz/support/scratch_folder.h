#pragma once

#include "tests/fuzz/support/check.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

/// A folder for what a target writes: made once a process under the fuzzer, and in the replay made again when the
/// home of the test that made it has gone with that test.
template <typename Folder = QTemporaryDir>
const Folder& scratchFolder()
{
    static std::unique_ptr<Folder> folder;
    if (!folder || !QFileInfo::exists(folder->path()))
        folder = std::make_unique<Folder>();
    FUZZ_CHECK(folder->isValid(), "no folder for what the target writes");
    return *folder;
}
