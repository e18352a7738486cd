// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/code_page_932.h"
#include "board/font.h"
#include "board/geometry.h"

// The services a window is handed: modal dialogs, the random source, the
// desktop shell, text measurement, the code page and the ranking's storage.
// Each front end supplies the real ones; tests supply fakes.
namespace board {

// Answers of a message dialog, as the game compares them.
enum DialogAnswer : int { AnswerOk = 1, AnswerYes = 6, AnswerNo = 7 };

enum class MessageButtons { Ok, YesNo };

// Modal dialogs. Each call blocks until the dialog is closed; timers keep
// running meanwhile (the real one runs a nested event loop, a fake may advance
// the virtual clock), so any handler may run inside these calls.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // A message with OK alone (answers AnswerOk) or Yes and No, no icon.
    virtual int message(const std::u16string& text, MessageButtons buttons,
                        const std::u16string& title) = 0;
    // A single-line text prompt; OK gives the typed text, Cancel the empty text.
    virtual std::u16string input(const std::u16string& prompt, const std::u16string& title) = 0;
};

// The random source: a re-seed that mixes the clock in, and draws in single
// precision with 0 <= r < 1.
class Random {
  public:
    virtual ~Random() = default;
    virtual void reseed(std::int64_t clockMs) = 0;
    virtual float draw() = 0;
};

// Every random choice of the game: re-seed, draw, and the whole part of n * r.
// The result is always 0 to n - 1, even for a draw that rounds up.
int randomChoice(Random& random, std::int64_t clockMs, int n);

// Opens a web address, or a file of this machine given by its absolute path,
// with the desktop's default program. Returns at once: a program slow to
// take it holds no tick.
class Shell {
  public:
    virtual ~Shell() = default;
    virtual void open(const std::u16string& address) = 0;
};

// Whether what Shell::open is given is an address ("https://...", any scheme
// of two letters or more and a colon) rather than a path ("/opt/...",
// "C:\...", "\\server\...").
bool isWebAddress(std::u16string_view target);

// One line of text in a font as a front end draws it, in twips: how far it
// advances (trailing spaces left out) and the room its line takes above and
// below the baseline, for whichever installed faces end up drawing it.
struct LineExtent {
    double width = 0;
    double ascent = 0;
    double descent = 0;

    bool operator==(const LineExtent&) const = default;
    double height() const { return ascent + descent; }
};

// Text measured in the faces a front end draws with, in twips: the size of a
// caption for labels that size themselves to it, and the lines the scene
// breaks captions into.
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    // The box a caption takes, every line of it, unwrapped.
    virtual SizeF size(const std::u16string& caption, const Font& font) const = 0;
    // One line of text, unrounded. The default takes the line's size: its
    // line is its whole height with the baseline at the bottom, enough for a
    // front end that draws each line from its top.
    virtual LineExtent measure(std::u16string_view text, const Font& font) const {
        const SizeF box = size(std::u16string(text), font);
        return {box.width, box.height, 0};
    }
    // Optional, to break long captions quickly: where each position of `text`
    // lies on one line of it, from 0 at its start (text.size() + 1 values; a
    // position between spaces counts them). The default gives none, and
    // breaking then measures each candidate line instead.
    virtual std::vector<double> advances(std::u16string_view text, const Font& font) const {
        (void)text;
        (void)font;
        return {};
    }
};

// One save in progress: a new file beside the old one, which it replaces only
// at commit(). Destroying an uncommitted write removes the new file and leaves
// the old one whole.
class FileWrite {
  public:
    virtual ~FileWrite() = default;
    // Appends bytes to the new file; false when they could not all be written.
    virtual bool write(std::string_view bytes) = 0;
    // Flushes the new file to disk and swaps it in; false when it could not.
    virtual bool commit() = 0;
};

// Where RankingData.dat lives, and the reading and writing of whole files.
// The ranking decides which file to use from what these tell it: the file
// beside the program where the program's folder takes new files, otherwise
// the player's own copy in the player's data folder.
class RankingStorage {
  public:
    virtual ~RankingStorage() = default;
    // The folder that holds the program's executable.
    virtual std::filesystem::path programFolder() const = 0;
    // Makes a folder the current one (on Windows its drive too), where the
    // system allows it; a failure changes nothing and is not reported.
    virtual void enterFolder(const std::filesystem::path& folder) = 0;
    // The player's own data folder for the game: $XDG_DATA_HOME/kelvora
    // (~/.local/share/kelvora without it) on Linux, %LOCALAPPDATA%\Kelvora on
    // Windows. Absolute, or empty when the player has none; asking for it
    // never creates it.
    virtual std::filesystem::path playerFolder() const = 0;
    // Whether this process may create a new file in the folder right now:
    // false when it is missing, is not a folder, is closed to this user or
    // lies on a read-only medium. Looking leaves no file behind and changes
    // none.
    virtual bool canCreateFilesIn(const std::filesystem::path& folder) const = 0;
    // Creates the folder and any missing parents, each new one open to its
    // owner alone where the system has such permissions; true when the
    // folder exists afterwards.
    virtual bool makeFolders(const std::filesystem::path& folder) = 0;
    // The first maxBytes bytes of a regular file, read and released at once;
    // nothing when it is missing, is not a regular file (a FIFO, socket,
    // device or folder: this never blocks) or cannot be read.
    virtual std::optional<std::string> read(const std::filesystem::path& file,
                                            std::size_t maxBytes) = 0;
    // Starts replacing a file; null when the new file cannot be created.
    virtual std::unique_ptr<FileWrite> startWrite(const std::filesystem::path& file) = 0;
};

}  // namespace board
