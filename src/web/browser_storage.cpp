// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/browser_storage.h"

#include <emscripten.h>

#include <cstdio>

namespace {

// The stored bytes' length, or -1 when there are none (or storage is
// refused); the bytes themselves are copied by the next call.
EM_JS(int, jsStoredLength, (), { return Kelvora.storage.read(); });
EM_JS(void, jsCopyStored, (char* to), { Kelvora.storage.copyRead(HEAPU8, to); });
EM_JS(int, jsStore, (const char* bytes, int length),
      { return Kelvora.storage.write(HEAPU8.subarray(bytes, bytes + length)) ? 1 : 0; });
// Asks for the ranking's lock: the request's number, whose grant the page
// posts as an event, or 0 when the browser has no locks.
EM_JS(int, jsRequestLock, (), { return Kelvora.storage.lock(); });
// Lets go of the lock, or gives up a request not yet granted.
EM_JS(void, jsReleaseLock, (int request), { Kelvora.storage.unlock(request); });

}  // namespace

namespace web {

std::optional<std::string> BrowserStorage::stored() const {
    const int length = jsStoredLength();
    if (length < 0) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    if (length > 0) {
        jsCopyStored(bytes.data());
    }
    return bytes;
}

bool BrowserStorage::store(const std::string& bytes) {
    if (jsStore(bytes.data(), static_cast<int>(bytes.size())) == 0) {
        return false;
    }
    if (onStored) {
        onStored();
    }
    return true;
}

std::optional<std::string> BrowserStorage::read(std::size_t maxBytes) {
    std::optional<std::string> bytes = stored();
    if (bytes && bytes->size() > maxBytes) {
        bytes->resize(maxBytes);
    }
    return bytes;
}

bool BrowserStorage::take(const PageEvent& event) {
    if (event.kind != PageEventKind::RankingLocked) {
        return false;
    }
    granted_ = granted_ || event.value == request_;
    return true;
}

bool BrowserStorage::lock() {
    request_ = jsRequestLock();
    granted_ = false;
    if (request_ == 0 || loop_ == nullptr) {
        return false;
    }
    // The loop's own time, which the page tests' module moves itself.
    PageTime& time = loop_->time();
    const std::int64_t deadline = time.now() + kLockWaitNs;
    loop_->runUntil([&] { return granted_ || time.now() >= deadline; });
    if (!granted_) {
        std::fprintf(stderr,
                     "kelvora: another tab of the game still holds the ranking's lock after "
                     "3 s; saving the ranking without it\n");
    }
    return granted_;
}

bool BrowserStorage::replace(std::size_t maxBytes, const Placing& place) {
    lock();
    const bool saved = store(place(read(maxBytes)));
    jsReleaseLock(request_);
    granted_ = false;
    return saved;
}

}  // namespace web
