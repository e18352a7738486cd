#include "game/home_page.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temporary_folder.h"
#include "support/text.h"

namespace {

// The address any browser or desktop reads back as exactly the file.
TEST(HomePage, AFileBecomesAFileAddressWithEveryOtherByteEscaped) {
    const struct {
        const char* path;
        const char16_t* address;
    } cases[] = {
        {"/opt/kelvora/home/index.html", u"file:///opt/kelvora/home/index.html"},
        {"/my games/Kelvora 1.0/a-b_c.~d", u"file:///my%20games/Kelvora%201.0/a-b_c.~d"},
        {"/100%/#top?x=1&y", u"file:///100%25/%23top%3Fx%3D1%26y"},
        {"/ゲーム/ü", u"file:///%E3%82%B2%E3%83%BC%E3%83%A0/%C3%BC"},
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
    const std::string expected = "file://" + folder.path().string() + "/home/index.html";
    EXPECT_EQ(testing_support::utf8(game::fileAddress("home/index.html")), expected);
}

}  // namespace
