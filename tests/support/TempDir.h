/*
 * Names a folder from a random number plus a counter, creates it at construction and deletes the
 * tree at destruction. Write and Read are static and move whole files as raw bytes, at any path,
 * such as one built with operator/.
 */
#pragma once
// A fresh directory under the system temp folder, removed with everything in it when the object dies.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir() {
        // Shared by all objects of the process, so two of them differ even if the random number
        // repeats.
        static std::atomic<int> counter{0};
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("tinsu-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // Owner rights are added first, since a folder left read-only by a test could not be
        // emptied; the error code keeps the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        return buf.str();
    }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
