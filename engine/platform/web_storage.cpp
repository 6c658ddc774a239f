/*
 * Keeps one file and one local-storage value in step through two JavaScript helpers that report
 * failure by return value instead of throwing. saved_ holds the text last known to be in local
 * storage, so save() can skip an unchanged file; restore() fills it first. Once restore() finds
 * storage unreadable, available_ stays false and save() does nothing more.
 */
#include "engine/platform/web_storage.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace pc {
namespace {

// A malloc'd copy of the value, "" for none; null when local storage throws.
EM_JS(char*, pc_local_get, (const char* key), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null) v = "";
        // One extra byte for the terminating zero, which stringToUTF8 counts in n.
        var n = lengthBytesUTF8(v) + 1;
        var p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        console.warn("puppycare: local storage cannot be read (" + e.name + "); the store is kept in memory");
        return 0;
    }
});

// 1 when stored, 0 when refused (full, blocked).
EM_JS(int, pc_local_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

WebStoreMirror::WebStoreMirror(std::string key, std::string path) : key_(std::move(key)), path_(std::move(path)) {}

bool WebStoreMirror::restore() {
    char* v = pc_local_get(key_.c_str());
    if (!v) {
        available_ = false;
        warned_ = true;
        return false;
    }
    std::string text(v);
    std::free(v);
    if (text.empty()) return true;
    saved_ = text;
    if (!Files::writeAtomic(path_, text)) PC_LOGW("store: cannot put the saved values in %s", path_.c_str());
    return true;
}

bool WebStoreMirror::save() {
    if (!available_) return false;
    std::string text;
    // A file that cannot be read counts as nothing to save, not as a failure.
    if (!Files::readAll(path_, text) || text == saved_) return true;
    if (!pc_local_set(key_.c_str(), text.c_str())) {
        if (!warned_) PC_LOGW("store: local storage refused the values; they are kept in memory only");
        warned_ = true;
        return false;
    }
    // Updated only after a successful write, so a refused text is tried again on the next call.
    saved_ = std::move(text);
    return true;
}

}  // namespace pc
