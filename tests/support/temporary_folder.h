// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace testing_support {

// A new empty folder under the system's temporary folder ($TMPDIR), removed
// with everything in it when this goes.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // False when no folder could be made.
    bool isValid() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path filePath(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// The whole contents of a file; empty when there is none or it cannot be read.
std::string fileBytes(const std::filesystem::path& file);
// Makes a file hold exactly these bytes; false when it could not.
bool writeBytes(const std::filesystem::path& file, std::string_view bytes);

// What POSIX systems have and Windows has not: FIFOs, sockets and devices
// among the files, permission bits on folders, and root. Tests of them skip
// on Windows.
#ifdef _WIN32
inline constexpr bool kPosixFiles = false;
#else
inline constexpr bool kPosixFiles = true;
#endif
// Skips the current test where the system has no POSIX files.
#define KELVORA_SKIP_WITHOUT_POSIX_FILES()                                         \
    if (!testing_support::kPosixFiles) {                                           \
        GTEST_SKIP() << "Windows has no FIFOs, devices or folder permission bits"; \
    }

// FIFOs, sockets and devices that behave as on a real system: emscripten's
// emulated file system, on which the WebAssembly build's tests run, has the
// files' names but not their working.
#ifdef __EMSCRIPTEN__
inline constexpr bool kRealSpecialFiles = false;
#else
inline constexpr bool kRealSpecialFiles = kPosixFiles;
#endif
// Skips the current test where FIFOs, sockets and devices are not real.
#define KELVORA_SKIP_WITHOUT_SPECIAL_FILES()                                              \
    KELVORA_SKIP_WITHOUT_POSIX_FILES();                                                   \
    if (!testing_support::kRealSpecialFiles) {                                            \
        GTEST_SKIP() << "emscripten's file system has no real FIFOs, sockets or devices"; \
    }

// Locks that exclude each other: emscripten's file system takes every lock
// and never says another holds one.
#ifdef __EMSCRIPTEN__
inline constexpr bool kRealLocks = false;
#else
inline constexpr bool kRealLocks = true;
#endif

// Makes a FIFO at `path`; false when it could not (always on Windows).
bool makeFifo(const std::filesystem::path& path);
// Runs as root, whom permission bits do not stop (never on Windows).
bool runningAsRoot();

// Runs `act`, which must not wait for a writer on the FIFO at `fifo`. Should
// it still be running after a generous while, a writer opened on the FIFO
// releases it, so that the test fails instead of hanging. False then.
bool returnsWithoutAWriter(const std::filesystem::path& fifo, const std::function<void()>& act);

// Puts the current folder back after a test that changes it.
class CurrentFolderGuard {
  public:
    CurrentFolderGuard();
    ~CurrentFolderGuard();
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

  private:
    std::filesystem::path saved_;
};

}  // namespace testing_support
