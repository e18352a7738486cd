#include <QApplication>

#include "app/wiring.h"
#include "board/system_random.h"
#include "game/game_window.h"
#include "game/home_page.h"
#include "view/board_window.h"
#include "view/code_page_932.h"
#include "view/desktop_identity.h"
#include "view/dialogs.h"
#include "view/ranking_storage.h"
#include "view/shell.h"
#include "view/text_metrics.h"

// The game `二酸化炭素`: the window object on the real clock, dialogs,
// random source, desktop shell and fonts, its ranking file and home page
// beside the program, shown in the Qt window.
int main(int argc, char** argv) {
    view::DesktopArguments arguments(argc, argv);
    QApplication application(arguments.count(), arguments.values());
    view::takeDesktopIdentity();
    const view::JapaneseTranslation translation;
    board::Clock clock;
    view::QtDialogs dialogs;
    board::SystemRandom random;
    view::QtShell shell;
    const view::QtTextMetrics metrics;
    view::QtRankingStorage storage;
    const view::QtCodePage932 codePage;
    game::GameWindow window({clock, dialogs, random, shell, metrics, storage, codePage,
                             game::homePageAddress(storage.programFolder())},
                            app::gameRules());
    window.show();
    view::BoardWindow frame(window.host());
    frame.board().drawAheadOfTime(app::captionsShownLater(window.form()));
    dialogs.setOwner(&frame);
    frame.onEnded = [] { QCoreApplication::exit(0); };
    frame.open();
    return QApplication::exec();
}
