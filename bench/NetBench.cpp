// Network-side benchmarks: parsing and ordering a large cross-promotion catalogue, what requests in
// flight cost a frame (the client's poll with twenty requests that get no answer), and one request's way
// through the download helper and back.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/time/Time.h"
#include "promo/InterpolateNewMgr.h"

namespace {

std::string Catalogue(int apps) {
    std::string text = "{\"list\":[";
    for (int i = 0; i < apps; ++i) {
        if (i) text += ',';
        text += "{\"id\":" + std::to_string(i) + ",\"web\":\"https://tinsu.example/apps/" +
                std::to_string(i) +
                "\",\"cn\":\"拼图动物园\",\"web_and\":\"https://play.google.com/store/apps/"
                "details?id=com.tinsu.a" +
                std::to_string(i) + "\",\"en\":\"Puzzle Zoo " + std::to_string(i) +
                "\",\"hant\":\"拼圖動物園\",\"weight\":" + std::to_string((i * 7919) % 1000) +
                ",\"filterApp\":\"{\\\"listInt\\\":[" + std::to_string(i % 50) +
                "]}\",\"state\":" + std::to_string(i % 3) + ",\"andID\":\"com.tinsu.a" + std::to_string(i) +
                "\",\"adIcon\":0,\"pos\":\"{\\\"listInt\\\":[1,2]}\",\"tapId\":\"" +
                std::to_string(200000 + i) + "\",\"group\":" + std::to_string(i % 5) + "}";
    }
    return text + "]}";
}

void BM_ParseAndOrderCatalogue1000_goal5ms(benchmark::State& state) {
    const std::string text = Catalogue(1000);
    for (auto _ : state) {
        auto rows = InterpolateNewMgr::ParseCatalogue(text);
        auto list = InterpolateNewMgr::Arrange(std::move(*rows), 7, true);
        benchmark::DoNotOptimize(list.data());
    }
}

// A socket that listens and never accepts: connections complete in the kernel's backlog, requests are
// sent, and no answer ever comes.
int SilentListener(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    ::listen(fd, 64);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

void BM_FramePollWith20RequestsInFlight_goal50us(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Time::Reset(true);
    int port = 0;
    int fd = SilentListener(port);
    engine::HttpClient& http = engine::HttpClient::Get();
    http.timeoutSeconds = 1e6;
    std::vector<engine::HttpRequestPtr> reqs;
    for (int i = 0; i < 20; ++i) {
        reqs.push_back(
            engine::HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x" + std::to_string(i)));
        http.Send(reqs.back());
    }
    for (int i = 0; i < 50; ++i) {  // handed over (a frame after they were sent), connected, sent
        engine::Time::BeginFrame();
        http.Poll();
        http.WaitForActivity(2);
    }
    for (auto _ : state) http.Poll();
    state.counters["in_flight"] = double(http.InFlight());
    http.CancelAll();
    ::close(fd);
}

// One request from the frame it is handed over in to the frame its answer is seen in: through the download
// helper (already running) and back, against a port where nothing listens (the connection is refused at
// once, so this is the cost of the way there and back, not of a server).
void BM_RequestRoundTripThroughHelper(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Time::Reset(true);
    int port = 0;
    ::close(SilentListener(port));  // a free port, closed again
    engine::HttpClient& http = engine::HttpClient::Get();
    http.timeoutSeconds = 1e6;
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/x";
    int64_t failed = 0;
    for (auto _ : state) {
        auto req = engine::HttpRequest::Get(url);
        http.Send(req);
        while (!req->isDone) {
            engine::Time::BeginFrame();
            http.Poll();
            http.WaitForActivity(5);
        }
        failed += !req->error.empty();
    }
    state.counters["refused"] = double(failed) / double(state.iterations());
    http.CancelAll();
}

}  // namespace

BENCHMARK(BM_ParseAndOrderCatalogue1000_goal5ms)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramePollWith20RequestsInFlight_goal50us)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequestRoundTripThroughHelper)->Unit(benchmark::kMicrosecond);
