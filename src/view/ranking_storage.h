#pragma once

#include <filesystem>

#include "board/services.h"

namespace view {

// The ranking's files on Linux: the executable's folder from Qt, reading
// that never opens anything but a regular file, and saves through QSaveFile,
// which writes a new file beside the old one and renames it over the old one
// only once it is complete on disk.
class QtRankingStorage : public board::RankingStorage {
  public:
    // The folder of the running executable (needs the QCoreApplication).
    QtRankingStorage();
    // Another folder in its place, for tools that must not touch the player's file.
    explicit QtRankingStorage(std::filesystem::path programFolder);

    std::filesystem::path programFolder() const override { return programFolder_; }
    void enterFolder(const std::filesystem::path& folder) override;
    std::filesystem::path playerFolder() const override;
    bool canCreateFilesIn(const std::filesystem::path& folder) const override;
    bool makeFolders(const std::filesystem::path& folder) override;
    std::optional<std::string> read(const std::filesystem::path& file,
                                    std::size_t maxBytes) override;
    std::unique_ptr<board::FileWrite> startWrite(const std::filesystem::path& file) override;

  private:
    std::filesystem::path programFolder_;
};

}  // namespace view
