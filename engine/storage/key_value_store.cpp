/*
 * Holds the values as one JSON object in memory, filled once by the constructor and written out by
 * flush(). dirty_ records that something changed since the last successful write. keepOff_ is set
 * when loading or writing fails and is not cleared again, so from then on the object works in
 * memory only. The getters look values up through find(), and the setters store them through
 * set(), which marks the change.
 */
#include "engine/storage/key_value_store.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/storage/store_format.h"

namespace pc {
namespace {

// The head of a chain: each store remembers in previous_ the one that was current when it was
// created.
KeyValueStore* g_current = nullptr;

// The double with the float's shortest decimal form, so 0.3f is written as
// 0.3 and reads back as the same float.
double shortest(float v) {
    // Widening 0.3f directly would give 0.30000001192..., and that is what would be written.
    // to_chars adds no terminator, so one byte is held back for the one strtod needs.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf - 1, v);
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

}  // namespace

KeyValueStore::KeyValueStore() : KeyValueStore(Files::dataPath(kDefaultFile)) {}

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)), previous_(g_current) {
    load();
    g_current = this;
}

// Writes nothing, so changes not flushed before are lost. Nested stores must go innermost first:
// with A created before B, destroying B makes A current again.
KeyValueStore::~KeyValueStore() {
    if (g_current == this) g_current = previous_;
}

KeyValueStore* KeyValueStore::current() { return g_current; }

// Leaves dirty_ false on each path, so a store that is only read never causes a write.
void KeyValueStore::load() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    std::string text;
    // Here the file exists but its content is unknown, so writing is switched off rather than
    // replacing it.
    if (fs::is_directory(path_, ec) || !Files::readAll(path_, text)) {
        PC_LOGW("store: cannot read %s; values are kept in memory only", path_.c_str());
        keepOff_ = true;
        return;
    }
    std::string why;
    if (auto values = parseStore(text, why))
        values_ = std::move(*values);
    else
        setAside(why);
}

// After a successful move the path is free and writing stays on, so the next change and flush
// create a new file.
void KeyValueStore::setAside(const std::string& why) {
    namespace fs = std::filesystem;
    std::string aside = path_ + ".corrupt";
    std::error_code ec;
    // An earlier ".corrupt" file is replaced, so just the latest one is kept.
    fs::rename(path_, aside, ec);
    if (ec) {
        PC_LOGW("store: %s is corrupt (%s) and cannot be moved aside (%s); starting empty, kept in memory only",
                path_.c_str(), why.c_str(), ec.message().c_str());
        keepOff_ = true;
        return;
    }
    PC_LOGW("store: %s is corrupt (%s); moved aside to %s, starting empty", path_.c_str(), why.c_str(),
            aside.c_str());
}

// --- values --------------------------------------------------------------------

const nlohmann::json* KeyValueStore::find(const std::string& key) const {
    // The result points into values_; do not hold it past a change to that key.
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

// Marks the store dirty even when the new value equals the old one.
void KeyValueStore::set(const std::string& key, nlohmann::json value) {
    values_[key] = std::move(value);
    dirty_ = true;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool def) const {
    auto v = find(key);
    return v && v->is_boolean() ? v->get<bool>() : def;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int def) const {
    auto v = find(key);
    // Fits an int because parseStore refuses larger integers and setIntegerForKey takes an int.
    if (v && v->is_number_integer()) return v->get<int>();
    if (v && v->is_number_float()) {
        // Cuts towards zero before the range check: 2.9 reads as 2, -2.9 as -2, and 2147483647.5
        // still fits, while 3e9 gives the default.
        double d = std::trunc(v->get<double>());
        if (d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) return static_cast<int>(d);
    }
    return def;
}

float KeyValueStore::getFloatForKey(const std::string& key, float def) const {
    auto v = find(key);
    if (!v || !v->is_number()) return def;
    double d = v->get<double>();
    // A double beyond float range, such as 1e300, gives the default. Large integers are rounded:
    // 16777217 reads as 16777216.
    return std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : def;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& def) const {
    auto v = find(key);
    return v && v->is_string() ? v->get<std::string>() : def;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) { set(key, value); }
void KeyValueStore::setIntegerForKey(const std::string& key, int value) { set(key, value); }
// JSON has no infinity or NaN; storing one would make the file unreadable.
void KeyValueStore::setFloatForKey(const std::string& key, float value) {
    // A refused value leaves the key's old value in place.
    if (!std::isfinite(value)) {
        PC_LOGW("store: '%s' not set: %f is not a finite number", key.c_str(), static_cast<double>(value));
        return;
    }
    set(key, shortest(value));
}
void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

bool KeyValueStore::hasKey(const std::string& key) const { return find(key) != nullptr; }

void KeyValueStore::removeKey(const std::string& key) {
    // Removing an absent key changes nothing and so causes no write.
    if (values_.erase(key)) dirty_ = true;
}

// --- file ------------------------------------------------------------------------

bool KeyValueStore::flush() {
    // Tested before keepOff_, so an unchanged store reports success even when writing is off.
    if (!dirty_) return true;
    if (keepOff_) return false;
    if (Files::writeAtomic(path_, formatStore(values_))) {
        dirty_ = false;
        return true;
    }
    // The failure has been logged, with its reason, by the write itself;
    // trying again on every flush would only repeat that line.
    keepOff_ = true;
    // dirty_ stays set, so later flushes return false for the unsaved values.
    PC_LOGD("store: %s not written; values are kept in memory from now on", path_.c_str());
    return false;
}

}  // namespace pc
