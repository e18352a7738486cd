#include "view/board_view.h"

namespace view {

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
    setFixedSize(924, 645);
}

}  // namespace view
