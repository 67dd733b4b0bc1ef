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
// The folder that holds the path's last element, as a folder to open: "."
// for a bare name, "/" for a name in the root.
std::string ParentFolder(std::string_view path);
// The path up to and with its last '/', for a sibling's name to follow;
// empty for a bare name.
std::string_view FolderPrefix(std::string_view path);

} // namespace wb
