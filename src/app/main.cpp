#include <QApplication>

#include "view/board_view.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    view::BoardView board;
    board.show();
    return QApplication::exec();
}
