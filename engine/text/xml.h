#pragma once
// XML reading for files from outside (the version file): pugixml with no DTD and no entity expansion
// (a document type declaration is refused outright; only the five predefined entities and character
// references are read), under a size cap. XmlRecord maps elements and attributes onto a record's
// fields the way a standard XML serializer lays records out: one child element per field, a list as a
// wrapper element holding one element per item, unknown elements ignored, a missing element leaving
// the field at its default.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace engine {

inline constexpr size_t kXmlDefaultMaxBytes = 1 << 20;

// The document, or nullptr with `error` set (too large, malformed, or holding a DTD).
std::unique_ptr<pugi::xml_document> ParseXml(std::string_view text, std::string* error,
                                             size_t maxBytes = kXmlDefaultMaxBytes);

class XmlRecord {
public:
    // `error` receives the first mapping failure (a malformed number or boolean); it must outlive this.
    XmlRecord(pugi::xml_node node, std::string* error) : node_(node), error_(error) {}

    bool present() const noexcept { return bool(node_); }
    pugi::xml_node node() const noexcept { return node_; }

    // The first child element `name`: its text (an empty element gives ""), a decimal int32, or an
    // XML Schema boolean ("true", "false", "1", "0"). Absent: `out` is left as it is.
    void Field(const char* name, std::optional<std::string>& out);
    void Field(const char* name, std::string& out);
    void Field(const char* name, int32_t& out);
    void Field(const char* name, bool& out);
    void Attribute(const char* name, std::optional<std::string>& out);

    // The wrapper element `listName` with one `itemName` element per item, each read by
    // `read(XmlRecord&, T&)` into a default T. An absent wrapper leaves `out` absent.
    template <class T, class Read>
    void List(const char* listName, const char* itemName, std::optional<std::vector<T>>& out, Read&& read) {
        pugi::xml_node list = node_.child(listName);
        if (!list) return;
        std::vector<T> items;
        for (pugi::xml_node item : list.children(itemName)) {
            XmlRecord sub(item, error_);
            T value{};
            read(sub, value);
            items.push_back(std::move(value));
        }
        out = std::move(items);
    }

    bool ok() const noexcept { return error_->empty(); }

private:
    void Fail(const std::string& message);
    pugi::xml_node node_;
    std::string* error_;
};

}  // namespace engine
