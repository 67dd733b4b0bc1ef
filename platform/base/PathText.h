#pragma once
// Paths taken apart and put together as text, with no look at the disk.
#include <string>
#include <string_view>

namespace wb {

// What follows the last '/'; the whole path when it holds none.
std::string_view BaseName(std::string_view path);
// The path with a '/' added unless it ends in one, for a name to follow;
// an empty path gives "/".
std::string WithSlash(std::string path);

} // namespace wb
