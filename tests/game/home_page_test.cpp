// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/home_page.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temporary_folder.h"
#include "support/text.h"

namespace {

// Absolute paths start at the root on Linux and at a drive on Windows, whose
// address then starts file:///C:/.
#ifdef _WIN32
#define KELVORA_ROOT_PATH "C:"
#define KELVORA_ROOT_ADDRESS u"file:///C:"
#else
#define KELVORA_ROOT_PATH ""
#define KELVORA_ROOT_ADDRESS u"file://"
#endif

// The address any browser or desktop reads back as exactly the file.
TEST(HomePage, AFileBecomesAFileAddressWithEveryOtherByteEscaped) {
    const struct {
        const char* path;
        const char16_t* address;
    } cases[] = {
        {KELVORA_ROOT_PATH "/opt/kelvora/home/index.html",
         KELVORA_ROOT_ADDRESS u"/opt/kelvora/home/index.html"},
        {KELVORA_ROOT_PATH "/my games/Kelvora 1.0/a-b_c.~d",
         KELVORA_ROOT_ADDRESS u"/my%20games/Kelvora%201.0/a-b_c.~d"},
        {KELVORA_ROOT_PATH "/100%/#top?x=1&y", KELVORA_ROOT_ADDRESS u"/100%25/%23top%3Fx%3D1%26y"},
        {KELVORA_ROOT_PATH "/ゲーム/ü",
         KELVORA_ROOT_ADDRESS u"/%E3%82%B2%E3%83%BC%E3%83%A0/%C3%BC"},
#ifdef _WIN32
        // Windows' own separators become forward slashes.
        {"D:\\ゲーム\\Kelvora\\home\\index.html",
         u"file:///D:/%E3%82%B2%E3%83%BC%E3%83%A0/Kelvora/home/index.html"},
#endif
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            game::fileAddress(std::filesystem::path(reinterpret_cast<const char8_t*>(c.path))),
            c.address)
            << c.path;
    }
}

TEST(HomePage, ARelativeFolderIsTakenFromTheCurrentOne) {
    const testing_support::CurrentFolderGuard guard;
    const testing_support::TemporaryFolder folder;
    std::filesystem::current_path(folder.path());
    std::string absolute = folder.path().generic_string();
    if (!absolute.starts_with('/')) {
        absolute.insert(0, "/");  // a drive: file:///C:/
    }
    const std::string expected = "file://" + absolute + "/home/index.html";
    EXPECT_EQ(testing_support::utf8(game::fileAddress("home/index.html")), expected);
}

}  // namespace
