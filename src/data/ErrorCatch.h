#pragma once
// ErrorCatch: in test builds (the entry's IsTest), copies every error and exception the engine logs into
// "log.txt" in the persistent data folder. Each entry is the message, "\n", then the stack trace (the
// desktop engine gives none, so it is empty); entries follow each other without a separator.
//
// The log handler may run on any thread. It appends to `str` and keeps a copy of `str` in the preference
// "<product>_cache", both under one lock; once a frame the flush, under the same lock, appends `str` to
// the file, empties it and stores the empty text. An entry is thus either in the file or in the
// preference, never lost and never written twice; Init takes over what an earlier run left in the
// preference. A failed write keeps the text for the next frame and is said once, as a warning (warnings
// are not caught, so the catcher never feeds itself).
#include <filesystem>
#include <mutex>
#include <string>

#include "core/SingerMonoObject.h"
#include "engine/log/Log.h"

class ErrorCatch : public SingerMonoObject<ErrorCatch> {
public:
    // The folder of "log.txt"; empty until Init, which takes the app's data folder when it is still empty.
    std::filesystem::path folder;

    void Init();
    // Writes what was gathered since the last flush (the per-frame step; tests call it directly).
    void Flush();

    std::string str() const;
    std::filesystem::path path() const { return folder / "log.txt"; }
    static std::string CacheKey();

protected:
    void Update() override { Flush(); }
    void OnDestroy() override;

private:
    void Catch(engine::LogType type, const std::string& text);

    mutable std::mutex lock_;
    std::string str_;
    int handler_ = 0;
    bool writeFailSaid_ = false;
};
