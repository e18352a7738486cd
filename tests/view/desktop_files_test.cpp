/*
 * Checks the desktop entry and the metainfo in the data folder beside this test's source folder.
 * Two tests hand a file to the desktop's own validator through validate(), which gives nothing
 * where the tool is not installed, and the test is then skipped rather than failed. The last test
 * needs no tool: it reads both files as text and looks for exact pieces. The file names and the
 * ids sought inside them come from the one kAppId, so they must change together.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString kAppId = QStringLiteral("org.kelvora.Kelvora");

QString dataFile(const QString& name) {
    return QStringLiteral(QT_TESTCASE_SOURCEDIR "/../data/") + name;
}

QString readAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened fails the test but does not stop it: the text comes back empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Runs a validator of the desktop's own when it is installed; its exit code and what it said.
std::optional<std::pair<int, QString>> validate(const QString& tool, QStringList arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60'000));
    return std::pair{process.exitCode(), QString::fromUtf8(process.readAll())};
}

TEST(DesktopFiles, TheMetainfoPassesAppstreamValidation) {
    // With --no-net the verdict does not hang on a connection or on other people's servers.
    const auto result = validate(QStringLiteral("appstreamcli"),
                                 {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                  dataFile(kAppId + ".metainfo.xml")});
    if (!result) {
        GTEST_SKIP() << "appstreamcli is not installed";
    }
    EXPECT_EQ(result->first, 0) << result->second.toStdString();
}

TEST(DesktopFiles, TheDesktopEntryPassesValidationWithoutAWord) {
    const auto result =
        validate(QStringLiteral("desktop-file-validate"), {dataFile(kAppId + ".desktop")});
    if (!result) {
        GTEST_SKIP() << "desktop-file-validate is not installed";
    }
    EXPECT_EQ(result->first, 0);
    // The validator can print warnings and still exit with 0, so its output must be empty as well.
    EXPECT_EQ(result->second.trimmed(), QString()) << result->second.toStdString();
}

TEST(DesktopFiles, TheEntryNamesTheGameInEnglishAndJapaneseAndLaunchesTheLink) {
    const QString entry = readAll(dataFile(kAppId + ".desktop"));
    for (const QString& line :
         {QStringLiteral("Name=Kelvora"), QStringLiteral(u"Name[ja]=二酸化炭素"),
          QStringLiteral("Exec=kelvora"), QStringLiteral("Icon=") + kAppId}) {
        // The newlines on both sides make it a whole line: "GenericName=Kelvora" would not pass
        // for "Name=Kelvora".
        EXPECT_TRUE(entry.contains(QLatin1Char('\n') + line + QLatin1Char('\n')))
            << line.toStdString();
    }
    const QString metainfo = readAll(dataFile(kAppId + ".metainfo.xml"));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<id>") + kAppId + QStringLiteral("</id>")));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<launchable type=\"desktop-id\">") + kAppId +
                                  QStringLiteral(".desktop</launchable>")));
}

}  // namespace
