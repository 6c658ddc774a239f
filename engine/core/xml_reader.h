// A small XML reader for the documents the engine reads (property lists):
// elements, attributes (checked, not kept), character data with the five
// named entities and numeric character references, CDATA sections,
// comments, processing instructions and a DOCTYPE. Line ends are normalised
// to "\n" as XML asks. No namespaces, no external entities, no validation.
//
// The tree is flat (nodes in one vector, children by index), so neither
// building nor freeing it recurses, however deep the input nests. Faults
// carry the byte offset they were found at.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

struct XmlNode {
    enum class Kind { Element, Text };
    Kind kind = Kind::Element;
    std::string name;  // element
    std::string text;  // text: character data, entities resolved
    size_t offset = 0;  // where it starts in the input
    std::vector<size_t> children;  // indices into XmlDocument::nodes
};

struct XmlDocument {
    std::vector<XmlNode> nodes;
    // The document element's index; meaningful when parse() succeeded.
    size_t root = 0;
    const XmlNode& node(size_t i) const { return nodes[i]; }
};

struct XmlError {
    size_t offset = 0;
    std::string reason;
};

// A pure function of the bytes (UTF-8; a leading byte-order mark is
// skipped). False with the fault when the input is not well formed.
bool parseXml(std::string_view bytes, XmlDocument& out, XmlError& error);

}  // namespace pc
