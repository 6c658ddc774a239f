/*
 * Builds, copies, compares and reads the nodes of a property-list tree. The type tag says which
 * field holds the value; a container's map or vector lives on the heap and belongs to that node
 * alone. Readers give the caller's default or an empty view when the type does not fit, and the
 * typed getters look their key up through find first. A null node becomes a container on its first
 * set or push.
 */
#include "engine/core/plist.h"

#include <cmath>

namespace pc {

PlistValue PlistValue::makeDict() {
    PlistValue v;
    v.type_ = Type::Dict;
    v.dict_ = std::make_unique<Dict>();
    return v;
}

PlistValue PlistValue::makeArray() {
    PlistValue v;
    v.type_ = Type::Array;
    v.array_ = std::make_unique<Array>();
    return v;
}

PlistValue PlistValue::makeData(std::string bytes) {
    PlistValue v;
    v.type_ = Type::Data;
    v.text_ = std::move(bytes);
    return v;
}

PlistValue PlistValue::makeDate(std::string text) {
    PlistValue v;
    v.type_ = Type::Date;
    v.text_ = std::move(text);
    return v;
}

// Copies the whole subtree: the map's and vector's own copies call this constructor again for each
// child.
PlistValue::PlistValue(const PlistValue& o)
    : type_(o.type_), text_(o.text_), int_(o.int_), real_(o.real_), bool_(o.bool_) {
    if (o.dict_) dict_ = std::make_unique<Dict>(*o.dict_);
    if (o.array_) array_ = std::make_unique<Array>(*o.array_);
}

// o is already a separate value, so assigning a node from itself or from one of its own children
// works. The old containers are freed with o.
PlistValue& PlistValue::operator=(PlistValue o) noexcept {
    type_ = o.type_;
    text_.swap(o.text_);
    int_ = o.int_;
    real_ = o.real_;
    bool_ = o.bool_;
    dict_.swap(o.dict_);
    array_.swap(o.array_);
    return *this;
}

PlistValue::~PlistValue() = default;

const char* PlistValue::typeName(Type t) {
    switch (t) {
        case Type::Null: return "nothing";
        case Type::Dict: return "dict";
        case Type::Array: return "array";
        case Type::String: return "string";
        case Type::Integer: return "integer";
        case Type::Real: return "real";
        case Type::Bool: return "bool";
        case Type::Data: return "data";
        case Type::Date: return "date";
    }
    return "?";
}

double PlistValue::asDouble(double fallback) const {
    switch (type_) {
        case Type::Integer: return static_cast<double>(int_);
        case Type::Real: return real_;
        case Type::Bool: return bool_ ? 1.0 : 0.0;
        default: return fallback;
    }
}

int64_t PlistValue::asInt(int64_t fallback) const {
    switch (type_) {
        case Type::Integer: return int_;
        case Type::Real:
            // Out-of-range reals would be undefined as a cast.
            if (!(std::fabs(real_) < 9.2e18)) return fallback;
            // The cast drops the fraction, so 2.9 gives 2 and -2.9 gives -2. NaN does not get
            // here: its comparison above is false, so the fallback is returned.
            return static_cast<int64_t>(real_);
        case Type::Bool: return bool_ ? 1 : 0;
        default: return fallback;
    }
}

bool PlistValue::asBool(bool fallback) const {
    switch (type_) {
        case Type::Bool: return bool_;
        case Type::Integer: return int_ != 0;
        case Type::Real: return real_ != 0;
        default: return fallback;
    }
}

// A dict that was moved from keeps its type but has lost its map, so the pointer is tested and not
// the type.
const PlistValue::Dict& PlistValue::dict() const {
    static const Dict empty;
    return dict_ ? *dict_ : empty;
}

const PlistValue::Array& PlistValue::array() const {
    static const Array empty;
    return array_ ? *array_ : empty;
}

size_t PlistValue::size() const {
    if (dict_) return dict_->size();
    if (array_) return array_->size();
    return 0;
}

// The pointer leads into this node's map and must not be used after that key is erased or this
// node is assigned to.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (!dict_) return nullptr;
    auto it = dict_->find(key);
    return it == dict_->end() ? nullptr : &it->second;
}

float PlistValue::getFloat(const std::string& key, float fallback) const {
    return static_cast<float>(getDouble(key, fallback));
}

double PlistValue::getDouble(const std::string& key, double fallback) const {
    const PlistValue* v = find(key);
    return v && v->isNumber() ? v->asDouble() : fallback;
}

int64_t PlistValue::getInt(const std::string& key, int64_t fallback) const {
    const PlistValue* v = find(key);
    return v && v->isNumber() ? v->asInt(fallback) : fallback;
}

bool PlistValue::getBool(const std::string& key, bool fallback) const {
    const PlistValue* v = find(key);
    return v && (v->isBool() || v->isNumber()) ? v->asBool() : fallback;
}

std::string PlistValue::getString(const std::string& key, const std::string& fallback) const {
    const PlistValue* v = find(key);
    // Data and dates also live in text_, but here they give the fallback, unlike in asString().
    return v && v->isString() ? v->text_ : fallback;
}

// v is taken by value, so a node may be stored inside itself: the copy is made before the map
// changes. An existing key gets the new value.
PlistValue& PlistValue::set(const std::string& key, PlistValue v) {
    if (isNull()) *this = makeDict();
    if (dict_) (*dict_)[key] = std::move(v);
    return *this;
}

PlistValue& PlistValue::push(PlistValue v) {
    if (isNull()) *this = makeArray();
    if (array_) array_->push_back(std::move(v));
    return *this;
}

bool PlistValue::erase(const std::string& key) {
    return dict_ && dict_->erase(key) > 0;
}

bool PlistValue::operator==(const PlistValue& o) const {
    // Types must match first, so integer 1 and real 1.0 differ.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::Dict: return dict() == o.dict();
        case Type::Array: return array() == o.array();
        case Type::Integer: return int_ == o.int_;
        case Type::Real: return real_ == o.real_;
        case Type::Bool: return bool_ == o.bool_;
        default: return text_ == o.text_;
    }
}

}  // namespace pc
