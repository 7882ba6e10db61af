/*
 * Gathers logged errors in str_ and moves them to the log file. Init takes over the stored
 * remainder and then registers Catch, which appends under lock_; Flush holds the same lock while
 * it writes the file and empties both copies.
 */
#include "data/ErrorCatch.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "data/AppInfo.h"
#include "engine/app/App.h"
#include "engine/assets/AtomicFile.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered = engine::RegisterComponent<ErrorCatch>("ErrorCatch");

std::optional<std::string> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

std::string ErrorCatch::CacheKey() {
    return AppInfo::ProductName() + "_cache";
}

void ErrorCatch::Init() {
    // A non-zero handler_ means already registered; a second handler would enter every error
    // twice.
    if (handler_) return;
    if (folder.empty()) folder = engine::App::DataFolder();
    std::error_code ec;
    if (!std::filesystem::exists(path(), ec)) {
        std::string error;
        if (!engine::AtomicFile::Write(path(), "", error)) engine::Log::Warning("ErrorCatch: " + error);
    }
    {
        // Loaded before the handler exists, since this assignment would otherwise overwrite an
        // error caught in between.
        std::lock_guard guard(lock_);
        str_ = engine::Prefs::Instance().GetString(CacheKey(), "");
    }
    handler_ =
        engine::Log::AddHandler([this](engine::LogType type, const std::string& text) { Catch(type, text); });
}

void ErrorCatch::Catch(engine::LogType type, const std::string& text) {
    // Tested before locking, so the warnings written by this class return without touching lock_.
    if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
    std::lock_guard guard(lock_);
    str_ += text;
    str_ += "\n";  // then the stack trace, which this engine does not give
    engine::Prefs::Instance().SetString(CacheKey(), str_);
}

void ErrorCatch::Flush() {
    std::string failed;
    {
        std::lock_guard guard(lock_);
        if (str_.empty()) return;
        // The whole file is rewritten: old text "A\n" plus str_ "B\n" gives "A\nB\n". A file that
        // can't be opened counts as empty.
        std::string text = ReadAll(path()).value_or(std::string()) + str_;
        if (engine::AtomicFile::Write(path(), text, failed)) {
            str_.clear();
            engine::Prefs::Instance().SetString(CacheKey(), "");
            // A success re-arms the warning, so a later run of failures is reported again.
            writeFailSaid_ = false;
            return;
        }
        if (writeFailSaid_) return;
        writeFailSaid_ = true;
    }
    // Said outside the lock: a log line reaches handlers, this one among them.
    engine::Log::Warning("ErrorCatch: the log stays in the preference for now: " + failed);
}

std::string ErrorCatch::str() const {
    std::lock_guard guard(lock_);
    return str_;
}

void ErrorCatch::OnDestroy() {
    if (handler_) engine::Log::RemoveHandler(handler_);
    handler_ = 0;
}
