/*
 * Ensures a folder path ends in '/' before a file name is joined to it.
 */
#include "app/path_utils.h"

std::string AddBackslash(std::string path) {
    if (path.empty() || path.back() != '/') {
        path.push_back('/');
    }
    return path;
}
