#include "support/json_shape.h"

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {
namespace {

using engine::Json;
namespace json = engine::json;

bool KindMatches(const Json& v, const std::string& kind) {
    if (kind == "any") return true;
    if (kind == "string") return v.is_string();
    if (kind == "int") return json::GetInt(v).has_value();
    if (kind == "long") return json::GetLong(v).has_value();
    if (kind == "number") return v.is_number();
    if (kind == "bool") return v.is_boolean();
    if (kind == "null") return v.is_null();
    if (kind == "object") return v.is_object();
    if (kind == "array") return v.is_array();
    ADD_FAILURE() << "unknown kind " << kind;
    return false;
}

}  // namespace

void ExpectShape(const Json& value, const Json& shape, const std::string& where) {
    if (shape.is_string()) {
        EXPECT_TRUE(KindMatches(value, shape.get<std::string>()))
            << where << " should be " << shape.get<std::string>() << ", is " << value.dump();
        return;
    }
    if (shape.is_array()) {
        ASSERT_TRUE(value.is_array()) << where << " should be an array, is " << value.dump();
        for (size_t i = 0; i < value.size(); ++i)
            ExpectShape(value[i], shape[0], where + "[" + std::to_string(i) + "]");
        return;
    }
    ASSERT_TRUE(value.is_object()) << where << " should be an object, is " << value.dump();
    std::vector<std::string> keys, expected;
    for (auto it = value.begin(); it != value.end(); ++it) keys.push_back(it.key());
    for (auto it = shape.begin(); it != shape.end(); ++it) expected.push_back(it.key());
    ASSERT_EQ(keys, expected) << where << ": keys or their order differ in " << value.dump();
    for (auto it = shape.begin(); it != shape.end(); ++it)
        ExpectShape(value[it.key()], it.value(), where + "." + it.key());
}

}  // namespace testsupport
