// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "game/home_page.h"
#include "qt/board_values.h"
#include "qt/dialogs.h"
#include "qt/shell.h"
#include "ranking/name_length.h"
#include "support/temporary_folder.h"
#include "support/text.h"

namespace {

// Drives the game's message boxes and name prompt as a player would, then checks which addresses
// the shell passes to the desktop. A dialog call blocks in an event loop of its own, so each test
// first queues its action with whenOpen, then makes the call; the action reads the open dialog,
// presses something and so lets the call return. Results travel back through local variables
// captured by reference. The shell tests put a catcher in the place of the desktop's URL handler.
const std::u16string kTitle = u"二酸化炭素";

// Once the dialog is open (a nested event loop runs), hands it to `act`.
template <typename Dialog>
void whenOpen(std::function<void(Dialog&)> act) {
    // A zero timer fires once an event loop runs, here the one inside the dialog call, so whenOpen
    // must come before that call. What the action captures by reference must live until the call
    // returns.
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // Leaves only this lambda, not the test that queued it.
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

// Members are built in order and destroyed in reverse, so the translation is loaded before the
// dialogs exist and outlasts them.
struct Dialogs : ::testing::Test {
    qt::JapaneseTranslation japanese;
    qt::QtDialogs dialogs;
};

TEST_F(Dialogs, QtsJapaneseTranslationIsLoaded) {
    EXPECT_TRUE(japanese.loaded());
}

TEST_F(Dialogs, AYesNoMessageIsAnsweredInJapaneseWithoutAnIcon) {
    struct Case {
        QMessageBox::StandardButton pressed;
        int answer;
    };
    for (const Case c :
         {Case{QMessageBox::Yes, board::AnswerYes}, Case{QMessageBox::No, board::AnswerNo}}) {
        // The icon and modality start with values other than the expected ones, so the checks
        // below fail if the action never ran.
        QString yesText, noText, title, text;
        QMessageBox::Icon icon = QMessageBox::Warning;
        Qt::WindowModality modality = Qt::NonModal;
        whenOpen<QMessageBox>([&, c](QMessageBox& box) {
            yesText = box.button(QMessageBox::Yes)->text();
            noText = box.button(QMessageBox::No)->text();
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            modality = box.windowModality();
            // Ends the box's event loop, so this comes last, after everything has been read.
            box.button(c.pressed)->click();
        });
        const int answer = dialogs.message(u"つづけますか？", board::MessageButtons::YesNo, kTitle);
        EXPECT_EQ(answer, c.answer);
        // Looks for the word within the text, since a button's text may also carry a mnemonic such
        // as &Y.
        EXPECT_TRUE(yesText.contains(QStringLiteral(u"はい"))) << yesText.toStdString();
        EXPECT_TRUE(noText.contains(QStringLiteral(u"いいえ"))) << noText.toStdString();
        EXPECT_EQ(title, qt::qtText(kTitle));
        EXPECT_EQ(text, QStringLiteral(u"つづけますか？"));
        EXPECT_EQ(icon, QMessageBox::NoIcon);
        EXPECT_EQ(modality, Qt::ApplicationModal);
    }
}

// The question takes only はい or いいえ: Escape and closing the box leave
// it open, and it offers no close button.
TEST_F(Dialogs, AYesNoMessageIsAnsweredOnlyByItsButtons) {
    for (const QMessageBox::StandardButton pressed : {QMessageBox::No, QMessageBox::Yes}) {
        // Each flag starts as the opposite of what is expected, so an action that never ran cannot
        // pass.
        bool openAfterEscape = false, openAfterClose = false, closeButton = true;
        QAbstractButton* escapeButton = nullptr;
        whenOpen<QMessageBox>([&](QMessageBox& box) {
            escapeButton = box.escapeButton();
            closeButton = box.windowFlags().testFlag(Qt::WindowCloseButtonHint);
            QTest::keyClick(&box, Qt::Key_Escape);
            // Visible alone would not do: the box must also still be the active modal widget, so
            // that it goes on waiting for an answer.
            openAfterEscape = box.isVisible() && QApplication::activeModalWidget() == &box;
            box.close();
            openAfterClose = box.isVisible() && QApplication::activeModalWidget() == &box;
            box.button(pressed)->click();
        });
        const int answer =
            dialogs.message(u"ゲームを続けますか？", board::MessageButtons::YesNo, kTitle);
        EXPECT_EQ(answer, pressed == QMessageBox::Yes ? board::AnswerYes : board::AnswerNo);
        EXPECT_TRUE(openAfterEscape);
        EXPECT_TRUE(openAfterClose);
        EXPECT_EQ(escapeButton, nullptr);
        EXPECT_FALSE(closeButton);
    }
}

TEST_F(Dialogs, EscapeClosesAnOkMessage) {
    whenOpen<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(dialogs.message(u"おわり", board::MessageButtons::Ok, kTitle), board::AnswerOk);
}

TEST_F(Dialogs, EscapeCancelsTheNamePrompt) {
    whenOpen<QInputDialog>([](QInputDialog& dialog) {
        // Text is typed first, so that the empty result shows Escape discarding it rather than a
        // box that was empty anyway.
        dialog.findChild<QLineEdit*>()->setText(QStringLiteral("typed"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dialogs.input(u"名前", kTitle), u"");
}

// The box takes as much of a name as the ranking keeps, and no more.
TEST_F(Dialogs, TheNamePromptTakesAsLongANameAsTheRankingKeeps) {
    const auto longest = static_cast<qsizetype>(ranking::kMaxNameUnits);
    int maxLength = 0;
    whenOpen<QInputDialog>([&](QInputDialog& dialog) {
        auto* box = dialog.findChild<QLineEdit*>();
        maxLength = box->maxLength();
        // Five characters too many: setText cuts the text at maxLength. Both limits count UTF-16
        // units, and あ is one unit, so exactly kMaxNameUnits of them come back.
        box->setText(QString(longest + 5, QChar(u'あ')));
        dialog.accept();
    });
    EXPECT_EQ(dialogs.input(u"名前", kTitle), std::u16string(ranking::kMaxNameUnits, u'あ'));
    EXPECT_EQ(maxLength, longest);
}

TEST_F(Dialogs, AnOkMessageHasOnlyOk) {
    int buttons = 0;
    whenOpen<QMessageBox>([&](QMessageBox& box) {
        buttons = static_cast<int>(box.buttons().size());
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(dialogs.message(u"おわり", board::MessageButtons::Ok, kTitle), board::AnswerOk);
    EXPECT_EQ(buttons, 1);
}

TEST_F(Dialogs, TheInputDialogGivesTheTypedLineOrNothingOnCancel) {
    QString title, prompt, cancelText;
    whenOpen<QInputDialog>([&](QInputDialog& dialog) {
        title = dialog.windowTitle();
        prompt = dialog.labelText();
        dialog.findChild<QLineEdit*>()->setText(QStringLiteral(u"ケルボラ"));
        dialog.accept();
    });
    const std::u16string prompt2 = u"ランクイン！\n名前を入れてください";
    EXPECT_EQ(dialogs.input(prompt2, kTitle), u"ケルボラ");
    EXPECT_EQ(title, qt::qtText(kTitle));
    EXPECT_EQ(prompt, qt::qtText(prompt2));

    // The same prompt again, cancelled by its button this time: the typed text must not come back,
    // and cancelText stays empty if no button bears the Japanese word.
    whenOpen<QInputDialog>([&](QInputDialog& dialog) {
        dialog.findChild<QLineEdit*>()->setText(QStringLiteral("typed"));
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text().contains(QStringLiteral(u"キャンセル"))) {
                cancelText = button->text();
                button->click();
            }
        }
    });
    EXPECT_EQ(dialogs.input(prompt2, kTitle), u"");
    EXPECT_FALSE(cancelText.isEmpty());
}

// The name prompt is built for the window before it is first asked for, and
// each time it opens anew: empty, with the prompt it is given, and centred on
// the window it belongs to.
TEST_F(Dialogs, ThePromptBuiltAheadForTheWindowOpensEmptyEachTime) {
    QWidget owner;
    dialogs.setOwner(&owner);
    // Looked up before any prompt is asked for, so the dialog found here can only come from
    // setOwner. The pointer is kept to compare with the one shown later.
    const auto* built = owner.findChild<QInputDialog*>();
    ASSERT_NE(built, nullptr);
    // Set once the native window exists; together with the next check, the window is made but not
    // yet shown.
    EXPECT_TRUE(built->testAttribute(Qt::WA_WState_Created));
    EXPECT_FALSE(built->isVisible());

    struct Case {
        std::u16string prompt;
        QString typed;
        bool accept;
        std::u16string name;
    };
    // The order matters: the second round would show ケルボラ if an accepted name stayed in the box,
    // the third "typed" if a cancelled one did.
    const Case cases[] = {
        {u"ランクイン！\n名前を入れてください", QStringLiteral(u"ケルボラ"), true, u"ケルボラ"},
        {u"もう一度", QStringLiteral("typed"), false, u""},
        {u"三度目", QStringLiteral(u"二人目"), true, u"二人目"},
    };
    for (const Case& c : cases) {
        // Starts as a text that is not empty, as the check below expects an empty one and must not
        // pass unread.
        QString textAtOpen = QStringLiteral("not opened"), prompt;
        const QWidget* parent = nullptr;
        const QInputDialog* shown = nullptr;
        whenOpen<QInputDialog>([&](QInputDialog& dialog) {
            shown = &dialog;
            textAtOpen = dialog.findChild<QLineEdit*>()->text();
            prompt = dialog.labelText();
            parent = dialog.parentWidget();
            dialog.findChild<QLineEdit*>()->setText(c.typed);
            c.accept ? dialog.accept() : dialog.reject();
        });
        EXPECT_EQ(dialogs.input(c.prompt, kTitle), c.name);
        // The same object in each round: the prompt is used again, not built anew.
        EXPECT_EQ(shown, built);
        EXPECT_EQ(textAtOpen, QString());
        EXPECT_EQ(prompt, qt::qtText(c.prompt));
        EXPECT_EQ(parent, &owner);
    }
}

// The messages built ahead for the window, shown again and again: each time
// with its own text, the question still answered only by its buttons.
TEST_F(Dialogs, TheMessagesBuiltAheadForTheWindowBehaveAsNewEachTime) {
    QWidget owner;
    dialogs.setOwner(&owner);
    for (const QString& text : {QStringLiteral(u"一回目"), QStringLiteral(u"二回目")}) {
        QString shownText;
        int buttons = 0;
        whenOpen<QMessageBox>([&](QMessageBox& box) {
            shownText = box.text();
            buttons = static_cast<int>(box.buttons().size());
            box.button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(dialogs.message(qt::boardText(text), board::MessageButtons::Ok, kTitle),
                  board::AnswerOk);
        EXPECT_EQ(shownText, text);
        EXPECT_EQ(buttons, 1);
    }
    // Yes, then No: a box that kept its previous answer would fail the second round.
    for (const QMessageBox::StandardButton pressed : {QMessageBox::Yes, QMessageBox::No}) {
        bool openAfterEscapeAndClose = false;
        const QWidget* parent = nullptr;
        whenOpen<QMessageBox>([&](QMessageBox& box) {
            parent = box.parentWidget();
            QTest::keyClick(&box, Qt::Key_Escape);
            box.close();
            openAfterEscapeAndClose = box.isVisible();
            box.button(pressed)->click();
        });
        const int answer =
            dialogs.message(u"ゲームを続けますか？", board::MessageButtons::YesNo, kTitle);
        EXPECT_EQ(answer, pressed == QMessageBox::Yes ? board::AnswerYes : board::AnswerNo);
        EXPECT_TRUE(openAfterEscapeAndClose);
        EXPECT_EQ(parent, &owner);
    }
}

// Receives the addresses the shell opens.
class AddressCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    // Must be a slot: setUrlHandler is given the name "open" as text, and Qt finds the method
    // through the meta-object, which is also why the moc output is included at the end.
    void open(const QUrl& url) { opened.push_back(url); }
};

TEST(Shell, OpensTheAddressWithTheDesktop) {
    AddressCatcher catcher;
    // With a scheme of its own, the address goes straight to the catcher and no browser starts.
    QDesktopServices::setUrlHandler(QStringLiteral("kelvora-test"), &catcher, "open");
    qt::QtShell shell;
    shell.open(u"kelvora-test://home/index.html");
    // Unset before the checks, so that an ASSERT that returns early leaves no handler behind.
    QDesktopServices::unsetUrlHandler(QStringLiteral("kelvora-test"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.front(), QUrl(QStringLiteral("kelvora-test://home/index.html")));
}

// "HP" from a game in a folder with a Japanese name, or a character beyond
// the basic plane: the address the game sends reaches the desktop as a file
// address of exactly the page beside the program.
TEST(Shell, OpensTheHomePageBesideAGameInAFolderOfAnyName) {
    namespace fs = std::filesystem;
    const testing_support::TemporaryFolder base;
    AddressCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    // The second name holds a character that takes two UTF-16 units, and a space, % and #, which
    // mean something else in an address. Written plainly, # would start a fragment and cut the
    // path there; encoded, "100% #1" becomes "100%25%20%231".
    for (const char* name : {"太郎/Downloads/Kelvora", "\U00020BB7野 ホーム/100% #1"}) {
        // As char8_t the bytes are read as UTF-8, whatever the locale.
        const fs::path game = base.path() / fs::path(reinterpret_cast<const char8_t*>(name));
        fs::create_directories(game / "home");
        const std::string page = "<title>Kelvora</title>";
        ASSERT_TRUE(testing_support::writeBytes(game / "home" / "index.html", page));
        // Both rounds share the catcher; without this the second would count two addresses.
        catcher.opened.clear();

        const std::u16string sent = game::homePageAddress(game);
        qt::QtShell().open(sent);

        ASSERT_EQ(catcher.opened.size(), 1);
        const QUrl& url = catcher.opened.front();
        ASSERT_TRUE(url.isLocalFile()) << url.toString().toStdString();
        const fs::path received(QFile::encodeName(url.toLocalFile()).toStdString());
        std::cout << "sent     " << testing_support::utf8(sent) << "\naddress  "
                  << url.toEncoded().toStdString() << "\nreceived " << received.string() << "\n";
        // Asks whether both paths lead to the same file, so a different spelling of the path, such
        // as one through a symbolic link, does not matter.
        EXPECT_TRUE(fs::equivalent(received, game / "home" / "index.html"));
        EXPECT_EQ(testing_support::fileBytes(received), page);
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

}  // namespace

#include "dialogs_test.moc"
