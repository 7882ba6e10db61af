/*
 * Hands JSON parsed on a worker thread to callers that later ask for the same text. A single
 * store, guarded by one mutex, holds the entries. The worker first publishes the texts it could
 * read, then fills in each result and signals the condition variable; a taker waits for the list,
 * then for the matching entry.
 */
#include "engine/scene/ValueAhead.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/assets/Resources.h"

namespace engine {
namespace {

struct Entry {
    std::string text;
    bool ready = false;
    std::optional<Value> value;
    std::string error;
};

struct Store {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::unique_ptr<Entry>> entries;
    bool listed = true;  // every file's text is in `entries` (the worker has read them all)
    bool any = false;    // a set was started and not cleared: Parse looks here at all
    std::thread worker;
    ValueAhead::Tally tally;
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

void ValueAhead::Start(std::vector<std::string> paths) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    // The flag stays set even when every entry has been taken, so another set can start only after
    // Clear.
    if (s.any || paths.empty()) return;
    s.any = true;
    s.listed = false;
    s.worker = std::thread([&s, paths = std::move(paths)] {
        // The texts first (quick), so that a parse asked for meanwhile knows whether to wait.
        std::vector<Entry*> mine;
        {
            std::vector<std::unique_ptr<Entry>> read;
            for (const std::string& path : paths) {
                auto file = Resources::Find(path, {".json"});
                auto text = file ? Resources::ReadFile(*file) : std::nullopt;
                if (!text) continue;  // the reader says why, when it reads it
                read.push_back(std::make_unique<Entry>());
                read.back()->text = std::move(*text);
            }
            std::lock_guard<std::mutex> guard(s.lock);
            for (auto& e : read) {
                mine.push_back(e.get());
                s.entries.push_back(std::move(e));
            }
            s.tally.started += int(mine.size());
            s.listed = true;
        }
        s.changed.notify_all();
        for (Entry* e : mine) {
            std::string error;
            // Calls ParseHere, not Parse: Parse would find this very entry through Take and wait
            // for a ready flag that only this thread sets. It runs without the lock, so takers of
            // finished entries are not held up.
            std::optional<Value> v = Value::ParseHere(e->text, &error);
            {
                std::lock_guard<std::mutex> guard(s.lock);
                e->value = std::move(v);
                e->error = std::move(error);
                e->ready = true;
            }
            s.changed.notify_all();
        }
    });
}

std::optional<std::optional<Value>> ValueAhead::Take(std::string_view text, std::string* error) {
    Store& s = TheStore();
    std::unique_lock<std::mutex> guard(s.lock);
    if (!s.any) return std::nullopt;
    // Until the list is complete, a missing text cannot be told from one not yet read.
    s.changed.wait(guard, [&] { return s.listed; });
    auto it =
        std::find_if(s.entries.begin(), s.entries.end(), [&](const auto& e) { return e->text == text; });
    if (it == s.entries.end()) return std::nullopt;
    Entry* e = it->get();
    s.changed.wait(guard, [&] { return e->ready; });
    std::unique_ptr<Entry> taken = std::move(*it);
    s.entries.erase(it);
    ++s.tally.taken;
    if (!taken->value && error) *error = taken->error;
    // A failed parse comes back as a filled outer optional with an empty inner one, so
    // Value::Parse reports the failure instead of parsing the text again.
    return std::optional<std::optional<Value>>(std::move(taken->value));
}

ValueAhead::Tally ValueAhead::Counts() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.tally;
}

void ValueAhead::Clear() {
    Store& s = TheStore();
    // Joined before locking, since the worker needs the same lock to finish. The join matters at
    // exit too: destroying a std::thread that is still joinable terminates the program.
    if (s.worker.joinable()) s.worker.join();
    std::lock_guard<std::mutex> guard(s.lock);
    s.entries.clear();
    s.any = false;
    s.listed = true;
}

}  // namespace engine
