// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/command_line.h"

#include <string_view>

namespace app {
namespace {

constexpr const char* kUsage = "usage: kelvora [--help | --version]\n";

}  // namespace

std::optional<int> answerCommandLine(int argc, const char* const* argv, std::FILE* out,
                                     std::FILE* err) {
    // Covers an argc of 0 as well as 1, so argv[1] is read only when an argument was passed.
    if (argc <= 1) {
        return std::nullopt;
    }
    const std::string_view option = argv[1] != nullptr ? argv[1] : "";
    // The exact count matters: `--help x` fails this test and falls through to the error path,
    // which names x.
    if (argc == 2 && option == "--help") {
        std::fputs(kUsage, out);
        std::fputs(
            "二酸化炭素 (Kelvora): click the carbon dioxide, leave the oxygen alone, and "
            "turn the Earth blue in 60 seconds.\n"
            "  --help     show this help and end\n"
            "  --version  show the game's version and end\n",
            out);
        return 0;
    }
    if (argc == 2 && option == "--version") {
        // KELVORA_VERSION has to be a string literal macro, since it is joined to its neighbours
        // at compile time.
        std::fputs("kelvora " KELVORA_VERSION "\n", out);
        return 0;
    }
    // The first argument not understood, then how the command line goes:
    // an unknown option, or anything after --help or --version.
    std::string_view wrong = option;
    const char* what = option.starts_with('-') ? "unknown option" : "unexpected argument";
    if (option == "--help" || option == "--version") {
        // Both options alone have returned by now, so argc is at least 3 here and argv[2] is
        // within the arguments.
        wrong = argv[2] != nullptr ? argv[2] : "";
        what = "unexpected argument";
    }
    // The precision bounds the print by the view's length, as `%s` alone would rely on a
    // terminator.
    std::fprintf(err, "kelvora: %s '%.*s'\n", what, static_cast<int>(wrong.size()), wrong.data());
    std::fputs(kUsage, err);
    return 2;
}

}  // namespace app
