#pragma once
// A fresh folder under the build tree for one test, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class PrefsTestDir {
public:
    PrefsTestDir() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        _path = std::filesystem::path(WY_BIN_DIR) / "prefs-tests" / name;
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~PrefsTestDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    PrefsTestDir(const PrefsTestDir&) = delete;
    PrefsTestDir& operator=(const PrefsTestDir&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return _path / name; }
    const std::filesystem::path& Path() const { return _path; }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

private:
    std::filesystem::path _path;
};
