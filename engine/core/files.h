// Where files are: the read-only asset folders searched by name (pictures,
// sounds, particle files, skeletons, fonts) and the one writable data
// folder (the key-value store, saved pictures). Names that are absolute
// paths are used as they are.
#pragma once

#include <string>
#include <vector>

namespace pc {

class Files {
public:
    // The asset folders, searched in order.
    static void setAssetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& assetRoots();
    static void setDataDir(const std::string& dir);
    static const std::string& dataDir();

    // The full path of an asset name, or "" when no folder has it.
    static std::string fullPath(const std::string& name);
    static bool exists(const std::string& name) { return !fullPath(name).empty(); }
    // A path inside the data folder (no check that it exists).
    static std::string dataPath(const std::string& name);

    // Whole file into memory; false (and out untouched) when unreadable.
    static bool readAll(const std::string& path, std::string& out);
    // Atomic write: a temp file beside `path`, flushed, then renamed over it.
    // False, with the old file untouched, when anything fails.
    static bool writeAtomic(const std::string& path, const std::string& bytes);
    // The same, made to last a power cut: the temp file is `path` + ".part",
    // and after the rename the folder itself is flushed, so the new name is
    // on the disk too. False with the reason (nothing logged), the old file
    // untouched, when anything fails.
    static bool writeDurable(const std::string& path, const std::string& bytes, std::string& reason);
};

}  // namespace pc
