// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "board/services.h"

namespace web {

// RankingData.dat in the browser: its exact bytes under one key of the
// page's local storage, read whole at every load and replaced whole at
// every save. The game sees one folder that takes files, holding that one
// file. Storage the browser refuses (a private window, a full quota,
// storage switched off) reads as no file and fails a save, which the game
// reports as it reports any failed save.
class BrowserStorage : public board::RankingStorage {
  public:
    // The file's bytes as stored, or none.
    std::optional<std::string> stored() const;
    // Replaces them; false when the browser refused.
    bool store(const std::string& bytes);
    // Each time the bytes were replaced.
    std::function<void()> onStored;

    std::filesystem::path programFolder() const override;
    void enterFolder(const std::filesystem::path&) override {}
    std::filesystem::path playerFolder() const override { return {}; }
    bool canCreateFilesIn(const std::filesystem::path& folder) const override;
    bool makeFolders(const std::filesystem::path& folder) override;
    std::optional<std::string> read(const std::filesystem::path& file,
                                    std::size_t maxBytes) override;
    std::unique_ptr<board::FileWrite> startWrite(const std::filesystem::path& file) override;

  private:
    bool isTheFile(const std::filesystem::path& file) const;
};

}  // namespace web
