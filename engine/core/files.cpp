/*
 * Turns asset and data names into paths, reads whole files, and replaces files by way of a
 * temporary one. The asset roots and the data folder are process-wide settings, both the working
 * directory until set. The two writers share the same steps: write a sibling file, flush it to
 * disk, then rename it over the target. One logs its failure, while the other hands back a reason
 * and also flushes the folder.
 */
#include "engine/core/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace pc {
namespace {
std::vector<std::string>& roots() {
    static std::vector<std::string> r{"."};
    return r;
}
std::string& data() {
    static std::string d = ".";
    return d;
}
}  // namespace

void Files::setAssetRoots(std::vector<std::string> r) { roots() = std::move(r); }
const std::vector<std::string>& Files::assetRoots() { return roots(); }
void Files::setDataDir(const std::string& dir) { data() = dir; }
const std::string& Files::dataDir() { return data(); }

// Roots are tried in order and the first hit wins: with roots a and b both holding x.png, the
// result is a/x.png. An absolute name skips the roots. No match gives an empty string, and the
// error code keeps a failed lookup from throwing.
std::string Files::fullPath(const std::string& name) {
    namespace fs = std::filesystem;
    if (name.empty()) return {};
    std::error_code ec;
    if (name[0] == '/') return fs::is_regular_file(name, ec) ? name : std::string();
    for (const auto& r : roots()) {
        fs::path p = fs::path(r) / name;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::string Files::dataPath(const std::string& name) {
    // Joining with an absolute name yields that name alone, without the data folder.
    return (std::filesystem::path(data()) / name).string();
}

bool Files::readAll(const std::string& path, std::string& out) {
    // A folder opens as a stream on Linux and reads as empty: not a file.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets the fail bit on ss, not on in, so it still succeeds with empty contents.
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

bool Files::writeAtomic(const std::string& path, const std::string& bytes) {
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        PC_LOGW("cannot write %s: temp file %s: %s", path.c_str(), tmp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The call stands before "&& ok" so that it runs even after a failure; otherwise a short write
    // would leave the file open.
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        PC_LOGW("cannot write %s: %s (nothing replaced)", path.c_str(), std::strerror(errno));
        std::remove(tmp.c_str());
    }
    return ok;
}

namespace {
// The folder holding `path`, flushed so that a rename in it is kept.
bool syncFolder(const std::string& path, std::string& reason) {
#if defined(__EMSCRIPTEN__)
    (void)path;
    (void)reason;
    return true;
#else
    std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare name such as "save.json" has an empty parent, meaning the working directory.
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        reason = "cannot open the folder " + dir + ": " + std::strerror(errno);
        return false;
    }
    bool ok = fsync(fd) == 0;
    if (!ok) reason = "cannot flush the folder " + dir + ": " + std::strerror(errno);
    ::close(fd);
    return ok;
#endif
}
}  // namespace

bool Files::writeDurable(const std::string& path, const std::string& bytes, std::string& reason) {
    const std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        reason = "cannot write " + tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        reason = "cannot write " + tmp + ": " + std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        reason = "cannot rename " + tmp + ": " + std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    }
    // A failure here comes after the rename, so false can be returned with the new contents
    // already in place.
    return syncFolder(path, reason);
}

}  // namespace pc
