#pragma once
// Stored preferences: integers, floats and texts by key, kept in one JSON file in the data folder.
//
// The app calls Prefs::Open(<data folder>/prefs.json) at start-up, SaveIfDue() every frame (a change is
// written a quarter of a second after the last one, so a toggle survives the game being killed right
// after) and Save() when it pauses or quits; game code reads and writes through Prefs::Instance(). Writes
// only touch memory (IsDirty() tells that something changed since the last load or save); Save() is the
// only thing that touches the disk.
//
// Reading:
//   - an absent key reads as the given default;
//   - a key stored as one type and read as another also reads as the default (no conversion: an int
//     key read with GetFloat gives the float default), so a renamed or retyped setting falls back cleanly.
//
// The file, {"tinsu-prefs":1,"values":{"key":{"i":3},"other":{"f":0.5},"name":{"s":"text"}}}, is
// written atomically: a temporary file beside it is written, flushed and synced, then renamed over the
// real one, so a crash mid-write leaves the previous file whole. A file that cannot be read as ours
// (corrupt, truncated, some other program's JSON, a newer format) is moved aside to
// "<file>.corrupt-<timestamp>", logged at error level, and the game starts with defaults. Only a regular
// file of at most kMaxFileBytes is read (a FIFO or a link to a device is set aside, never waited on or read
// without end). A file the game may not read (permissions) is not damaged: it is kept, the game starts
// with defaults and saves nothing this run, and says so.
//
// Thread rule: every call is guarded by one mutex, so a log handler on another thread may write too.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

class Prefs {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr size_t kMaxFileBytes = size_t(4) << 20;
    static constexpr double kSaveDelay = 0.25;    // seconds after the last change
    static constexpr double kMaxSaveDelay = 2.0;  // a stream of changes is still written this often
    static constexpr double kRetryDelay = 5.0;    // after a failed write

    Prefs() = default;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The app-wide store. Until Open() is called it lives in memory only and Save() fails.
    static Prefs& Instance();
    // Loads `file` into Instance(). Returns false if an existing file had to be set aside or could not be
    // read; the store is usable either way.
    static bool Open(std::filesystem::path file);

    // Same as Open, on this store. A missing file is a fresh start (returns true).
    bool Load(std::filesystem::path file);
    const std::filesystem::path& File() const { return file_; }

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;

    void SetInt(std::string_view key, int value);
    // NaN and infinities cannot be stored in the file; they are refused with a warning (the old value stays).
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file atomically. Returns false (logged at error level, the store stays dirty and the
    // file on disk untouched) if no file was opened or the write failed.
    bool Save();
    // Saves when something changed and the changes have settled (kSaveDelay after the last one, at most
    // kMaxSaveDelay after the first unsaved one). `now` is any steadily rising clock in seconds; the app
    // passes real time, since what it guards against (being killed) happens in real time. True if it wrote.
    bool SaveIfDue(double now);
    bool IsDirty() const;
    // True when the file could not be read for want of permission: nothing is saved this run.
    bool IsReadOnly() const {
        std::lock_guard lock(mutex_);
        return readOnly_;
    }

    // The leftover of an interrupted Save(); ignored and removed by Load().
    static std::filesystem::path TempFileFor(const std::filesystem::path& file);

private:
    using Value = std::variant<int, float, std::string>;

    template <typename T>
    T GetAs(std::string_view key, T def) const;
    void Put(std::string_view key, Value value);
    using Said = std::pair<LogType, std::string>;
    bool LoadLocked(std::filesystem::path file);
    void SetAsideLocked(const std::string& why);
    bool SaveLocked();
    void MarkChangedLocked();
    void Say(LogType type, std::string text);
    static void Tell(const std::vector<Said>& said);
    std::string Serialize() const;

    mutable std::mutex mutex_;
    std::vector<Said> said_;  // log lines of the call under way, written once the lock is released
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool readOnly_ = false;
    bool saveRefusedSaid_ = false;
    std::string lastSaveError_;  // said once while it stays the same
    unsigned long long changes_ = 0, changesSeen_ = 0;
    double lastChange_ = 0, firstUnsaved_ = -1, retryAt_ = 0;
};

}  // namespace engine
