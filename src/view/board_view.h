#pragma once

#include <QWidget>

namespace view {

// Paints the board of the game window.
class BoardView : public QWidget {
  public:
    explicit BoardView(QWidget* parent = nullptr);
};

}  // namespace view
