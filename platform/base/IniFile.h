#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/IoError.h"
#include "platform/base/TextUtil.h"
#include "platform/base/WriteGathering.h"

namespace wb {

// The store a settings object reads and writes: sections of keys with text
// values. Section and key names compare without regard to ASCII case.
class IniStore {
public:
    virtual ~IniStore() = default;
    virtual std::string ReadString(std::string_view section, std::string_view ident,
                                   std::string_view def) const = 0;
    virtual void WriteString(std::string_view section, std::string_view ident,
                             std::string_view value) = 0;
    virtual void EraseSection(std::string_view section) = 0;
    virtual void DeleteKey(std::string_view section, std::string_view ident) = 0;
    virtual std::vector<std::string> ReadSection(std::string_view section) const = 0;
    // Holds the changes that follow in memory, where reads see them, until
    // CommitGathered puts them in the store in one commit and throws its
    // error there; a store dropped before that stays as it was. One save of
    // settings is one user action, so it is whole or not at all.
    virtual void BeginGather() = 0;
    virtual void CommitGathered() = 0;

    // Integers in decimal; a value that is not one gives the default.
    int ReadInteger(std::string_view section, std::string_view ident, int def) const;
    void WriteInteger(std::string_view section, std::string_view ident, int value);
    // Booleans are stored as "1" and "0"; any other integer than 0 reads as true.
    bool ReadBool(std::string_view section, std::string_view ident, bool def) const;
    void WriteBool(std::string_view section, std::string_view ident, bool value);
    bool ValueExists(std::string_view section, std::string_view ident) const;
};

// A value, key or section name that cannot be written without breaking the
// file's line structure.
class IniFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A settings file of "[Section]" lines and "Key=Value" lines.
//
// Reads go to the file each time and writes reach it at once, so two
// objects on one file see each other's changes, except while an object
// gathers its writes (BeginGather). A write replaces the file
// through a temporary file beside it; the old content stays until the new
// one is complete. Reading trims the value and strips one pair of enclosing
// double or single quotes. The first of several equal sections or keys wins.
class IniFile : public IniStore {
public:
    explicit IniFile(std::string fileName) : fileName_(std::move(fileName)) {}
    const std::string& FileName() const { return fileName_; }

    std::string ReadString(std::string_view section, std::string_view ident,
                           std::string_view def) const override;
    // Throws IniFormatError for a line break in the section, key or value, a
    // "]" in the section, a "=" in the key or an empty key; IoError when the
    // file cannot be written.
    void WriteString(std::string_view section, std::string_view ident,
                     std::string_view value) override;
    void EraseSection(std::string_view section) override;
    void DeleteKey(std::string_view section, std::string_view ident) override;
    std::vector<std::string> ReadSection(std::string_view section) const override;
    std::vector<std::string> ReadSections() const;
    void BeginGather() override { gathering_.Begin(); }
    void CommitGathered() override;

    // While one lives, every IniFile of this process on the file reads and
    // writes content held in memory, which Commit puts on disk in one
    // commit: one user action that writes through several objects (a
    // window's own keys and its form storage) is still whole or not at all.
    // Dropped without Commit, the file stays as it was.
    class FileGathering {
    public:
        explicit FileGathering(std::string fileName);
        ~FileGathering();
        FileGathering(const FileGathering&) = delete;
        FileGathering& operator=(const FileGathering&) = delete;
        void Commit();

    private:
        void Unregister();
        std::string fileName_;
        WriteGathering<std::vector<std::string>> held_;
        bool registered_ = false;
    };

private:
    std::vector<std::string> Load() const;
    void Save(const std::vector<std::string>& lines);
    std::vector<std::string> LoadFile() const;
    void SaveFile(const std::vector<std::string>& lines) const;
    std::string fileName_;
    WriteGathering<std::vector<std::string>> gathering_;
};

} // namespace wb
