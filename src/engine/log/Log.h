#pragma once
// The engine log: four channels (info, warning, error, exception) written to stderr.
// Handlers may be added from any thread and are called on the thread that logged, under the log's lock;
// a handler must not log again from inside itself (that line is dropped rather than deadlock).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Info = 0, Warning = 1, Error = 2, Exception = 3 };

class Log {
public:
    using Handler = std::function<void(LogType type, const std::string& text)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(std::string_view text);
    static void Write(LogType type, std::string_view text);

    // Returns an id for RemoveHandler. Handlers run in the order they were added.
    static int AddHandler(Handler handler);
    static void RemoveHandler(int id);
    static void ClearHandlers();

    // Quiet mode keeps handlers running but stops the stderr copy (tests that provoke errors on purpose).
    static void SetEcho(bool echo);

    static const char* TypeName(LogType type);
};

}  // namespace engine
