// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/windows_files.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
// cure, or the wait is over. `attempt` leaves its error in GetLastError(),
// and the last one is given back in `error`.
template <typename Attempt, typename Transient>
bool retried(const WindowsFiles::WaitForRetry& wait, Transient transient, Attempt attempt,
             DWORD* error = nullptr) {
    for (int retry = 0;; ++retry) {
        if (attempt()) {
            return true;
        }
        const DWORD failed = GetLastError();
        if (error != nullptr) {
            *error = failed;
        }
        if (!transient(failed) || !wait(retry)) {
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
    Win32FileWrite(Path target, Path newFile, UniqueHandle handle, WindowsFiles::WaitForRetry wait)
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
            const bool wrote = WriteFile(handle_.get(), bytes.data(), chunk, &written, nullptr);
            if (!wrote || written == 0) {
                failure_ = wrote ? "nothing was written" : systemMessage(GetLastError());
                handle_.reset();  // a short write spoils the whole save
                return false;
            }
            bytes.remove_prefix(written);
        }
        return handle_ != nullptr;
    }

    bool commit() override {
        if (!handle_) {
            if (failure_.empty()) {
                failure_ = "the save was over already";
            }
            return false;
        }
        if (!FlushFileBuffers(handle_.get())) {
            failure_ = systemMessage(GetLastError());
            handle_.reset();
            return false;
        }
        // Renamed through its own handle, still open to nobody else, so that
        // no other save can take it for a leftover on its way.
        DWORD error = ERROR_SUCCESS;
        committed_ = retried(
            wait_, renameHeldUp, [this] { return renameOver(); }, &error);
        if (!committed_) {
            failure_ = systemMessage(error);
        } else {
            // The new file was hidden while it was only that; the ranking
            // file it became is an ordinary one. (Killed just before this,
            // the ranking file stays hidden until the next save.)
            FILE_BASIC_INFO plain{};
            plain.FileAttributes = FILE_ATTRIBUTE_NORMAL;
            SetFileInformationByHandle(handle_.get(), FileBasicInfo, &plain, sizeof plain);
            FlushFileBuffers(handle_.get());
        }
        handle_.reset();
        return committed_;
    }

    std::string failure() const override { return failure_; }

  private:
    // The open new file takes the target's name, replacing it.
    bool renameOver() {
        const std::wstring& name = target_.native();
        std::vector<std::byte> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
        auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
        rename->ReplaceIfExists = TRUE;
        rename->RootDirectory = nullptr;
        rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
        std::copy(name.begin(), name.end(), rename->FileName);
        return SetFileInformationByHandle(handle_.get(), FileRenameInfo, rename,
                                          static_cast<DWORD>(buffer.size())) != 0;
    }

    Path target_;
    Path newFile_;
    UniqueHandle handle_;
    WindowsFiles::WaitForRetry wait_;
    bool committed_ = false;
    std::string failure_;
};

