#include "support/temporary_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <system_error>
#include <thread>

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

bool returnsWithoutAWriter(const std::filesystem::path& fifo, const std::function<void()>& act) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    bool released = false;
    std::thread watchdog([&] {
        if (finished.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
            released = true;
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                ::close(writer);
            }
        }
    });
    act();
    done.set_value();
    watchdog.join();
    return !released;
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
