#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The resources folder of the source tree, passed in by the build.
inline std::filesystem::path resourcePath(const std::string& relative) {
    return std::filesystem::path(ZABBLO_RESOURCES_DIR) / relative;
}

inline std::vector<unsigned char> readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
