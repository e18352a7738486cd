// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The id serves twice, as the stem of the data files' names and as text expected inside them
// (Icon, StartupWMClass, the metainfo id), so a new id must reach the file names and their
// contents together.
const QString kAppId = QStringLiteral("org.kelvora.Kelvora");

// The build defines the directory as a string literal, which joins the next literal at compile
// time; the path climbs two levels from there.
QString sourceFile(const QString& name) {
    return QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../") + name;
}

QString dataFile(const QString& name) {
    return sourceFile(QStringLiteral("data/") + name);
}

// A file that does not open records a failure but does not stop the test: the caller goes on with
// empty text.
QString readAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Runs a validator of the desktop's own when it is installed; its exit code and what it said.
std::optional<std::pair<int, QString>> validate(const QString& tool, QStringList arguments) {
    // Looked up on the PATH first, so that a missing tool gives nullopt and is not mistaken for a
    // failed validation.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    // Error output joins standard output, so the text returned holds whatever the tool said on
    // either.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The exit code means something only once the process has ended; a tool still running after a
    // minute fails the test.
    EXPECT_TRUE(process.waitForFinished(60'000));
    return std::pair{process.exitCode(), QString::fromUtf8(process.readAll())};
}

TEST(DesktopFiles, TheMetainfoPassesAppstreamValidation) {
    const auto result = validate(QStringLiteral("appstreamcli"),
                                 {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                  dataFile(kAppId + ".metainfo.xml")});
    // GTEST_SKIP returns from the function it stands in, so the test itself must skip, not
    // validate().
    if (!result) {
        GTEST_SKIP() << "appstreamcli is not installed";
    }
    EXPECT_EQ(result->first, 0) << result->second.toStdString();
    // Neither an error nor a warning; an info is allowed (older validators do not know
    // the developer element and say so).
    for (const QString& line : result->second.split(QLatin1Char('\n'))) {
        EXPECT_FALSE(line.startsWith(QStringLiteral("E:")) || line.startsWith(QStringLiteral("W:")))
            << line.toStdString();
    }
}

TEST(DesktopFiles, TheDesktopEntryPassesValidationWithoutAWord) {
    const auto result =
        validate(QStringLiteral("desktop-file-validate"), {dataFile(kAppId + ".desktop")});
    if (!result) {
        GTEST_SKIP() << "desktop-file-validate is not installed";
    }
    EXPECT_EQ(result->first, 0);
    // The validator can print warnings and still exit with 0, so its output must be empty too,
    // blank space aside.
    EXPECT_EQ(result->second.trimmed(), QString()) << result->second.toStdString();
}

// Matches a whole line by the newlines on both sides: "Name=Kelvora" is not found within
// "GenericName=Kelvora". The first line of a text never matches, nor does a last line without a
// newline.
bool hasLine(const QString& text, const QString& line) {
    return text.contains(QLatin1Char('\n') + line + QLatin1Char('\n'));
}

TEST(DesktopFiles, TheEntryNamesTheGameInEnglishAndJapaneseAndLaunchesTheLink) {
    const QString entry = readAll(dataFile(kAppId + ".desktop"));
    // StartupWMClass: the X11 window class the game's window carries, so that docks
    // group the window with this launcher.
    for (const QString& line :
         {QStringLiteral("Name=Kelvora"), QStringLiteral(u"Name[ja]=二酸化炭素"),
          QStringLiteral("Exec=kelvora"), QStringLiteral("Icon=") + kAppId,
          QStringLiteral("StartupWMClass=") + kAppId}) {
        EXPECT_TRUE(hasLine(entry, line)) << line.toStdString();
    }
    const QString metainfo = readAll(dataFile(kAppId + ".metainfo.xml"));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<id>") + kAppId + QStringLiteral("</id>")));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<launchable type=\"desktop-id\">") + kAppId +
                                  QStringLiteral(".desktop</launchable>")));
}

TEST(DesktopFiles, TheGameIsFreeSoftwareUnderTheGplVersionThreeOrLater) {
    const QString copying = readAll(sourceFile(QStringLiteral("COPYING")));
    // The title at the very start and the closing words further down together catch a text cut
    // short at either end.
    EXPECT_TRUE(
        copying.startsWith(QStringLiteral("                    GNU GENERAL PUBLIC LICENSE\n"
                                          "                       Version 3, 29 June 2007\n")));
    EXPECT_TRUE(copying.contains(QStringLiteral("END OF TERMS AND CONDITIONS")));
    // Word for word the licence Debian ships, where it is at hand.
    const QString debians = QStringLiteral("/usr/share/common-licenses/GPL-3");
    if (QFile::exists(debians)) {
        EXPECT_EQ(copying, readAll(debians));
    }
    const QString metainfo = readAll(dataFile(kAppId + ".metainfo.xml"));
    for (const QString& line :
         {QStringLiteral("  <project_license>GPL-3.0-or-later</project_license>"),
          QStringLiteral("  <developer_name>Kelvora developers</developer_name>")}) {
        // The two leading spaces belong to the line sought, so a change of indentation in the
        // metainfo fails here.
        EXPECT_TRUE(hasLine(metainfo, line)) << line.toStdString();
    }
}

}  // namespace
