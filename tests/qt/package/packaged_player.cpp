// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>

// A player for the game exactly as it is packaged: a Qt plugin that the
// unpacked program loads like any input plugin (QT_PLUGIN_PATH and
// QT_QPA_GENERIC_PLUGINS=kelvoraplayer:LOG), so that nothing of the game is
// rebuilt or changed for the test. In the program's own event loop it plays
// two whole games through the real window in real time, as a player who
// clicks no piece would: a mouse click on "Start", the minute of play, then
// every dialog of the end answered (the name typed into the prompt, OK to the
// messages, Yes to play on after the first game and No after the second, which
// ends the program). Every step goes to the log, one line each, for
// scripts/test to check; the saved ranking file is checked there too.
namespace {

struct Game {
    const char16_t* name;  // typed into the name prompt
    bool playOn;           // the answer to "ゲームを続けますか？"
};
constexpr std::array<Game, 2> kGames = {{{u"ケルボラ", true}, {u"はなこ", false}}};

constexpr int kLookEveryMs = 50;
constexpr int kHesitateMs = 300;       // before pressing what has just appeared
constexpr int kGiveUpMs = 240 * 1000;  // two games and their ends, with room for a loaded machine

const QString kQuestion = QStringLiteral(u"ゲームを続けますか？");

class PackagedPlayer : public QObject {
  public:
    explicit PackagedPlayer(const QString& logPath) : log_(logPath) {
        log_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
        look_.setInterval(kLookEveryMs);
        QObject::connect(&look_, &QTimer::timeout, this, [this] { look(); });
        giveUp_.setSingleShot(true);
        giveUp_.setInterval(kGiveUpMs);
        QObject::connect(&giveUp_, &QTimer::timeout, this, [this] {
            note(QStringLiteral("gave up"));
            QCoreApplication::exit(3);
        });
        // Made while the application is being made: the timers start once
        // its event loop runs, and stop before the application goes.
        QMetaObject::invokeMethod(
            this,
            [this] {
                look_.start();
                giveUp_.start();
            },
            Qt::QueuedConnection);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            look_.stop();
            giveUp_.stop();
            note(QStringLiteral("program ends"));
        });
    }

  private:
    void look() {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            atDialog(*dialog);
        } else if (!playing_ && game_ < kGames.size()) {
            atBoard();
        }
    }

    // Presses "Start" on the board once it has been shown for a moment.
    void atBoard() {
        QPushButton* start = startButton();
        if (!start) {
            waiting_ = nullptr;
            return;
        }
        if (start != waiting_) {
            waiting_ = start;
            since_.start();
            note(QStringLiteral("window ") + start->window()->windowTitle());
            return;
        }
        if (since_.elapsed() < kHesitateMs) {
            return;
        }
        note(QStringLiteral("start %1").arg(game_ + 1));
        QTest::mouseClick(start, Qt::LeftButton);
        playing_ = true;
        waiting_ = nullptr;
    }

    static QPushButton* startButton() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || !top->windowHandle() || !top->windowHandle()->isExposed()) {
                continue;
            }
            for (QPushButton* button : top->findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("Start") && button->isVisible() &&
                    button->isEnabled()) {
                    return button;
                }
            }
        }
        return nullptr;
    }

    // Notes a dialog when it opens and answers it a moment later.
    void atDialog(QWidget& dialog) {
        if (&dialog != seen_) {
            seen_ = &dialog;
            since_.start();
            note(QStringLiteral("dialog ") + dialog.windowTitle() + QStringLiteral(" | ") +
                 textOf(dialog));
            return;
        }
        if (since_.elapsed() < kHesitateMs) {
            return;
        }
        seen_ = nullptr;
        answer(dialog);
    }

    static QString textOf(QWidget& dialog) {
        QString text;
        if (auto* prompt = qobject_cast<QInputDialog*>(&dialog)) {
            text = prompt->labelText();
        } else if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            text = box->text();
        } else {
            text = QString::fromLatin1(dialog.metaObject()->className());
        }
        return text.replace(QStringLiteral("\r"), QStringLiteral("\\r"))
            .replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    }

    void answer(QWidget& dialog) {
        const Game& game = kGames[std::min(game_, kGames.size() - 1)];
        if (auto* prompt = qobject_cast<QInputDialog*>(&dialog)) {
            auto* edit = prompt->findChild<QLineEdit*>();
            auto* buttons = prompt->findChild<QDialogButtonBox*>();
            if (edit && buttons) {
                // Committed as an input method commits Japanese text.
                QInputMethodEvent typing;
                typing.setCommitString(QString::fromUtf16(game.name));
                QCoreApplication::sendEvent(edit, &typing);
                note(QStringLiteral("typed ") + edit->text());
                QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
                return;
            }
        }
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            const bool question = box->text() == kQuestion;
            const QMessageBox::StandardButton press = !question     ? QMessageBox::Ok
                                                      : game.playOn ? QMessageBox::Yes
                                                                    : QMessageBox::No;
            if (QAbstractButton* button = box->button(press)) {
                note(QStringLiteral("press ") + button->text());
                QTest::mouseClick(button, Qt::LeftButton);
                if (question) {
                    playing_ = false;
                    ++game_;
                }
                return;
            }
        }
        note(QStringLiteral("closing a dialog it cannot answer"));
        dialog.close();
    }

    void note(const QString& line) { log_.write((line + QLatin1Char('\n')).toUtf8()); }

    QFile log_;
    QTimer look_;
    QTimer giveUp_;
    QElapsedTimer since_;
    QPointer<QWidget> seen_;     // the dialog last seen open
    QPointer<QWidget> waiting_;  // the "Start" button last seen
    std::size_t game_ = 0;       // games whose end has been answered
    bool playing_ = false;
};

class PackagedPlayerPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "packaged_player.json")

  public:
    // What follows the key after the colon is the log's path. Qt owns what this
    // returns and deletes it with the application.
    QObject* create(const QString& key, const QString& logPath) override {
        if (key.compare(QStringLiteral("kelvoraplayer"), Qt::CaseInsensitive) != 0) {
            return nullptr;
        }
        return new PackagedPlayer(logPath);
    }
};

}  // namespace

#include "packaged_player.moc"
