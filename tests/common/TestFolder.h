#pragma once
// A fresh folder of one test case under the temporary folder, removed with the
// case. Its name holds the suite, the case and the process id: no other case
// shares it, nor the same case run at the same time by another process (a
// second checkout, or a test program started by hand beside CTest).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace WyTest {

class TestFolder {
public:
    explicit TestFolder(const std::string& prefix = "wy") {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = prefix + "-" + std::to_string(::getpid());
        if (info) name += std::string("-") + info->test_suite_name() + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised cases are named "Suite/Case/3"
        _path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }
    /// Writes `text` to the file `relative` inside, making its folders.
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((_path / relative).parent_path());
        std::ofstream(_path / relative) << text;
    }

private:
    std::filesystem::path _path;
};

}  // namespace WyTest
