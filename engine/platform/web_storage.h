// The key-value store's file mirrored in the page's local storage, as one
// value holding the same JSON. Before the store is made, restore() writes the
// saved value into the store's file (in the browser's in-memory file system);
// after the store flushes, save() copies the file back when it changed.
//
// Local storage that is blocked (private windows, disabled cookies) or full
// is not fatal: one console warning, and the game plays on with the store in
// memory.
#pragma once

#include <string>

namespace pc {

class WebStoreMirror {
public:
    // `key`: the local-storage key; `path`: the store's file.
    WebStoreMirror(std::string key, std::string path);

    // Local storage's value into the file (nothing when there is none);
    // false when local storage cannot be read.
    bool restore();
    // The file into local storage if it changed since the last call; false
    // when local storage refused it (warned once).
    bool save();
    bool available() const { return available_; }

private:
    std::string key_, path_;
    std::string saved_;
    bool available_ = true;
    bool warned_ = false;
};

}  // namespace pc
