// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/ranking_storage.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <string>

#include "win32/handles.h"
#include "win32/module_path.h"

namespace win32 {
namespace {

using Path = std::filesystem::path;

bool isFolder(const Path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Another program has the file open or locked for the moment.
bool heldByAnother(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// Renaming over a file also fails with "access denied" while the old file
// is still open somewhere, or on its way out.
bool renameHeldUp(DWORD error) {
    return heldByAnother(error) || error == ERROR_ACCESS_DENIED;
}

// Runs `attempt` until it succeeds, fails for a reason that waiting cannot
// cure, or the wait is over. `attempt` leaves its error in GetLastError().
template <typename Attempt, typename Transient>
bool retried(const Win32RankingStorage::WaitForRetry& wait, Transient transient, Attempt attempt) {
    for (int retry = 0;; ++retry) {
        if (attempt()) {
            return true;
        }
        if (!transient(GetLastError()) || !wait(retry)) {
            return false;
        }
    }
}

// Reads up to maxBytes of an open regular file.
std::optional<std::string> readOpenFile(HANDLE file, std::size_t maxBytes) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        SetLastError(ERROR_BAD_FILE_TYPE);  // nothing that waiting would change
        return std::nullopt;
    }
    const auto size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(size, maxBytes)), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        DWORD got = 0;
        if (!ReadFile(file, bytes.data() + done, chunk, &got, nullptr)) {
            return std::nullopt;
        }
        if (got == 0) {
            break;  // the file got shorter since its size was taken
        }
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

// One save: the new file, open for writing, until it takes the old one's place.
class Win32FileWrite : public board::FileWrite {
  public:
    Win32FileWrite(Path target, Path newFile, UniqueHandle handle,
                   Win32RankingStorage::WaitForRetry wait)
        : target_(std::move(target)),
          newFile_(std::move(newFile)),
          handle_(std::move(handle)),
          wait_(std::move(wait)) {}
    Win32FileWrite(const Win32FileWrite&) = delete;
    Win32FileWrite& operator=(const Win32FileWrite&) = delete;

    ~Win32FileWrite() override {
        handle_.reset();
        if (!committed_) {
            DeleteFileW(newFile_.c_str());
        }
    }

    bool write(std::string_view bytes) override {
        while (handle_ && !bytes.empty()) {
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
            DWORD written = 0;
            if (!WriteFile(handle_.get(), bytes.data(), chunk, &written, nullptr) || written == 0) {
                handle_.reset();  // a short write spoils the whole save
                return false;
            }
            bytes.remove_prefix(written);
        }
        return handle_ != nullptr;
    }

    bool commit() override {
        if (!handle_ || !FlushFileBuffers(handle_.get())) {
            handle_.reset();
            return false;
        }
        handle_.reset();
        committed_ = retried(wait_, renameHeldUp, [this] {
            return MoveFileExW(newFile_.c_str(), target_.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        });
        return committed_;
    }

  private:
    Path target_;
    Path newFile_;
    UniqueHandle handle_;
    Win32RankingStorage::WaitForRetry wait_;
    bool committed_ = false;
};

}  // namespace

Win32RankingStorage::WaitForRetry Win32RankingStorage::waitUpTo(unsigned totalMs) {
    constexpr DWORD kStepMs = 20;
    return [totalMs, start = ULONGLONG{0}](int retry) mutable {
        const ULONGLONG now = GetTickCount64();
        if (retry == 0) {
            start = now;
        }
        if (now - start >= totalMs) {
            return false;
        }
        Sleep(kStepMs);
        return true;
    };
}

Win32RankingStorage::Win32RankingStorage(WaitForRetry wait) : wait_(std::move(wait)) {}

Path Win32RankingStorage::programFolder() const {
    const std::wstring program = programPath();
    return program.empty() ? Path() : Path(program).parent_path();
}

void Win32RankingStorage::enterFolder(const Path& folder) {
    SetCurrentDirectoryW(folder.c_str());
}

Path Win32RankingStorage::playerFolder() const {
    // The player's local application data, which stays on this machine
    // (a roaming profile would carry the file to machines without the game).
    PWSTR raw = nullptr;
    const HRESULT result =
        SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &raw);
    Path base;
    if (SUCCEEDED(result) && raw != nullptr) {
        base = Path(raw);
    }
    CoTaskMemFree(raw);
    if (base.empty()) {
        // The system's own variable for the same folder, should the shell
        // not answer.
        std::wstring variable(MAX_PATH, L'\0');
        const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", variable.data(),
                                                     static_cast<DWORD>(variable.size()));
        if (length > 0 && length < variable.size()) {
            variable.resize(length);
            base = Path(variable);
        }
    }
    if (!base.is_absolute()) {
        return {};
    }
    return base / L"Kelvora";
}

bool Win32RankingStorage::canCreateFilesIn(const Path& folder) const {
    if (folder.empty() || !isFolder(folder)) {
        return false;
    }
    // Only trying tells: access rights, a read-only medium, a full disk.
    // The probe goes away when its handle is closed.
    const Path probe = folder / (L".kelvora-" + std::to_wstring(GetCurrentProcessId()) + L".probe");
    const UniqueHandle handle = ownFile(CreateFileW(
        probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return handle != nullptr;
}

bool Win32RankingStorage::makeFolders(const Path& folder) {
    if (folder.empty()) {
        return false;
    }
    if (isFolder(folder)) {
        return true;
    }
    const Path parent = folder.parent_path();
    if (!parent.empty() && parent != folder && !makeFolders(parent)) {
        return false;
    }
    return CreateDirectoryW(folder.c_str(), nullptr) != 0 || isFolder(folder);
}

std::optional<std::string> Win32RankingStorage::read(const Path& file, std::size_t maxBytes) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    retried(wait_, heldByAnother, [&] {
        const UniqueHandle handle = ownFile(
            CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        if (!handle) {
            return false;
        }
        bytes = readOpenFile(handle.get(), maxBytes);
        return bytes.has_value();
    });
    return bytes;
}

std::unique_ptr<board::FileWrite> Win32RankingStorage::startWrite(const Path& file) {
    // A folder in the file's place is never replaced, nor a file the player
    // made read-only (a rename would go over it on some file systems).
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        return nullptr;
    }
    const Path newFile = newFileFor(file);
    UniqueHandle handle = ownFile(CreateFileW(newFile.c_str(), GENERIC_WRITE, 0, nullptr,
                                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) {
        return nullptr;
    }
    return std::make_unique<Win32FileWrite>(file, newFile, std::move(handle), wait_);
}

Path Win32RankingStorage::newFileFor(const Path& file) {
    // One per process, so two games saving at once never share a new file.
    Path newFile = file;
    newFile += L"." + std::to_wstring(GetCurrentProcessId()) + L".new";
    return newFile;
}

}  // namespace win32