// Whether a process of that id runs; one this process may not look at runs.
bool processRuns(DWORD id) {
    const UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, id));
    if (!process) {
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    return WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

// The writer's process id in the name of a new file of `fileName`
// (".RankingData.dat.<id>.new", or without the dot as earlier versions of the
// game named it); 0 when the name is not one.
DWORD writerOf(const std::wstring& name, const std::wstring& fileName) {
    const std::wstring prefix = (name.starts_with(L'.') ? L"." : L"") + fileName + L".";
    const std::wstring suffix = L".new";
    if (name.size() <= prefix.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    const std::wstring digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 10 || !std::all_of(digits.begin(), digits.end(),
                                           [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
        return 0;
    }
    const unsigned long long id = std::stoull(digits);
    return id <= 0xFFFFFFFFull ? static_cast<DWORD>(id) : 0;
}

// The folder's volume is mounted read-only (a CD, a locked card).
bool onReadOnlyVolume(const Path& folder) {
    std::wstring root(folder.native().size() + 2, L'\0');
    if (!GetVolumePathNameW(folder.c_str(), root.data(), static_cast<DWORD>(root.size()))) {
        return false;  // cannot tell: the save will
    }
    DWORD flags = 0;
    return GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
           (flags & FILE_READ_ONLY_VOLUME) != 0;
}

// Whether the folder's access list lets this process add a file to it,
// asked of the system without trying. A folder without an access list (FAT)
// lets anyone.
bool mayAddFilesTo(const Path& folder) {
    constexpr SECURITY_INFORMATION kWanted =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    DWORD size = 0;
    GetFileSecurityW(folder.c_str(), kWanted, nullptr, 0, &size);
    if (size == 0) {
        return true;
    }
    std::vector<std::byte> descriptor(size);
    HANDLE rawToken = nullptr;
    if (!GetFileSecurityW(folder.c_str(), kWanted, descriptor.data(), size, &size) ||
        !OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &rawToken)) {
        return true;  // cannot tell: the save will
    }
    const UniqueHandle token(rawToken);
    HANDLE rawImpersonation = nullptr;
    if (!DuplicateToken(token.get(), SecurityImpersonation, &rawImpersonation)) {
        return true;
    }
    const UniqueHandle impersonation(rawImpersonation);
    GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                            FILE_ALL_ACCESS};
    DWORD desired = FILE_ADD_FILE;
    MapGenericMask(&desired, &mapping);
    PRIVILEGE_SET privileges{};
    DWORD privilegesSize = sizeof privileges;
    DWORD granted = 0;
    BOOL allowed = FALSE;
    if (!AccessCheck(descriptor.data(), impersonation.get(), desired, &mapping, &privileges,
                     &privilegesSize, &granted, &allowed)) {
        return true;
    }
    return allowed != FALSE;
}

// The folder of the running program; empty when the system does not say.
Path ownFolder() {
    const std::wstring program = programPath();
    return program.empty() ? Path() : Path(program).parent_path();
}

}  // namespace

