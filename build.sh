#!/usr/bin/env bash
# Tinsu's one entry point: installs what is missing, configures, builds, then runs what was asked.
#   ./build.sh run [-- game options]   build and start the game
#   ./build.sh test                    build and run the whole test suite (CTest), then the sanitizer
#                                      suite (below; SANITIZE=0 skips it)
#   ./build.sh bench                   build and run the benchmarks, one table of figures
#   ./build.sh sanitize                only the sanitizer suite: unit tests under ASan+UBSan and TSan (clang),
#                                      each fuzz target for a few seconds, a short soak, the kill test
#   ./build.sh fuzz [seconds]          build and run the fuzz targets (clang, libFuzzer; FUZZ_SECONDS, 60)
#   ./build.sh soak [frames]           a million frames of the bot and random input, checked every frame
#   ./build.sh kill [kills]            the crash-safe save test with 200 SIGKILLs
#   ./build.sh e2e                     build and run the end-to-end test in Xvfb
#   ./build.sh package                 build the Debian package (build-package/tinsu_*.deb) and check it
#   ./build.sh serve-content [PORT]    serve the sample content server (content/) on 127.0.0.1:PORT (8080)
#                                      with nginx, in the foreground until Ctrl+C
#   ./build.sh deps                    only install the Debian packages the project needs
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

# What building and running need; the test tools come only with the commands that use them.
packages=(cmake ninja-build g++ pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libvorbis-dev
          nlohmann-json3-dev libcurl4-openssl-dev libx11-dev)
test_packages=(libcpp-httplib-dev libssl-dev openssl libgtest-dev libgmock-dev libbenchmark-dev
               xvfb xdotool imagemagick desktop-file-utils appstream nginx)
package_packages=(dpkg-dev)  # dpkg-shlibdeps: the package's run-time dependencies
bench_packages=(valgrind lmemory libx11-dev x11-utils)  # the side-by-side with lmemory polls X11 pixels
sanitizer_packages=(clang libclang-rt-14-dev)  # the sanitizer suite and the fuzz targets (ASan, libFuzzer)
packages+=(fonts-noto-core fonts-wqy-microhei)  # the game's fonts, found where these install them (FontSet)

