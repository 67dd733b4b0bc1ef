#include "platform/base/ProgramPaths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

#include "platform/base/File.h"
#include "platform/base/PathText.h"
#include "platform/base/TextFile.h"

namespace wb {

std::string HomeFolder() {
    const char* h = std::getenv("HOME");
    if (h && *h) return h;
    if (const passwd* pw = ::getpwuid(::getuid())) return pw->pw_dir;
    return "/tmp";
}

namespace {

std::string XdgFolder(const char* var, const char* fallbackBelowHome) {
    const char* v = std::getenv(var);
    if (v && v[0] == '/') return v;
    return HomeFolder() + "/" + fallbackBelowHome;
}

} // namespace

std::string ProgramPath() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string ProgramFolder() { return ParentFolder(ProgramPath()); }

std::string ProgramName() { return std::string(BaseName(ProgramPath())); }

std::string ConfigHome() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }
std::string DataHome() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

bool MakeFolders(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

bool IsInstalledProgram(const std::string& programFolder, const std::string& programName) {
    std::error_code ec;
    return !programFolder.empty() &&
           std::filesystem::is_regular_file(
               ParentFolder(programFolder) + "/share/applications/" + programName + ".desktop", ec);
}

std::string BesideProgramFolder(const std::string& programFolder, const std::string& programName) {
    if (!programFolder.empty() && ::access(programFolder.c_str(), W_OK | X_OK) == 0 &&
        !IsInstalledProgram(programFolder, programName))
        return programFolder;
    std::string folder = ConfigHome() + "/" + programName;
    MakeFolders(folder);
    return folder;
}

std::string BesideProgramFolder() { return BesideProgramFolder(ProgramFolder(), ProgramName()); }

std::string BesideProgram(const std::string& fileName) {
    return BesideProgramFolder() + "/" + fileName;
}

std::string ProgramDataFile(const std::string& programFolder, const std::string& programName,
                            const std::string& fileName) {
    std::error_code ec;
    std::string beside = programFolder + "/" + fileName;
    if (std::filesystem::is_regular_file(beside, ec)) return beside;
    std::string shared = ParentFolder(programFolder) + "/share/" + programName + "/" + fileName;
    if (std::filesystem::is_regular_file(shared, ec)) return shared;
    return beside;
}

std::vector<std::string> ProgramIconFiles(const std::string& programFolder,
                                          const std::string& programName,
                                          const std::string& extension) {
    std::vector<std::string> icons;
    std::error_code ec;
    std::filesystem::directory_iterator sizes(ParentFolder(programFolder) + "/share/icons/hicolor", ec);
    for (; !ec && sizes != std::filesystem::directory_iterator(); sizes.increment(ec)) {
        std::string icon = sizes->path().string() + "/apps/" + programName + extension;
        std::error_code fileEc;
        if (std::filesystem::is_regular_file(icon, fileEc)) icons.push_back(icon);
    }
    std::sort(icons.begin(), icons.end());
    return icons;
}

namespace {

// KEY="$HOME/Music" in the user-dirs file; empty when it names none.
std::string UserDirsEntry(const std::string& key) {
    auto file = ReadWholeFile(ConfigHome() + "/user-dirs.dirs");
    if (!file) return {};
    // The first line that starts with the key.
    const std::string text = "\n" + *file, start = "\n" + key + "=";
    const size_t at = text.find(start);
    if (at == std::string::npos) return {};
    const size_t from = at + start.size(), end = text.find('\n', from);
    std::string value = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) value = HomeFolder() + value.substr(5);
    return value;
}

} // namespace

std::string UserDirFolder(const std::string& kind) {
    const std::string key = "XDG_" + kind + "_DIR";
    const char* env = std::getenv(key.c_str());
    for (const std::string& candidate : {std::string(env ? env : ""), UserDirsEntry(key)})
        if (!candidate.empty() && candidate[0] == '/' && DirectoryExists(candidate)) return candidate;
    return {};
}

} // namespace wb
