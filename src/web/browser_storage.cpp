// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/browser_storage.h"

#include <cstdio>

#include "web/page_bridge.h"

namespace web {

// Keeps the ranking's bytes in the page's storage and replaces them while asking for a lock shared
// between tabs. replace() reads the bytes again after the wait, so the new entry is placed among
// the latest ones. During that wait take() must receive the page's answer, or the wait lasts until
// its deadline. A negative length means nothing is stored, while 0 gives an empty string.
std::optional<std::string> BrowserStorage::stored() const {
    const int length = kelvora_storage_read();
    if (length < 0) {
        return std::nullopt;
    }
    return bytesFromPage(length);
}

bool BrowserStorage::store(const std::string& bytes) {
    if (kelvora_storage_write(bytes.data(), static_cast<int>(bytes.size())) == 0) {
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
    // Only the number of the latest request counts, so a late answer to an earlier one grants
    // nothing.
    granted_ = granted_ || event.value == request_;
    return true;
}

bool BrowserStorage::lock() {
    request_ = kelvora_storage_lock();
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
    // The result is not checked: a save goes on without the lock.
    lock();
    const bool saved = store(place(read(maxBytes)));
    kelvora_storage_unlock(request_);
    granted_ = false;
    return saved;
}

}  // namespace web
