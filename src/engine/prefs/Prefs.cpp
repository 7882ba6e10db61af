/*
 * Keeps typed settings in memory and writes them to one JSON file. Load fills values_ from the
 * file, the getters and setters work on values_ alone, and Save or SaveIfDue write it out through
 * SaveLocked. mutex_ guards this state; Say, Serialize and the methods ending in Locked expect the
 * caller to hold it. Messages raised under the lock gather in said_, and Load, Save and SaveIfDue
 * swap them out and log them after unlocking. Until a Load has set file_, settings can be changed
 * but not saved.
 */
#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/AtomicFile.h"
#include "engine/assets/JsonLimits.h"
#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr const char* kHeader = "tinsu-prefs";

std::string Quote(const std::filesystem::path& p) {
    return "\"" + p.string() + "\"";
}

// Local time as digits and one dash, so it can be part of a file name. The text is 15 characters
// plus the terminator, well inside the buffer.
std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
#if defined(_WIN32)
    localtime_s(&tm, &now);
#else
    localtime_r(&now, &tm);
#endif
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

Prefs& Prefs::Instance() {
    static Prefs prefs;
    return prefs;
}

bool Prefs::Open(std::filesystem::path file) {
    return Instance().Load(std::move(file));
}

std::filesystem::path Prefs::TempFileFor(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    return temp;
}

bool Prefs::Load(std::filesystem::path file) {
    bool ok;
    std::vector<Said> said;
    {
        std::lock_guard lock(mutex_);
        ok = LoadLocked(std::move(file));
        // Swapped out under the lock, so each message is told once even when two threads load or
        // save at the same time.
        said.swap(said_);
    }
    Tell(said);
    return ok;
}

// Lines are written after the lock is released: a log handler on another thread may be waiting for it.
void Prefs::Say(LogType type, std::string text) {
    said_.emplace_back(type, std::move(text));
}

void Prefs::Tell(const std::vector<Said>& said) {
    for (const auto& [type, text] : said) Log::Write(type, text);
}

namespace {

// Only Denied and Failed come with a reason in `why`; the caller words the other two itself.
enum class ReadResult { Ok, Denied, NotRegular, TooLarge, Failed };

// Reads the whole file if it is a regular file of at most `limit` bytes. A FIFO must not hang the start
// (opened without blocking, then refused) and a link to an endless device must not fill the memory.
ReadResult ReadSmallFile(const std::filesystem::path& file, size_t limit, std::string& out,
                         std::string& why) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return errno == EACCES || errno == EPERM ? ReadResult::Denied : ReadResult::Failed;
    }
    struct stat st {};
    ReadResult result = ReadResult::Ok;
    // Asks the open descriptor, not the path, so the file that is checked is the one that is read.
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        result = ReadResult::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        result = ReadResult::NotRegular;
    } else if (size_t(st.st_size) > limit) {
        result = ReadResult::TooLarge;
    } else {
        out.resize(size_t(st.st_size));
        size_t got = 0;
        while (got < out.size()) {
            ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += size_t(n);
        }
        out.resize(got);  // a file that shrank while read is judged by what it held
    }
    ::close(fd);
    return result;
}

}  // namespace

