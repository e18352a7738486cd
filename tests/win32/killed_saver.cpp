// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <cwchar>
#include <filesystem>
#include <string>

#include "board/services.h"
#include "killed_saver.h"
#include "ranking/ranking_file.h"
#include "win32/code_page.h"
#include "win32/ranking_storage.h"

// Started by the killed-save test: saves the ranking in the given folder
// through the Windows game's own storage, the two tables in turn, for ever,
// and sets the given event after its first save.
//   kelvora_killed_saver FOLDER EVENT-HANDLE
namespace {

// The Windows storage with the folder given in place of the program's own.
class SaverStorage : public win32::Win32RankingStorage {
  public:
    explicit SaverStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path programFolder() const override { return folder_; }

  private:
    std::filesystem::path folder_;
};

// Saves report failures through dialogs; here there is nobody to tell.
class NoDialogs : public board::Dialogs {
  public:
    int message(const std::u16string&, board::MessageButtons, const std::u16string&) override {
        return board::AnswerOk;
    }
    std::u16string input(const std::u16string&, const std::u16string&) override { return {}; }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        return 2;
    }
    SaverStorage storage(argv[1]);
    const win32::Win32CodePage932 codePage;
    ranking::RankingFiles files(storage, codePage);
    NoDialogs dialogs;
    const auto started = reinterpret_cast<HANDLE>(std::wcstoull(argv[2], nullptr, 10));
    const ranking::RankingTable tables[] = {killed_saver::newer(), killed_saver::older()};
    for (unsigned long long save = 0;; ++save) {
        ranking::SaveRanking(tables[save % 2], files, dialogs, u"");
        if (save == 0) {
            SetEvent(started);
        }
    }
}
