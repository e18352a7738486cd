// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/tips.h"

#include <array>

namespace game {
namespace {

// Keeps the tips in a fixed table and hands them out by index, as views of string literals that
// stay valid for the whole run.
constexpr std::array<std::u16string_view, kTipCount> kTips{
    u"水道水は川から取水して家庭にたどり着くまでにたくさんのエネルギーを使います。"
    u"節約して使用しましょう。",
    u"部屋の電気はこまめにスイッチを切り、節電しよう。",
    u"食料品を買うときは余らせて捨てるようなことがないように考えて買いましょう。",
    u"アイドリングストップは２０秒以上であれば効果があります。２分間で２０ｍｌの節約です。",
    u"急加速急発進を続けたら、通常にくらべ２０％燃料損失です。",
    u"寒いときは暖房を強くする前にもう一枚服を着てみましょう。",
    u"近いところへいくときはできることなら徒歩か自転車にしよう。",
    u"冷房の温度設定をいつもより１℃高くしてみましょう。",
    u"買い物袋を持ち歩けば、レジ袋を減らすことができます。",
    u"炊飯ジャーと電気ポットの保温は寝る前に切ることもひとつの方法です。",
};

}  // namespace

std::u16string_view tip(int k) {
    // A k outside 0 to 9 throws std::out_of_range; a negative one becomes a huge index in the cast
    // and throws as well.
    return kTips.at(static_cast<std::size_t>(k));
}

}  // namespace game
