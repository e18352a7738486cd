// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/module_path.h"

#include <algorithm>

namespace win32 {
namespace {

// The longest path Windows has, with its terminating null.
constexpr std::size_t kLongestPath = 32768;

}  // namespace

std::wstring grownToFit(const FillPath& fill) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = fill(path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= kLongestPath) {
            return {};
        }
        path.resize(std::min(path.size() * 2, kLongestPath));  // cut short: a larger buffer
    }
}

std::wstring programPath() {
    return grownToFit(
        [](wchar_t* buffer, DWORD size) { return GetModuleFileNameW(nullptr, buffer, size); });
}

}  // namespace win32
