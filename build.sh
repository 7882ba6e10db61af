#!/usr/bin/env bash
# Tinsu's one entry point: installs what is missing, configures, builds, then runs what was asked.
#   ./build.sh run [-- game options]   build and start the game
#   ./build.sh test                    build and run the whole test suite (CTest)
#   ./build.sh bench                   build and run the benchmarks, one table of figures
#   ./build.sh fuzz [seconds]          build and run the fuzz targets (clang, libFuzzer)
#   ./build.sh e2e                     build and run the end-to-end test in Xvfb
#   ./build.sh deps                    only install the Debian packages the project needs
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

packages=(cmake ninja-build g++ pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
          nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev openssl nginx
          libgtest-dev libgmock-dev libbenchmark-dev
          xvfb xdotool imagemagick)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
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

cmd=${1:-run}
[ $# -gt 0 ] && shift
case "$cmd" in
    deps)
        install_missing ;;
    run)
        install_missing
        build build
        [ "${1:-}" = "--" ] && shift
        exec ./build/tinsu "$@" ;;
    test)
        install_missing
        build build
        ctest --test-dir build --output-on-failure -j "$jobs" ;;
    bench)
        install_missing
        build build-bench -DCMAKE_BUILD_TYPE=Release -DTINSU_BENCH=ON -DTINSU_TESTS=OFF
        exec bench/run_all.sh "$root/build-bench" ;;
    e2e)
        install_missing
        build build
        exec tests/e2e/run.sh "$root/build" ;;
    fuzz)
        install_missing
        CXX=clang++ CC=clang build build-fuzz -DTINSU_FUZZ=ON -DTINSU_TESTS=OFF
        exec fuzz/run_all.sh "$root/build-fuzz" "${1:-30}" ;;
    *)
        echo "usage: ./build.sh run|test|bench|fuzz|e2e|deps" >&2; exit 2 ;;
esac
