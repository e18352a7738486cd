#pragma once

#include "board/services.h"

namespace view {

// Opens an address with the desktop's default program (QDesktopServices).
class QtShell : public board::Shell {
  public:
    void open(const QString& address) override;
};

}  // namespace view
