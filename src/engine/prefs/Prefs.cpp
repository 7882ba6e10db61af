#include "engine/prefs/Prefs.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/AtomicFile.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr const char* kHeader = "tinsu-prefs";

std::string Quote(const std::filesystem::path& p) {
    return "\"" + p.string() + "\"";
}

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

bool Prefs::LoadLocked(std::filesystem::path file) {
    file_ = std::move(file);
    values_.clear();
    dirty_ = false;

    std::error_code ec;
    // A temp file left by a save that never finished is never promoted: the real file is the last good one.
    std::filesystem::path temp = TempFileFor(file_);
    if (std::filesystem::exists(temp, ec)) {
        Say(LogType::Warning, "prefs: removing unfinished save " + Quote(temp));
        std::filesystem::remove(temp, ec);
    }

    if (!std::filesystem::exists(file_, ec)) return true;

    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        // Set aside, so the next save cannot replace what may still be recovered by hand.
        SetAsideLocked("cannot be read");
        return false;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    in.close();

    nlohmann::json doc = nlohmann::json::parse(buf.str(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        SetAsideLocked("is not valid JSON (corrupt or truncated)");
        return false;
    }
    if (!doc.is_object() || !doc.contains(kHeader) || !doc.contains("values") || !doc["values"].is_object()) {
        SetAsideLocked("is not a preferences file of ours");
        return false;
    }
    const nlohmann::json& version = doc[kHeader];
    if (!version.is_number_integer() || version.get<long long>() != kFormatVersion) {
        SetAsideLocked("has an unknown format version " + version.dump());
        return false;
    }

    // One damaged entry does not cost the child every other setting: it is skipped and named.
    for (const auto& [key, entry] : doc["values"].items()) {
        bool used = false;
        if (entry.is_object() && entry.size() == 1) {
            const std::string& tag = entry.begin().key();
            const nlohmann::json& v = entry.begin().value();
            if (tag == "i" && v.is_number_integer()) {
                long long n = v.get<long long>();
                if (n >= INT32_MIN && n <= INT32_MAX) {
                    values_.emplace(key, static_cast<int>(n));
                    used = true;
                }
            } else if (tag == "f" && v.is_number()) {
                values_.emplace(key, v.get<float>());
                used = true;
            } else if (tag == "s" && v.is_string()) {
                values_.emplace(key, v.get<std::string>());
                used = true;
            }
        }
        if (!used)
            Say(LogType::Warning, "prefs: skipping unreadable entry \"" + key + "\" in " + Quote(file_));
    }
    return true;
}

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
        dirty_ = true;
    } else if (it->second != value) {
        it->second = std::move(value);
        dirty_ = true;
    }
}

void Prefs::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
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
    dirty_ = true;
}

void Prefs::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool Prefs::IsDirty() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

std::string Prefs::Serialize() const {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            values[key] = {{"i", *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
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
    bool ok = false;
    {
        std::lock_guard lock(mutex_);
        std::error_code ec;
        if (file_.empty()) {
            Say(LogType::Error, "prefs: Save() before Open(); nothing written");
        } else if (!dirty_ && std::filesystem::exists(file_, ec)) {
            ok = true;  // the file already holds exactly this
        } else {
            std::string error;
            ok = AtomicFile::Write(file_, TempFileFor(file_), Serialize(), error);
            if (ok)
                dirty_ = false;
            else
                Say(LogType::Error, "prefs: save failed, " + error + "; the previous file is kept");
        }
        said.swap(said_);
    }
    Tell(said);
    return ok;
}

}  // namespace engine
