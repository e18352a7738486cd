// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The game names four Japanese faces that few machines have. Where Windows
// has a face, it is used as it is; otherwise the face the Linux build draws in
// its place (VL Gothic for the two Gothic faces, Reggae One for the two pop
// faces), and where Windows lacks that too, the copy embedded in kelvora.exe,
// added for this process alone.
namespace win32 {

// Whether Windows has a face with Japanese characters installed (fonts
// added for this process alone do not count).
bool japaneseFaceInstalled(const std::wstring& face);

class Fonts {
  public:
    using Installed = std::function<bool(const std::wstring& face)>;
    // Adds one embedded font for this process; false when it could not.
    using Embed = std::function<bool(int resource)>;

    // Looks the faces up once, and adds the embedded fonts from `module`'s
    // resources where they are needed.
    explicit Fonts(HMODULE module, const Installed& installed = japaneseFaceInstalled);
    Fonts(const Installed& installed, const Embed& embed);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The face to draw one of the game's faces in; any other face as it is
    // when installed, else the Gothic substitute.
    std::wstring faceFor(std::u16string_view gameFace) const;

    // The embedded fonts added, by resource.
    const std::vector<int>& embedded() const { return embedded_; }

    // The face every other face falls back on.
    static constexpr const wchar_t* kLastResort = L"VL Gothic";

  private:
    bool addEmbedded(HMODULE module, int resource);

    std::vector<std::pair<std::u16string, std::wstring>> faces_;  // game face, face drawn
    std::vector<int> embedded_;
    std::vector<HANDLE> added_;
    Installed installed_;
};

}  // namespace win32