// Everything held from an earlier file is dropped first, so each return of false leaves an empty
// store and the getters give their defaults. True also covers a missing file and a file with some
// entries skipped.
bool Prefs::LoadLocked(std::filesystem::path file) {
    file_ = std::move(file);
    values_.clear();
    dirty_ = false;
    readOnly_ = false;
    saveRefusedSaid_ = false;
    ++changes_;

    std::error_code ec;
    // A temp file left by a save that never finished is never promoted: the real file is the last good one.
    // Looked at without following links: a dangling link there must go too.
    std::filesystem::path temp = TempFileFor(file_);
    if (std::filesystem::symlink_status(temp, ec).type() != std::filesystem::file_type::not_found) {
        Say(LogType::Warning, "prefs: removing unfinished save " + Quote(temp));
        std::filesystem::remove(temp, ec);
    }

    // No file yet is a normal first start. A dangling link does not count as missing: it fails to
    // open below and is set aside.
    if (std::filesystem::symlink_status(file_, ec).type() == std::filesystem::file_type::not_found)
        return true;

    std::string text, why;
    switch (ReadSmallFile(file_, kMaxFileBytes, text, why)) {
        case ReadResult::Ok:
            break;
        case ReadResult::Denied:
            // Not damaged, only out of reach: the child's settings stay where they are, and nothing is
            // written over them this run.
            readOnly_ = true;
            Say(LogType::Error, "prefs: " + Quote(file_) + " cannot be read (" + why +
                                    "); keeping it, starting with defaults and not saving this run");
            return false;
        case ReadResult::NotRegular:
            SetAsideLocked("is not a regular file");
            return false;
        case ReadResult::TooLarge:
            SetAsideLocked("is larger than " + std::to_string(kMaxFileBytes) + " bytes");
            return false;
        case ReadResult::Failed:
            // Set aside, so the next save cannot replace what may still be recovered by hand.
            SetAsideLocked("cannot be read (" + why + ")");
            return false;
    }

    if (std::string limit = JsonLimits::Check(text); !limit.empty()) {
        SetAsideLocked("is not a preferences file of ours (" + limit + ")");
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        SetAsideLocked("is not valid JSON (corrupt or truncated)");
        return false;
    }
    // contains comes before doc["values"], since operator[] on a missing key would insert a null
    // entry.
    if (!doc.is_object() || !doc.contains(kHeader) || !doc.contains("values") || !doc["values"].is_object()) {
        SetAsideLocked("is not a preferences file of ours");
        return false;
    }
    const nlohmann::json& version = doc[kHeader];
    if (!version.is_number_integer()) {
        // Named by its kind, never quoted: the value may be anything, of any size or depth.
        SetAsideLocked(std::string("has a format version that is not a number (") + version.type_name() +
                       ")");
        return false;
    }
    if (version.get<long long>() != kFormatVersion) {
        SetAsideLocked("has an unknown format version " + std::to_string(version.get<long long>()));
        return false;
    }

    // One damaged entry does not cost the child every other setting: it is skipped and named.
    for (const auto& [key, entry] : doc["values"].items()) {
        bool used = false;
        // Each value is an object with one member whose key is the type, such as {"i": 5} or {"s":
        // "abc"}.
        if (entry.is_object() && entry.size() == 1) {
            const std::string& tag = entry.begin().key();
            const nlohmann::json& v = entry.begin().value();
            if (tag == "i" && v.is_number_integer()) {
                long long n = v.get<long long>();
                // 3000000000 is a valid JSON integer but above 2147483647, so it is skipped, not
                // cut down to 32 bits.
                if (n >= INT32_MIN && n <= INT32_MAX) {
                    values_.emplace(key, static_cast<int>(n));
                    used = true;
                }
            } else if (tag == "f" && v.is_number()) {
                double d = v.get<double>();
                // 1e39 is a finite double but too big for a float, and converting it would be
                // undefined. Whole numbers are accepted under "f" too.
                if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
                    values_.emplace(key, static_cast<float>(d));
                    used = true;
                }
            } else if (tag == "s" && v.is_string()) {
                values_.emplace(key, v.get<std::string>());
                used = true;
            }
        }
        if (!used)
            Say(LogType::Warning,
                "prefs: skipping unreadable entry \"" + Excerpt(key) + "\" in " + Quote(file_));
    }
    return true;
}

// Renames file_ beside itself, so the content is kept under a new name. If that name is taken, -1,
// -2 and so on are added until a free one is found.
void Prefs::SetAsideLocked(const std::string& why) {
    std::filesystem::path aside = file_;
    aside += ".corrupt-" + Timestamp();
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
        aside = file_;
        aside += ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    }
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        Say(LogType::Error, "prefs: " + Quote(file_) + " " + why + "; could not move it aside (" +
                                ec.message() + "), starting with defaults");
    } else {
        Say(LogType::Error,
            "prefs: " + Quote(file_) + " " + why + "; moved to " + Quote(aside) + ", starting with defaults");
    }
}

template <typename T>
T Prefs::GetAs(std::string_view key, T def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // No conversion between types: a key stored as int 3 gives GetFloat's default, not 3.0. The
    // value is returned as a copy, so it stays good after the lock is gone.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

int Prefs::GetInt(std::string_view key, int def) const {
    return GetAs<int>(key, def);
}
float Prefs::GetFloat(std::string_view key, float def) const {
    return GetAs<float>(key, def);
}
std::string Prefs::GetString(std::string_view key, std::string_view def) const {
    return GetAs<std::string>(key, std::string(def));
}

void Prefs::Put(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        MarkChangedLocked();
    } else if (it->second != value) {
        // Reached only by a real change. Setting the same value again leaves dirty_ alone and
        // costs no write; int 1 replaced by float 1.0 does count, because the variant compares the
        // type as well.
        it->second = std::move(value);
        MarkChangedLocked();
    }
}

