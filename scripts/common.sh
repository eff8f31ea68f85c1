# Shared by scripts/run and scripts/test: bring in what a fresh Debian 12
# machine lacks, then configure and build. Sourced, not run.

set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TAVREL_BUILD_DIR:-$ROOT/build}"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the named Debian packages that are not installed yet.
ensure_packages() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

BUILD_PACKAGES=(g++ make cmake libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev nlohmann-json3-dev
                qt6-translations-l10n
                fonts-dejavu-core)

configure_and_build() {
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$BUILD" -j"$(nproc)"
}

# The web page: emscripten for the WebAssembly build, Node and npm for its
# tests, Chromium to run them in, Python's static server to serve it.
WEB_PACKAGES=(emscripten nodejs chromium python3)
WEB_BUILD="${TAVREL_WEB_BUILD_DIR:-$ROOT/build-web}"

ensure_web_packages() {
    ensure_packages "${WEB_PACKAGES[@]}"
    # Debian's Node leaves npm to a package of its own; other builds of Node carry it.
    command -v npm >/dev/null || ensure_packages npm
}

# Builds the page into $WEB_BUILD/site with the "web" preset.
build_web() {
    # Debian's emscripten finds its Node modules only through NODE_PATH.
    export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
    (cd "$ROOT" && emcmake cmake --preset web -B "$WEB_BUILD" "$@")
    cmake --build "$WEB_BUILD" -j"$(nproc)" --target tavrel_site
}
