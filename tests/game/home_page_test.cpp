// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/home_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/services.h"
#include "support/temporary_folder.h"
#include "support/text.h"

namespace {

namespace fs = std::filesystem;

// A path built from char8_t is read as UTF-8 on every system. From plain char, Windows would use
// the active code page and garble the Japanese folder names.
fs::path pathOf(const char* utf8) {
    return fs::path(reinterpret_cast<const char8_t*>(utf8));
}

// The page beside the program, by its path as the system writes it, whatever
// its folders are called: no escapes that a shell could read in another code
// page.
TEST(HomePage, IsThePageBesideTheProgramByItsOwnPath) {
#ifdef _WIN32
    // Forward slashes in the folder come out as backslashes. Spaces, '%' and '#' must stay as they
    // are, and U+20BB7 needs two UTF-16 units, so it shows whether surrogate pairs survive.
    const struct {
        const char* folder;
        const char16_t* page;
    } cases[] = {
        {"C:\\Users\\太郎\\Downloads\\Kelvora",
         u"C:\\Users\\太郎\\Downloads\\Kelvora\\home\\index.html"},
        {"D:/\U00020BB7野 ホーム/100% #1", u"D:\\\U00020BB7野 ホーム\\100% #1\\home\\index.html"},
        {"C:\\Program Files (x86)\\ゲーム", u"C:\\Program Files (x86)\\ゲーム\\home\\index.html"},
    };
#else
    const struct {
        const char* folder;
        const char16_t* page;
    } cases[] = {
        {"/home/太郎/Downloads/Kelvora", u"/home/太郎/Downloads/Kelvora/home/index.html"},
        {"/opt/\U00020BB7野 ホーム/100% #1", u"/opt/\U00020BB7野 ホーム/100% #1/home/index.html"},
        {"/usr/share/kelvora", u"/usr/share/kelvora/home/index.html"},
    };
#endif
    for (const auto& c : cases) {
        const std::u16string page = game::homePageAddress(pathOf(c.folder));
        EXPECT_EQ(page, c.page) << c.folder;
        // A drive such as "C:" has the shape of a scheme followed by a colon, so it must not be
        // mistaken for one.
        EXPECT_FALSE(board::isWebAddress(page)) << c.folder;
    }
}

TEST(HomePage, ARelativeFolderIsTakenFromTheCurrentOne) {
    // The current folder belongs to the whole process, so the guard is taken before it is changed.
    const testing_support::CurrentFolderGuard guard;
    const testing_support::TemporaryFolder folder;
    fs::current_path(folder.path());
    const fs::path page = game::homePageAddress("game");
    EXPECT_TRUE(page.is_absolute());
    // Normalising works on the text alone and reads nothing from disk, so "game" need not exist.
    EXPECT_EQ(page.lexically_normal(),
              (folder.path() / "game" / "home" / "index.html").make_preferred());
}

// What the shell is handed is read as an address only with a scheme.
TEST(HomePage, AnAddressIsToldFromAPath) {
    // A scheme needs no slashes after it (mailto), starts with a letter ("1http" fails) and holds
    // no space ("ht tp" fails). A single letter before the colon counts as a drive.
    const struct {
        const char16_t* target;
        bool address;
    } cases[] = {
        {u"https://kelvora.example/", true},
        {u"http://kelvora.example/a?b#c", true},
        {u"kelvora-test://home/index.html", true},
        {u"mailto:kelvora@example.org", true},
        {u"C:\\Kelvora\\home\\index.html", false},
        {u"c:/Kelvora/home/index.html", false},
        {u"/opt/kelvora/home/index.html", false},
        {u"\\\\server\\share\\index.html", false},
        {u"home/index.html", false},
        {u"", false},
        {u"1http://x", false},
        {u"ht tp://x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(board::isWebAddress(c.target), c.address) << testing_support::utf8(c.target);
    }
}

}  // namespace
