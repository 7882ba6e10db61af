#pragma once
// A real HTTP (or HTTPS) server on 127.0.0.1 and a free port, for tests of the network code: the test adds
// handlers to server(), calls Start(), and points requests at Url(). `hits` counts requests per path.
// With tls on, a throw-away self-signed certificate is made by `openssl` in a temporary folder; CertFile()
// is what a client must trust to accept it.
// Stall() is a handler body that answers nothing until the server stops (a server that never answers).
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "support/TempDir.h"

namespace testsupport {

class LocalServer {
public:
    explicit LocalServer(bool tls = false) {
        if (tls) {
            certFile_ = (dir_.Path() / "cert.pem").string();
            keyFile_ = (dir_.Path() / "key.pem").string();
            std::string cmd =
                "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                keyFile_ + "' -out '" + certFile_ + "' >/dev/null 2>&1";
            ok_ = std::system(cmd.c_str()) == 0;
            if (ok_) server_ = std::make_unique<httplib::SSLServer>(certFile_.c_str(), keyFile_.c_str());
        } else {
            server_ = std::make_unique<httplib::Server>();
        }
        if (server_) {
            server_->set_keep_alive_max_count(1);  // no idle connection holds the server's stop up
            // Counted before the answer is made, so a client that has its answer sees its request counted.
            server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
                std::lock_guard lock(mutex_);
                ++hits_[req.path];
                return httplib::Server::HandlerResponse::Unhandled;
            });
        }
    }
    ~LocalServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (server_) server_->stop();
        if (thread_.joinable()) thread_.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool ok() const { return ok_ && server_ && server_->is_valid(); }
    httplib::Server& server() { return *server_; }

    bool Start() {
        if (!ok()) return false;
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        for (int i = 0; i < 500 && !server_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return server_->is_running();
    }

    std::string Url() const {
        return std::string(certFile_.empty() ? "http" : "https") + "://127.0.0.1:" + std::to_string(port_) +
               "/";
    }
    const std::string& CertFile() const { return certFile_; }
    int Hits(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }

    // Blocks the handler thread until the server stops.
    void Stall() {
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, std::chrono::seconds(30), [this] { return stopping_; });
    }

    // A port on which nothing listens (bound, then closed): connections are refused.
    static int ClosedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        int port = 0;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port = ntohs(addr.sin_port);
        if (fd >= 0) ::close(fd);
        return port;
    }

private:
    TempDir dir_;
    std::string certFile_, keyFile_;
    bool ok_ = true;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, int> hits_;
};

}  // namespace testsupport
