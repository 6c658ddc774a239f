# Debian packages the project needs, and a function that installs the missing
# ones. Sourced by ./play and ./test.

PUPPY_BUILD_PACKAGES="g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libgles-dev libegl-dev libgl1-mesa-dri
  libstb-dev nlohmann-json3-dev zlib1g-dev
  libcairo2-dev librsvg2-dev libfontconfig-dev libpng-dev libimagequant-dev libmp3lame-dev espeak-ng-data libespeak-ng-dev fonts-liberation fonts-dejavu-core"
# The content pack's vector art set comes from npm. A machine may already have
# node and npm from another package (one that conflicts with Debian's npm), so
# Debian's are asked for only when npm is not on PATH.
if ! command -v npm >/dev/null 2>&1; then
    PUPPY_BUILD_PACKAGES="$PUPPY_BUILD_PACKAGES nodejs npm"
fi
PUPPY_TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth ccache"
# The browser build (./play --web) and its test: the compiler and the browser
# the test drives (the header-only picture and font readers, libstb-dev, are
# the desktop's too). node and npm come from whichever package the machine has
# (Debian's npm conflicts with nodesource's node); web_tools_check says what is
# missing.
PUPPY_WEB_PACKAGES="emscripten libstb-dev chromium"

# ensure_packages PKG...: installs what is missing (as root), or prints the one
# command to run and returns 1.
ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -q >/dev/null || { echo "apt-get update failed" >&2; return 1; }
        apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null ||
            { echo "apt-get install failed for: ${missing[*]}" >&2; return 1; }
        return 0
    fi
    echo "Missing packages. Run:"
    echo "  sudo apt-get install -y ${missing[*]}"
    return 1
}

# web_tools_check: node and npm on PATH (for the browser test); prints the
# line to run and returns 1 when missing.
web_tools_check() {
    local t
    for t in node npm; do
        if ! command -v "$t" >/dev/null 2>&1; then
            echo "Missing $t. Install Node.js with npm (Debian: sudo apt-get install -y nodejs npm)."
            return 1
        fi
    done
}

# jobs: cores to build with.
puppy_jobs() { nproc 2>/dev/null || echo 2; }