WindowsFiles::WaitForRetry WindowsFiles::waitUpTo(unsigned totalMs) {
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

WindowsFiles::WindowsFiles(WaitForRetry wait)
    : WindowsFiles(ownFolder(), playersDataFolder(), std::move(wait)) {}

WindowsFiles::WindowsFiles(Path programFolder, Path playerFolder, WaitForRetry wait)
    : programFolder_(std::move(programFolder)),
      playerFolder_(std::move(playerFolder)),
      wait_(std::move(wait)) {}

void WindowsFiles::enterFolder(const Path& folder) {
    SetCurrentDirectoryW(folder.c_str());
}

Path WindowsFiles::playersDataFolder() {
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

bool WindowsFiles::canCreateFilesIn(const Path& folder) const {
    if (folder.empty() || !isFolder(folder)) {
        return false;
    }
    // Asked of the system, without making a file: a probe would raise a
    // notice at every load in a folder the system guards.
    return !onReadOnlyVolume(folder) && mayAddFilesTo(folder);
}

bool WindowsFiles::makeFolders(const Path& folder) {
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

std::optional<std::string> WindowsFiles::read(const Path& file, std::size_t maxBytes) {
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

std::unique_ptr<board::FileWrite> WindowsFiles::startWrite(const Path& file, std::string* failure) {
    const auto fail = [failure](std::string why) -> std::unique_ptr<board::FileWrite> {
        if (failure != nullptr) {
            *failure = std::move(why);
        }
        return nullptr;
    };
    // A folder in the file's place is never replaced, nor a file the player
    // made read-only (a rename would go over it on some file systems).
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return fail("it is a folder");
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return fail("it is marked read-only");
    }
    removeAbandonedNewFiles(file);
    // Hidden, and open to nobody else until it has taken the old one's place:
    // no other save can take it for a leftover.
    const Path newFile = newFileFor(file);
    UniqueHandle handle =
        ownFile(CreateFileW(newFile.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY, nullptr));
    if (!handle) {
        return fail(systemMessage(GetLastError()));
    }
    return std::make_unique<Win32FileWrite>(file, newFile, std::move(handle), wait_);
}

namespace {

// Holds the lock for as long as it lives. Let go of explicitly before the
// handle closes, since the system may take a while to let go of the locks of
// a handle closed with some; it lets go of them when the process ends too.
class HeldLock : public board::FileLock {
  public:
    explicit HeldLock(UniqueHandle handle) : handle_(std::move(handle)) {}
    ~HeldLock() override {
        OVERLAPPED at{};
        UnlockFileEx(handle_.get(), 0, kLockedBytes, 0, &at);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    static constexpr DWORD kLockedBytes = 1;

  private:
    UniqueHandle handle_;
};

// The lock file opened shared, made hidden when missing; never through a
// link. For reading where this user may not write it (another player made
// it), which LockFileEx takes as well.
UniqueHandle openLockFile(const Path& lockFile) {
    constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    constexpr DWORD kFlags = FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT;
    UniqueHandle handle = ownFile(CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                                              kShared, nullptr, OPEN_ALWAYS, kFlags, nullptr));
    if (!handle && GetLastError() == ERROR_ACCESS_DENIED) {
        handle = ownFile(CreateFileW(lockFile.c_str(), GENERIC_READ, kShared, nullptr,
                                     OPEN_EXISTING, kFlags, nullptr));
        if (!handle && GetLastError() == ERROR_FILE_NOT_FOUND) {
            SetLastError(ERROR_ACCESS_DENIED);  // the first error is the one that counts
        }
    }
    return handle;
}

}  // namespace

board::LockTry WindowsFiles::tryLock(const Path& lockFile) {
    // A folder cannot be opened as a file at all: said as what it is.
    const DWORD attributes = GetFileAttributesW(lockFile.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {nullptr, false, "it is a folder"};
    }
    UniqueHandle handle = openLockFile(lockFile);
    if (!handle) {
        const DWORD error = GetLastError();
        return {nullptr, heldByAnother(error), systemMessage(error)};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle.get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle.get(), &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        return {nullptr, false, "it is not a regular file"};
    }
    OVERLAPPED at{};
    if (!LockFileEx(handle.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                    HeldLock::kLockedBytes, 0, &at)) {
        const DWORD error = GetLastError();
        return {nullptr, heldByAnother(error), systemMessage(error)};
    }
    return {std::make_unique<HeldLock>(std::move(handle)), false, {}};
}

std::string systemMessage(DWORD error) {
    wchar_t* raw = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&raw), 0, nullptr);
    std::wstring text(raw != nullptr ? raw : L"", length);
    LocalFree(raw);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
        text.pop_back();
    }
    std::string utf8;
    if (!text.empty()) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                             nullptr, 0, nullptr, nullptr);
        utf8.resize(static_cast<std::size_t>(std::max(size, 0)));
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                            size, nullptr, nullptr);
        utf8 += " ";
    }
    return utf8 + "(error " + std::to_string(error) + ")";
}

int WindowsFiles::removeAbandonedNewFiles(const Path& file) {
    const std::wstring fileName = file.filename().wstring();
    const Path pattern = file.parent_path() / (L"*" + fileName + L".*.new");
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    int removed = 0;
    do {
        const DWORD writer = writerOf(found.cFileName, fileName);
        if (writer == 0 || writer == GetCurrentProcessId() || processRuns(writer) ||
            (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
                0) {
            continue;
        }
        // Taken only if nobody has it open: a writer keeps its new file open
        // unshared until it is renamed.
        const Path leftover = file.parent_path() / found.cFileName;
        const UniqueHandle handle =
            ownFile(CreateFileW(leftover.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        removed += handle ? 1 : 0;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return removed;
}

Path WindowsFiles::newFileFor(const Path& file) {
    // One per process, so two games saving at once never share a new file.
    // Hidden by its attribute; the leading dot hides it also where the
    // attribute comes a moment after the file (Wine keeps it apart from the
    // file, and hides a dot file from the start).
    return file.parent_path() / (L"." + file.filename().wstring() + L"." +
                                 std::to_wstring(GetCurrentProcessId()) + L".new");
}

}  // namespace win32
