/*
 * Factories that fill in a request object and hand it back unsent; the POST and texture variants
 * start from Get and change only what differs.
 */
#include "engine/net/HttpRequest.h"

namespace engine {

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
    auto r = std::make_shared<HttpRequest>();
    r->url = std::move(url);
    return r;
}

std::shared_ptr<HttpRequest> HttpRequest::PostText(std::string url, std::string text, std::string type) {
    auto r = Get(std::move(url));
    r->method = Method::Post;
    r->body = std::move(text);
    r->contentType = std::move(type);
    return r;
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string url,
                                                   std::vector<std::pair<std::string, std::string>> fields) {
    auto r = Get(std::move(url));
    r->method = Method::Post;
    // body and contentType stay empty here: the fields alone are what this request posts.
    r->form = std::move(fields);
    return r;
}

std::shared_ptr<HttpRequest> HttpRequest::GetTexture(std::string url) {
    auto r = Get(std::move(url));
    r->decodeTexture = true;
    return r;
}

}  // namespace engine
