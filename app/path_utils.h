#pragma once

#include <string>

// Appends the directory separator unless the text already ends with one, so that a file name
// can be added straight after it. An empty text becomes "/".
std::string AddBackslash(std::string path);
