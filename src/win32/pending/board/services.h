/*
 * Abstract services through which the board code reaches dialogs, text measuring, code page 932
 * and files without naming a platform. A save passes through two of them: RankingStorage starts it
 * and hands over a FileWrite, which takes the bytes and then the commit. Storage failures come
 * back as false, null or nullopt.
 */
#pragma once

// TEMPORARY: the service interfaces of the core's board/services.h as they
// will be once the core is plain C++. Used only by the services-only Windows
// build; delete this folder when the core lands.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "board/font.h"
#include "board/geometry.h"

namespace board {

// The same numbers as IDOK, IDYES and IDNO, so a Win32 dialog's result needs no translation.
enum DialogAnswer : int { AnswerOk = 1, AnswerYes = 6, AnswerNo = 7 };

enum class MessageButtons { Ok, YesNo };

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual int message(const std::u16string& text, MessageButtons buttons,
                        const std::u16string& title) = 0;
    virtual std::u16string input(const std::u16string& prompt, const std::u16string& title) = 0;
};

class Shell {
  public:
    virtual ~Shell() = default;
    virtual void open(const std::u16string& address) = 0;
};

class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    virtual SizeF size(const std::u16string& caption, const Font& font) const = 0;
};

class CodePage932 {
  public:
    virtual ~CodePage932() = default;
    virtual std::optional<char16_t> decode(std::string_view unit) const = 0;
    virtual std::optional<std::string> encode(char32_t character) const = 0;
};

class FileWrite {
  public:
    virtual ~FileWrite() = default;
    virtual bool write(std::string_view bytes) = 0;
    // Win32FileWrite renames the new file over the old one here; destroyed without a successful
    // commit, it deletes the new file.
    virtual bool commit() = 0;
};

class RankingStorage {
  public:
    virtual ~RankingStorage() = default;
    virtual std::filesystem::path programFolder() const = 0;
    virtual void enterFolder(const std::filesystem::path& folder) = 0;
    virtual std::filesystem::path playerFolder() const = 0;
    virtual bool canCreateFilesIn(const std::filesystem::path& folder) const = 0;
    virtual bool makeFolders(const std::filesystem::path& folder) = 0;
    // Win32RankingStorage cuts a longer file instead of refusing it: 8 bytes with a maxBytes of 5
    // give 5. An empty file gives an empty string, not nullopt.
    virtual std::optional<std::string> read(const std::filesystem::path& file,
                                            std::size_t maxBytes) = 0;
    virtual std::unique_ptr<FileWrite> startWrite(const std::filesystem::path& file) = 0;
};

}  // namespace board
