#pragma once
// What logic asks of the user, in types free of any window: the kind of a
// message box and what a file dialog starts from. The window layer shows
// them; logic and its tests pass them around without it.
#include <string>

namespace wb {

enum class MsgKind { Warning, Error, Plain, Information };

struct OpenFileOptions {
    std::string title;
    std::string defaultExt;   // "*" for none
    std::string initialName;  // "*.*" for any
    std::string filter;       // "" for no filter; else "Name|pattern;pattern|..."
    std::string initialDir;
};

} // namespace wb
