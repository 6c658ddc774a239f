// The persistent key-value store: bool, int, float and string values by key,
// in one file in the data folder (by default "store.json", see
// store_format.h for its form).
//
// Setting a value changes memory only; flush() writes the file atomically
// (temp file, flush, rename), and the program flushes on a clean exit.
// A missing file is an empty store. A file that is not ours (not JSON,
// truncated, wrong value types) is logged, moved aside to "<name>.corrupt"
// and the store starts empty; if it cannot be moved aside, or cannot be
// read at all, the store never writes over it and keeps values in memory.
// A failed write is logged once (by Files::writeAtomic, with its reason);
// the store then stops writing for the session and keeps values in memory.
//
// The program owns the store; creating one makes it current, so the game
// finds it with KeyValueStore::current() (destroying it restores the one
// before).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace pc {

class KeyValueStore {
public:
    static constexpr const char* kDefaultFile = "store.json";

    // The default file in Files::dataDir().
    KeyValueStore();
    explicit KeyValueStore(std::string path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    static KeyValueStore* current();

    // A key of another type reads as the default, except that integers and
    // floats read as each other.
    bool getBoolForKey(const std::string& key, bool def = false) const;
    int getIntegerForKey(const std::string& key, int def = 0) const;
    float getFloatForKey(const std::string& key, float def = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& def = {}) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    void removeKey(const std::string& key);

    // Writes the values if they changed since the last write; false when the
    // file could not be written (the old file is left as it was) or a write
    // has failed before.
    bool flush();

    // Every key and value, as a JSON object (for the state dump).
    const nlohmann::json& contents() const { return values_; }
    const std::string& path() const { return path_; }

private:
    void load();
    void setAside(const std::string& why);
    const nlohmann::json* find(const std::string& key) const;
    void set(const std::string& key, nlohmann::json value);

    std::string path_;
    nlohmann::json values_ = nlohmann::json::object();
    KeyValueStore* previous_ = nullptr;
    bool dirty_ = false;
    bool keepOff_ = false;  // no more writes: the file must not be replaced, or cannot be
};

}  // namespace pc