void Prefs::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; the library would write null, which the next load would skip.
    // Refused before Put takes the lock, so it can be logged directly.
    if (!std::isfinite(value)) {
        Log::Warning("prefs: refusing to store a non-finite float under \"" + std::string(key) + "\"");
        return;
    }
    Put(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void Prefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    MarkChangedLocked();
}

void Prefs::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return;
    values_.clear();
    MarkChangedLocked();
}

// dirty_ says there is something to write; changes_ also moves when dirty_ is already set, which
// is how SaveIfDue notices that changes are still coming in.
void Prefs::MarkChangedLocked() {
    dirty_ = true;
    ++changes_;
}

bool Prefs::IsDirty() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

std::string Prefs::Serialize() const {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            // The double braces build an object with one member, the shape LoadLocked expects.
            values[key] = {{"i", *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
            // Widened to double in the file, and the same float on the way back: 0.1f is written
            // as 0.10000000149011612.
            values[key] = {{"f", *f}};
        } else {
            values[key] = {{"s", std::get<std::string>(value)}};
        }
    }
    nlohmann::json doc = {{kHeader, kFormatVersion}, {"values", std::move(values)}};
    // Texts that are not valid UTF-8 are written with replacement characters rather than failing the save.
    return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool Prefs::Save() {
    std::vector<Said> said;
    bool ok;
    {
        std::lock_guard lock(mutex_);
        ok = SaveLocked();
        said.swap(said_);
    }
    Tell(said);
    return ok;
}

// dirty_ is cleared only after the write succeeded, so a failed save is still pending and can be
// tried again.
bool Prefs::SaveLocked() {
    std::error_code ec;
    if (file_.empty()) {
        Say(LogType::Error, "prefs: Save() before Open(); nothing written");
        return false;
    }
    if (readOnly_) {
        if (!saveRefusedSaid_)
            Say(LogType::Warning, "prefs: not saving, " + Quote(file_) + " could not be read at start");
        saveRefusedSaid_ = true;
        return false;
    }
    // A clean store is still written when the file is gone or is not a regular file, so Save also
    // creates the first file.
    if (!dirty_ && std::filesystem::symlink_status(file_, ec).type() == std::filesystem::file_type::regular)
        return true;  // the file already holds exactly this
    std::string error;
    if (!AtomicFile::Write(file_, TempFileFor(file_), Serialize(), error)) {
        // A disk that stays full or read-only is said once, not at every later try.
        if (error != lastSaveError_)
            Say(LogType::Error, "prefs: save failed, " + error + "; the previous file is kept");
        lastSaveError_ = error;
        return false;
    }
    // Forgotten on success, so the same error is logged again if it comes back later.
    lastSaveError_.clear();
    dirty_ = false;
    return true;
}

// Waits for changes to settle: each new one moves lastChange_, while firstUnsaved_ keeps the time
// of the first. A value that changes on every call would put off the kSaveDelay test for ever; the
// kMaxSaveDelay test bounds that wait. `now` must come from one clock across calls. Returns true
// only when this call wrote the file.
bool Prefs::SaveIfDue(double now) {
    std::vector<Said> said;
    bool saved = false;
    {
        std::lock_guard lock(mutex_);
        if (!dirty_ || file_.empty() || readOnly_) {
            // -1 means nothing is waiting, so the next change starts a fresh wait.
            firstUnsaved_ = -1;
        } else {
            if (changes_ != changesSeen_) {
                changesSeen_ = changes_;
                lastChange_ = now;
                if (firstUnsaved_ < 0) firstUnsaved_ = now;
            }
            bool settled = now - lastChange_ >= kSaveDelay || now - firstUnsaved_ >= kMaxSaveDelay;
            // retryAt_ holds back only this path; an explicit Save() tries at once.
            if (settled && now >= retryAt_) {
                saved = SaveLocked();
                // A failing disk is tried again now and then, not every frame.
                retryAt_ = saved ? 0 : now + kRetryDelay;
                if (saved) firstUnsaved_ = -1;
            }
        }
        said.swap(said_);
    }
    Tell(said);
    return saved;
}

}  // namespace engine
