#include "tag_editor/logic/MainRules.h"

#include "platform/base/File.h"
#include "platform/base/IoError.h"
#include "platform/base/ProgramPaths.h"
#include "platform/base/Rename.h"

namespace velmora {

FileStatus FileStatusOf(const TTagInfo& tag) {
    if (tag.HasTag) return tag.ReadOnly ? FileStatus::TaggedReadOnly : FileStatus::Tagged;
    return tag.ReadOnly ? FileStatus::UntaggedReadOnly : FileStatus::Untagged;
}

TTagInfo TagFromBoxes(const TagBoxes& boxes) {
    TTagInfo tag;
    tag.Song = boxes.Song;
    tag.Artist = boxes.Artist;
    tag.Album = boxes.Album;
    tag.Comment = boxes.Comment;
    // The boxes take four and three digits, so the numbers always fit.
    if (!boxes.Year.empty() && IsAllDigits(boxes.Year) && boxes.Year.size() <= 9) tag.Year = std::stoi(boxes.Year);
    if (!boxes.Track.empty() && IsAllDigits(boxes.Track) && boxes.Track.size() <= 3) {
        int track = std::stoi(boxes.Track);
        tag.Track = static_cast<uint8_t>(track <= 255 ? track : 0);
    }
    tag.Genre = boxes.Genre.empty() ? kNoGenre : GenreNumber(boxes.Genre);
    return tag;
}

std::string MusicFolder() {
    std::string music = wb::UserDirFolder("MUSIC");
    return music.empty() ? wb::HomeFolder() : music;
}

std::optional<std::string> FinishDownloadedUpdate(const std::string& folder) {
    const std::string fresh = folder + "/Newupd.exe", updater = folder + "/Update.exe";
    if (!wb::FileExists(fresh)) return std::nullopt;
    try {
        wb::RemoveFile(updater);
    } catch (const wb::IoError& e) {
        return "The downloaded updater \"" + fresh + "\" could not replace \"" + updater +
               "\": " + e.Reason() + ". It is tried again at the next start.";
    }
    if (auto error = wb::RenameNoReplace(fresh, updater))
        return "The downloaded updater \"" + fresh + "\" could not be renamed to \"" + updater +
               "\": " + error->reason + ". It is tried again at the next start.";
    return std::nullopt;
}


} // namespace velmora
