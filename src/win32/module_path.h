// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// The full path of the running program, of any length: a folder deeper than
// 260 characters gives its whole path, not one cut short.
namespace win32 {

// Fills `buffer` of `size` characters as GetModuleFileNameW does: the length
// written, or `size` when the path was cut short to fit (with
// ERROR_INSUFFICIENT_BUFFER), or 0 on failure.
using FillPath = std::function<DWORD(wchar_t* buffer, DWORD size)>;

// What `fill` gives with a buffer grown until the whole path fits; empty on
// failure, or when it would not fit in the longest path Windows has.
std::wstring grownToFit(const FillPath& fill);

// The running program's own path (GetModuleFileNameW), or empty.
std::wstring programPath();

}  // namespace win32
