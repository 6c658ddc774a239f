// XML property lists: a small value tree, a reader and a writer.
//
// Provides PlistValue (null, dict, array, string, integer, real, bool, data,
// date), parse() from a byte buffer, load() of an asset by name, and toXml().
// Dates are kept as their text; data is kept as the decoded bytes. Dict keys
// are kept sorted, so the writer's output does not depend on insertion order.
// The reader never throws: malformed input gives a null value and a reason
// of the form "line N: ...". Reads through xml_reader.h, so it needs no
// library and builds for the browser too.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

class PlistValue {
public:
    enum class Type { Null, Dict, Array, String, Integer, Real, Bool, Data, Date };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    PlistValue(const char* s) : PlistValue(std::string(s)) {}
    PlistValue(std::string s) : type_(Type::String), text_(std::move(s)) {}
    PlistValue(int v) : PlistValue(static_cast<int64_t>(v)) {}
    PlistValue(int64_t v) : type_(Type::Integer), int_(v) {}
    PlistValue(double v) : type_(Type::Real), real_(v) {}
    PlistValue(float v) : PlistValue(static_cast<double>(v)) {}
    PlistValue(bool v) : type_(Type::Bool), bool_(v) {}
    static PlistValue makeDict();
    static PlistValue makeArray();
    static PlistValue makeData(std::string bytes);
    static PlistValue makeDate(std::string text);

    PlistValue(const PlistValue& o);
    PlistValue(PlistValue&& o) noexcept = default;
    PlistValue& operator=(PlistValue o) noexcept;
    ~PlistValue();

    // --- reading and writing ------------------------------------------------
    // A pure function of the bytes: null plus *error on malformed input.
    static PlistValue parse(std::string_view bytes, std::string* error = nullptr);
    // An asset by name (see Files); the error names the reason, not the file.
    static PlistValue load(const std::string& name, std::string* error = nullptr);
    // A complete document. Null entries inside containers are left out, and
    // so are control characters (other than tab, LF, CR) XML cannot hold.
    std::string toXml() const;

    // --- inspection ---------------------------------------------------------
    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isData() const { return type_ == Type::Data; }
    bool isDate() const { return type_ == Type::Date; }
    explicit operator bool() const { return !isNull(); }
    static const char* typeName(Type t);

    // Scalars. Numbers convert between integer and real; a bool reads as 0/1.
    // A string, data or date gives its text or bytes from asString().
    double asDouble(double fallback = 0) const;
    float asFloat(float fallback = 0) const { return static_cast<float>(asDouble(fallback)); }
    int64_t asInt(int64_t fallback = 0) const;
    bool asBool(bool fallback = false) const;
    const std::string& asString() const { return text_; }

    // --- containers ---------------------------------------------------------
    // Empty views for values of other types.
    const Dict& dict() const;
    const Array& array() const;
    size_t size() const;

    const PlistValue* find(const std::string& key) const;
    bool has(const std::string& key) const { return find(key) != nullptr; }
    // Typed getters: the fallback when the key is missing or of another type.
    // Numbers accept integer and real; bools accept true/false and numbers.
    float getFloat(const std::string& key, float fallback) const;
    double getDouble(const std::string& key, double fallback) const;
    int64_t getInt(const std::string& key, int64_t fallback) const;
    bool getBool(const std::string& key, bool fallback) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;

    // Building. set() turns a null value into a dict, push() into an array;
    // on a value of another type they do nothing.
    PlistValue& set(const std::string& key, PlistValue v);
    PlistValue& push(PlistValue v);
    bool erase(const std::string& key);

    bool operator==(const PlistValue& o) const;

private:
    Type type_ = Type::Null;
    std::string text_;  // string, date text or data bytes
    int64_t int_ = 0;
    double real_ = 0;
    bool bool_ = false;
    std::unique_ptr<Dict> dict_;
    std::unique_ptr<Array> array_;
};

// Standard base64 (with padding) for the data type and embedded pictures.
std::string base64Encode(std::string_view bytes);
// Whitespace is skipped; false on any other stray character or bad padding.
bool base64Decode(std::string_view text, std::string& out);

}  // namespace pc
