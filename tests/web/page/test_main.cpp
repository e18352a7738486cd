// SPDX-License-Identifier: GPL-3.0-or-later
// The page's module for its tests: the game as shipped, on a clock that moves
// only when a test says so. window.kelvoraTest lets a test advance that
// clock, see where the board's labels are and which dialog is open; clicks,
// taps and answers go through the page itself.
#include <emscripten.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/web/web_game.h"
#include "web/page_events.h"
#include "web/page_time.h"

namespace {

EM_JS(void, jsBeginLabels, (double now), { kelvoraTest.begin(now); });
EM_JS(void, jsLabel,
      (const char* name, int index, const char16_t* caption, int length, double left, double top,
       double width, double height),
      {
          // The caption read by the page bridge's own decoder (web/page_bridge.js).
          kelvoraTest.label(UTF8ToString(name), index, KelvoraBridge.textAt(caption, length), left,
                            top, width, height);
      });
// The clock has reached every time asked for: the advances waiting resolve.
EM_JS(void, jsEndLabels, (int reached), { kelvoraTest.end(reached != 0); });

// Virtual time: it moves to each time the loop waits for, up to the time a
// test asked for, and there stands still until the page's next event.
class TestTime : public web::PageTime {
  public:
    std::int64_t now() override { return now_; }
    void wait(std::optional<std::int64_t> deadlineNs) override {
        if (deadlineNs && *deadlineNs <= target_) {
            now_ = std::max(now_, *deadlineNs);
            return;
        }
        now_ = std::max(now_, target_);
        if (beforeSleep) {
            beforeSleep(now_ >= target_);
        }
        web::waitForPage(std::nullopt);
    }
    void advance(double ms) {
        target_ = std::max(target_, now_) + static_cast<std::int64_t>(ms * 1e6);
    }

    std::function<void(bool reached)> beforeSleep;

  private:
    std::int64_t now_ = 0;
    std::int64_t target_ = 0;
};

void showLabel(const char* name, int index, const board::Label& label,
               const scene::DeviceGeometry& css) {
    if (!label.visible()) {
        return;
    }
    const board::RectF box = css.toDevice(label.rect());
    jsLabel(name, index, label.caption().data(), static_cast<int>(label.caption().size()), box.left,
            box.top, box.width, box.height);
}

void showLabels(app::WebGame& game, std::int64_t nowNs) {
    jsBeginLabels(static_cast<double>(nowNs) / 1e6);
    if (game.window().isOpen()) {
        const board::Form& form = game.window().form();
        const scene::DeviceGeometry css(1.0, game.board().geometry().fit());
        showLabel("Tai", -1, form.Tai, css);
        for (const auto& [name, labels] :
             {std::pair{"Toku", &form.Toku}, std::pair{"Gas", &form.Gas},
              std::pair{"Sam", &form.Sam}}) {
            for (int i = 0; i < labels->size(); ++i) {
                showLabel(name, i, (*labels)[i], css);
            }
        }
    }
}

}  // namespace

int main() {
    TestTime time;
    app::WebGame game({&time});
    time.beforeSleep = [&](bool reached) {
        showLabels(game, time.now());
        jsEndLabels(reached ? 1 : 0);
    };
    game.onOtherEvent = [&](web::PageEvent& event) {
        if (event.kind == web::PageEventKind::Tool && event.value == 1) {
            time.advance(event.x);
        }
    };
    game.run();
    return 0;
}
