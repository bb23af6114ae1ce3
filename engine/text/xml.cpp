/*
 * Loads XML text into a pugixml document and copies its elements and attributes into typed fields.
 * ParseXml refuses input by size, syntax, document type and missing root, in that order, and
 * reports through an optional error string. XmlRecord then reads fields one at a time, and its
 * error string, which must not be null, doubles as the success flag: empty means no failure so
 * far.
 */
#include "engine/text/xml.h"

#include "engine/text/number_parse.h"

namespace engine {

std::unique_ptr<pugi::xml_document> ParseXml(std::string_view text, std::string* error, size_t maxBytes) {
    auto fail = [&](std::string message) -> std::unique_ptr<pugi::xml_document> {
        if (error) *error = std::move(message);
        return nullptr;
    };
    // Checked before parsing, so an oversized text costs no document memory.
    if (text.size() > maxBytes)
        return fail("XML document of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                    std::to_string(maxBytes));
    auto doc = std::make_unique<pugi::xml_document>();
    // parse_doctype keeps a DTD as a node so it can be refused; pugixml never expands entities it declares.
    const unsigned options = pugi::parse_default | pugi::parse_doctype;
    const pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result)
        return fail(std::string("XML error at offset ") + std::to_string(result.offset) + ": " + result.description());
    for (pugi::xml_node n = doc->first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_doctype) return fail("XML document type declarations are not accepted");
    }
    if (!doc->document_element()) return fail("XML document has no root element");
    // Clearing a leftover message lets the same string be handed to XmlRecord, which takes any
    // text in it as a failure.
    if (error) error->clear();
    return doc;
}

// The first message is kept. Records made by List share the string, so a failure in a nested item
// also shows in the parent's ok().
void XmlRecord::Fail(const std::string& message) {
    if (error_->empty()) *error_ = message;
}

void XmlRecord::Field(const char* name, std::optional<std::string>& out) {
    pugi::xml_node child = node_.child(name);
    if (child) out = child.text().get();
}

void XmlRecord::Field(const char* name, std::string& out) {
    pugi::xml_node child = node_.child(name);
    if (child) out = child.text().get();
}

// A present but empty element is a failure, since ParseInt32 finds no digits; an absent one is
// not. On failure out keeps its value, and later fields can still be read.
void XmlRecord::Field(const char* name, int32_t& out) {
    pugi::xml_node child = node_.child(name);
    if (!child) return;
    const auto value = ParseInt32(child.text().get());
    if (!value) return Fail(std::string("Element ") + name + " holds \"" + child.text().get() + "\", not an integer");
    out = *value;
}

// Unlike ParseBool, this is case-sensitive and takes digits: " 1 " gives true, "True" fails.
void XmlRecord::Field(const char* name, bool& out) {
    pugi::xml_node child = node_.child(name);
    if (!child) return;
    std::string_view t = child.text().get();
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\n' || t.front() == '\r'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\n' || t.back() == '\r'))
        t.remove_suffix(1);
    if (t == "true" || t == "1")
        out = true;
    else if (t == "false" || t == "0")
        out = false;
    else
        Fail(std::string("Element ") + name + " holds \"" + std::string(t) + "\", not a boolean");
}

void XmlRecord::Attribute(const char* name, std::optional<std::string>& out) {
    pugi::xml_attribute attr = node_.attribute(name);
    if (attr) out = attr.value();
}

}  // namespace engine
