// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <string>
#include <vector>

#include "qt/desktop_identity.h"

namespace {

// Copies the arguments out as strings, so that a whole list can be compared at once.
std::vector<std::string> valuesOf(qt::DesktopArguments& arguments) {
    std::vector<std::string> values;
    for (int i = 0; i < arguments.count(); ++i) {
        values.emplace_back(arguments.values()[i]);
    }
    // As with main's own argv, a null pointer must follow the last argument, just past the count.
    EXPECT_EQ(arguments.values()[arguments.count()], nullptr);
    return values;
}

TEST(DesktopIdentity, IsTheNameOfTheDesktopEntryIconsAndMetainfo) {
    EXPECT_EQ(qt::desktopId(), QStringLiteral("org.kelvora.Kelvora"));
    // The first check pins the id to a literal; this one builds the file names from the id, so
    // renaming a data file without the id fails.
    for (const QString& suffix : {QStringLiteral(".desktop"), QStringLiteral(".metainfo.xml")}) {
        EXPECT_TRUE(QFile::exists(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../data/") +
                                  qt::desktopId() + suffix))
            << suffix.toStdString();
    }
}

// The name option goes straight after the program's own name, and the given arguments follow in
// their order. With no arguments at all, not even a program name, "kelvora" is put first: a count
// of 0 becomes 3.
TEST(DesktopIdentity, NamesTheX11InstanceAheadOfWhatTheProgramWasGiven) {
    struct Case {
        std::vector<std::string> given;
        std::vector<std::string> handedToQt;
    };
    const Case cases[] = {
        {{"/usr/games/kelvora"}, {"/usr/games/kelvora", "-name", "org.kelvora.Kelvora"}},
        {{"kelvora", "-platform", "offscreen"},
         {"kelvora", "-name", "org.kelvora.Kelvora", "-platform", "offscreen"}},
        {{}, {"kelvora", "-name", "org.kelvora.Kelvora"}},
    };
    for (const Case& c : cases) {
        // argv needs writable characters, and its pointers lead into these strings, so the copy
        // must stay unchanged while the arguments are in use.
        std::vector<std::string> given = c.given;
        std::vector<char*> argv;
        for (std::string& value : given) {
            argv.push_back(value.data());
        }
        argv.push_back(nullptr);
        qt::DesktopArguments arguments(static_cast<int>(given.size()), argv.data());
        EXPECT_EQ(valuesOf(arguments), c.handedToQt) << c.given.size();
    }
}

// Qt keeps both names in static properties, so they can be read back without an application object
// at hand.
TEST(DesktopIdentity, GivesTheApplicationTheDesktopFileAndClassName) {
    qt::takeDesktopIdentity();
    // The Wayland app id, and the X11 window class's class half.
    EXPECT_EQ(QGuiApplication::desktopFileName(), qt::desktopId());
    EXPECT_EQ(QCoreApplication::applicationName(), qt::desktopId());
}

}  // namespace
