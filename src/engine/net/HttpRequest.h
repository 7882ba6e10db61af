#pragma once
// HttpRequest: one HTTP exchange, made by the game, sent and polled by HttpClient, read back once IsDone().
//
//   auto req = engine::HttpRequest::Get("https://host/table/Android/Google/NetParams.txt");
//   engine::HttpClient::Get().Send(req);
//   co_await engine::HttpClient::Await(req);       // resumes on the main thread when it completes
//   if (req->error.empty()) Use(req->text());
//
// A request is shared: the caller and the client each hold it, so it may be dropped by either side first.
// After completion `error` is empty on success, otherwise one line that says what went wrong (curl's text,
// "HTTP/1.1 404 Not Found" for a status of 400 or more, "response body over 8 MiB", "timed out after 10 s",
// "request cancelled"). `body` holds what was received even when the status was an error.
// A picture request (`decodeTexture`) decodes the body with SDL_image on completion; a body that is not a
// picture is an error. Thread rule: main thread only.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class HttpRequest {
public:
    enum class Method { Get, Post };

    // What to send. Fill before HttpClient::Send; later changes are not seen.
    Method method = Method::Get;
    std::string url;
    std::string body;                                       // POST text body (sent as is)
    std::string contentType;                                // POST text body's type; form-encoded when empty
    std::vector<std::pair<std::string, std::string>> form;  // POST form fields (multipart), used when set
    std::vector<std::string> headers;                       // "Name: value" lines
    double timeoutSeconds = -1;                             // engine-clock seconds; < 0 takes the client's
    bool decodeTexture = false;

    // What came back, valid once IsDone().
    bool isDone = false;
    long responseCode = 0;
    std::string statusLine;  // "HTTP/1.1 200 OK", without the line end
    std::string error;
    std::string responseBody;
    TexturePtr texture;

    const std::string& text() const { return responseBody; }
    const std::string& data() const { return responseBody; }
    bool IsDone() const { return isDone; }
    bool Succeeded() const { return isDone && error.empty(); }

    static std::shared_ptr<HttpRequest> Get(std::string url);
    static std::shared_ptr<HttpRequest> PostText(std::string url, std::string text,
                                                 std::string contentType = {});
    static std::shared_ptr<HttpRequest> PostForm(std::string url,
                                                 std::vector<std::pair<std::string, std::string>> fields);
    static std::shared_ptr<HttpRequest> GetTexture(std::string url);
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

}  // namespace engine
