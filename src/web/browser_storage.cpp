// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/browser_storage.h"

#include <emscripten.h>

namespace {

// The stored bytes' length, or -1 when there are none (or storage is
// refused); the bytes themselves are copied by the next call.
EM_JS(int, jsStoredLength, (), { return Kelvora.storage.read(); });
EM_JS(void, jsCopyStored, (char* to), { Kelvora.storage.copyRead(HEAPU8, to); });
EM_JS(int, jsStore, (const char* bytes, int length),
      { return Kelvora.storage.write(HEAPU8.subarray(bytes, bytes + length)) ? 1 : 0; });

const char* const kFileName = "RankingData.dat";

// The new file is the bytes in memory until the commit swaps them in.
class StoredWrite : public board::FileWrite {
  public:
    // Holds a reference to the storage, which must outlive the write.
    explicit StoredWrite(web::BrowserStorage& storage) : storage_(storage) {}

    // Only gathers the bytes, so it cannot fail; a refusal by the browser shows up at commit. A
    // write dropped without a commit leaves the stored bytes as they were.
    bool write(std::string_view bytes) override {
        bytes_ += bytes;
        return true;
    }
    bool commit() override { return storage_.store(bytes_); }

  private:
    web::BrowserStorage& storage_;
    std::string bytes_;
};

}  // namespace

namespace web {

// Keeps two cases apart: a negative length means there is no file, while zero means a file that is
// empty and comes back as an empty string.
std::optional<std::string> BrowserStorage::stored() const {
    const int length = jsStoredLength();
    if (length < 0) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    if (length > 0) {
        // Copies what the length call just read, so the two calls must stay together and in this
        // order; the string already has exactly that length.
        jsCopyStored(bytes.data());
    }
    return bytes;
}

bool BrowserStorage::store(const std::string& bytes) {
    if (jsStore(bytes.data(), static_cast<int>(bytes.size())) == 0) {
        return false;
    }
    // Told only after the browser has accepted the bytes, so a failed save does not call it.
    if (onStored) {
        onStored();
    }
    return true;
}

std::filesystem::path BrowserStorage::programFolder() const {
    return "/kelvora";
}

bool BrowserStorage::isTheFile(const std::filesystem::path& file) const {
    // The whole path is compared, so the same file name in another folder is not this file.
    return file == programFolder() / kFileName;
}

bool BrowserStorage::canCreateFilesIn(const std::filesystem::path& folder) const {
    return folder == programFolder();
}

// Nothing is created: the one folder counts as present, and any other fails.
bool BrowserStorage::makeFolders(const std::filesystem::path& folder) {
    return folder == programFolder();
}

std::optional<std::string> BrowserStorage::read(const std::filesystem::path& file,
                                                std::size_t maxBytes) {
    if (!isTheFile(file)) {
        return std::nullopt;
    }
    std::optional<std::string> bytes = stored();
    // A longer file is cut to its first maxBytes bytes rather than refused.
    if (bytes && bytes->size() > maxBytes) {
        bytes->resize(maxBytes);
    }
    return bytes;
}

// Gives null for any path but the one file. Nothing stored changes until the returned write is
// committed.
std::unique_ptr<board::FileWrite> BrowserStorage::startWrite(const std::filesystem::path& file) {
    if (!isTheFile(file)) {
        return nullptr;
    }
    return std::make_unique<StoredWrite>(*this);
}

}  // namespace web
