#include "support/temporary_folder.h"

#include <stdlib.h>
#include <fstream>
#include <iterator>
#include <system_error>

namespace testing_support {

TemporaryFolder::TemporaryFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        return;
    }
    std::string pattern = (base / "kelvora-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

TemporaryFolder::~TemporaryFolder() {
    if (!path_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

CurrentFolderGuard::CurrentFolderGuard() {
    std::error_code error;
    saved_ = std::filesystem::current_path(error);
}

CurrentFolderGuard::~CurrentFolderGuard() {
    std::error_code error;
    std::filesystem::current_path(saved_, error);
}

}  // namespace testing_support