install_missing() {  # install_missing [more packages...]
    local missing=()
    for p in "${packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "build.sh: installing ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

build() {  # build <dir> [cmake options...]
    local dir=$1; shift
    cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

# The sample content server: nginx with a config of its own in the build folder, logs to the terminal.
serve_content() {
    local port=$1 dir="$root/build/content-server"
    case "$port" in ''|*[!0-9]*) echo "build.sh: PORT must be a number" >&2; exit 2 ;; esac
    mkdir -p "$dir/tmp"
    cat > "$dir/nginx.conf" <<CONF
daemon off;
worker_processes 1;
pid $dir/nginx.pid;
error_log stderr warn;
events { worker_connections 256; }
http {
    access_log /dev/stdout;
    types { text/plain txt; image/jpeg jpg; }
    default_type application/octet-stream;
    client_body_temp_path $dir/tmp/body;
    proxy_temp_path $dir/tmp/proxy;
    fastcgi_temp_path $dir/tmp/fastcgi;
    uwsgi_temp_path $dir/tmp/uwsgi;
    scgi_temp_path $dir/tmp/scgi;
    server {
        listen 127.0.0.1:$port;
        root $root/content;
        location / { try_files \$uri =404; }
    }
}
CONF
    echo "build.sh: content server on http://127.0.0.1:$port/ (Ctrl+C stops it)"
    echo "build.sh: ./build.sh run -- --server-url http://127.0.0.1:$port/"
    exec nginx -p "$dir" -e stderr -c "$dir/nginx.conf"
}

# The sanitizer suite (CI runs it through `./build.sh test`). clang, since GCC 12's vptr check misreads a
# member-pointer call. One ASan+UBSan tree holds the unit tests, the game and the fuzz targets (no
# benchmarks, no e2e); the soak and kill tests in it run short. TSan builds only the test binaries and runs
# the tests whose code crosses threads.
tsan_tests='ThreadsTest|EventBus|SingletonTest|SvgRaster|RasterAhead|FirstScreenAhead|ValueAhead|FontSet|SdlAudioDevice|AudioDeviceDefault|AudioSource|AudioMixer|Prefs|HttpClient|Https|AdsSdk|AdmobAds|ErrorCatch'
sanitizer_suite() {
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1:detect_odr_violation=0
    export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
    CC=clang CXX=clang++ build build-asan -DTINSU_SANITIZE=address -DTINSU_FUZZ=ON -DTINSU_E2E=OFF \
        -DTINSU_SOAK_FRAMES=100000 -DTINSU_KILLS=20
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
    fuzz/run_all.sh build-asan "${FUZZ_SMOKE_SECONDS:-5}"
    CC=clang CXX=clang++ cmake -S "$root" -B build-tsan -G Ninja -DTINSU_SANITIZE=thread -DTINSU_E2E=OFF >/dev/null
    cmake --build build-tsan -j "$jobs" --target engine_tests game_tests
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
        ctest --test-dir build-tsan --output-on-failure -j "$jobs" -R "$tsan_tests" -E "soak|kill|machine"
}

cmd=${1:-run}
[ $# -gt 0 ] && shift
case "$cmd" in
    deps)
        install_missing "${test_packages[@]}" "${sanitizer_packages[@]}" ;;
    run)
        install_missing
        # Only the game: the test suite is configured only where its tools are (./build.sh test).
        tests=ON
        dpkg-query -W -f='${Status}' libgtest-dev 2>/dev/null | grep -q "install ok installed" || tests=OFF
        cmake -S "$root" -B build -G Ninja -DTINSU_TESTS=$tests >/dev/null
        cmake --build build -j "$jobs" --target tinsu tinsu_resources tinsu_icons
        [ "${1:-}" = "--" ] && shift
        exec ./build/tinsu "$@" ;;
    test)
        install_missing "${test_packages[@]}" "${sanitizer_packages[@]}"
        build build -DTINSU_TESTS=ON
        ctest --test-dir build --output-on-failure -j "$jobs"
        [ "${SANITIZE:-1}" = 0 ] || sanitizer_suite ;;
    sanitize)
        install_missing "${test_packages[@]}" "${sanitizer_packages[@]}"
        sanitizer_suite ;;
    soak)
        install_missing "${test_packages[@]}"
        build build -DTINSU_TESTS=ON
        exec tests/app/soak.sh build/tinsu "${1:-1000000}" "${2:-7}" ;;
    kill)
        install_missing "${test_packages[@]}"
        build build -DTINSU_TESTS=ON
        exec tests/app/kill_saves.py build/tinsu "${1:-200}" ;;
    bench)
        install_missing "${test_packages[@]}" "${bench_packages[@]}"
        build build-bench -DCMAKE_BUILD_TYPE=Release -DTINSU_BENCH=ON -DTINSU_TESTS=OFF
        exec bench/run_all.sh "$root/build-bench" ;;
    e2e)
        install_missing "${test_packages[@]}"
        build build -DTINSU_TESTS=ON
        exec tests/e2e/run.sh "$root/build" ;;
    package)
        install_missing "${package_packages[@]}"
        build build-package -DCMAKE_BUILD_TYPE=Release -DTINSU_TESTS=OFF
        (cd build-package && cpack -G DEB >/dev/null)
        deb=$(ls -t build-package/tinsu_*.deb | head -n 1)
        if command -v desktop-file-validate >/dev/null; then tests/packaging/install_test.sh --deb "$deb"; fi
        echo "build.sh: $deb (install with: sudo apt-get install ./$deb)" ;;
    fuzz)
        install_missing "${test_packages[@]}" "${sanitizer_packages[@]}"
        CXX=clang++ CC=clang cmake -S "$root" -B build-fuzz -G Ninja -DTINSU_FUZZ=ON -DTINSU_TESTS=OFF >/dev/null
        cmake --build build-fuzz -j "$jobs" --target fuzz_all  # only the fuzz targets
        exec fuzz/run_all.sh "$root/build-fuzz" "${1:-${FUZZ_SECONDS:-60}}" ;;
    serve-content)
        install_missing nginx
        serve_content "${1:-8080}" ;;
    *)
        echo "usage: ./build.sh run|test|sanitize|bench|fuzz|soak|kill|e2e|package|serve-content|deps" >&2; exit 2 ;;
esac
