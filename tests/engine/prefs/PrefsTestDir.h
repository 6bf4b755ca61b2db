/*
 * Gives tests whole-file access to bytes on disk; both helpers work in binary mode, so no newline
 * translation changes what was written.
 */
#pragma once
// A fresh folder for one test (WyTest::TestFolder), with whole-file reads and writes.
#include "tests/common/TestFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class PrefsTestDir : public WyTest::TestFolder {
public:
    PrefsTestDir() : TestFolder("wy-prefs") {}

    static std::string Read(const std::filesystem::path& file) {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
};
