// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>

#include "board/services.h"
#include "killed_saver.h"
#include "ranking/ranking_file.h"
#include "win32/code_page.h"
#include "win32/event_wait.h"
#include "win32/windows_files.h"

// Started by the killed-save test: saves the ranking in the given folder
// through the Windows game's own files and lock, the two tables in turn, for ever,
// and sets the given event after its first save. Given a step of a save
// too, every save after the first stops at that step, sets the second event
// and waits there to be killed.
//   kelvora_killed_saver FOLDER EVENT-HANDLE [STEP EVENT-HANDLE]
namespace {

HANDLE handleFrom(const wchar_t* text) {
    return reinterpret_cast<HANDLE>(std::wcstoull(text, nullptr, 10));
}

// Where a save stops, when it is told to: says so and waits to be killed.
class Pause {
  public:
    Pause(killed_saver::Step step, HANDLE inside) : step_(step), inside_(inside) {}

    void at(killed_saver::Step step) const {
        if (armed && step == step_) {
            SetEvent(inside_);
            Sleep(INFINITE);
        }
    }
    bool armed = false;  // from the second save on

  private:
    killed_saver::Step step_;
    HANDLE inside_;
};

// A save that passes through the pause's steps on its way.
class PausingWrite : public board::FileWrite {
  public:
    PausingWrite(std::unique_ptr<board::FileWrite> save, const Pause& pause)
        : save_(std::move(save)), pause_(pause) {}

    bool write(std::string_view bytes) override {
        const std::string_view half = bytes.substr(0, bytes.size() / 2);
        const bool written = save_->write(half);
        pause_.at(killed_saver::Step::HalfWritten);
        return save_->write(bytes.substr(half.size())) && written;
    }
    bool commit() override {
        pause_.at(killed_saver::Step::AllWritten);
        return save_->commit();
    }

  private:
    std::unique_ptr<board::FileWrite> save_;
    const Pause& pause_;
};

// The Windows files with the folder given in place of the program's own.
// A save stopped at a step holds the ranking's lock, as every save from its
// lock to its end does.
class SaverFiles : public win32::WindowsFiles {
  public:
    SaverFiles(std::filesystem::path folder, const Pause* pause)
        : WindowsFiles(std::move(folder), {}), pause_(pause) {}

    std::unique_ptr<board::FileWrite> startWrite(const std::filesystem::path& file,
                                                 std::string* failure) override {
        std::unique_ptr<board::FileWrite> save = WindowsFiles::startWrite(file, failure);
        if (!save || !pause_) {
            return save;
        }
        pause_->at(killed_saver::Step::Created);
        return std::make_unique<PausingWrite>(std::move(save), *pause_);
    }

  private:
    const Pause* pause_;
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
    if (argc != 3 && argc != 5) {
        return 2;
    }
    std::unique_ptr<Pause> pause;
    if (argc == 5) {
        pause = std::make_unique<Pause>(
            static_cast<killed_saver::Step>(std::wcstol(argv[3], nullptr, 10)),
            handleFrom(argv[4]));
    }
    SaverFiles saverFiles(argv[1], pause.get());
    win32::Win32Waiting waiting;
    ranking::DesktopRanking storage(saverFiles, waiting);
    const win32::Win32CodePage932 codePage;
    ranking::RankingFiles files(storage, codePage);
    NoDialogs dialogs;
    const HANDLE started = handleFrom(argv[2]);
    const ranking::RankingTable tables[] = {killed_saver::newer(), killed_saver::older()};
    for (unsigned long long save = 0;; ++save) {
        ranking::SaveRanking(tables[save % 2], files, dialogs, u"");
        if (save == 0) {
            SetEvent(started);
            if (pause) {
                pause->armed = true;
            }
        }
    }
}
