#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>

#include "engine/text/json.h"
#include "framework/key_pair.h"
#include "framework/read_only_dictionary.h"

namespace {

using Korvane::KeyPair;

TEST(KeyPair, FullAndPartialEquality) {
    const KeyPair<int, int> p(3, 7);
    EXPECT_TRUE(p.Equals(KeyPair<int, int>(3, 7)));
    EXPECT_FALSE(p.Equals(KeyPair<int, int>(3, 8)));
    EXPECT_TRUE(p.PartialEquals(KeyPair<int, int>(3, 8)));
    EXPECT_TRUE(p.PartialEquals(1, 7));
    EXPECT_FALSE(p.PartialEquals(KeyPair<int, int>(7, 3)));  // keys are never crossed
    EXPECT_TRUE(p.Equals(3, 7));
}

TEST(KeyPair, UntypedComparisonsNeedTheSameType) {
    const KeyPair<int, std::string> p(3, "a");
    const Korvane::IKeyPair& other = KeyPair<int, std::string>(9, "a");
    EXPECT_TRUE(p.PartialEquals(other));
    EXPECT_TRUE(p.PartialEquals(std::any(3), std::any()));
    EXPECT_FALSE(p.PartialEquals(std::any(3L), std::any(std::string("b"))));
    EXPECT_EQ(std::any_cast<int>(p.AnyKey1()), 3);
}

TEST(KeyPair, StringKeysCompareByContent) {
    std::string a = "id", b = "name";
    KeyPair<std::string, std::string> x(a, b);
    KeyPair<std::string, std::string> y(std::string("i") + "d", std::string("na") + "me");
    EXPECT_TRUE(x.Equals(y));
    EXPECT_EQ(x, y);
    y.Set("id", "other");
    EXPECT_FALSE(x.Equals(y));
    EXPECT_TRUE(x.PartialEquals(y));
}

TEST(KeyPair, WorksAsAMapKey) {
    std::unordered_map<KeyPair<int, int>, std::string> hashed{{{1, 2}, "a"}};
    std::map<KeyPair<int, int>, std::string> ordered{{{1, 2}, "a"}};
    const KeyPair<int, int> probe(1, 2);
    EXPECT_EQ(hashed.count(probe), 1u);
    EXPECT_EQ(ordered.count(probe), 1u);
    EXPECT_EQ(hashed.count({2, 1}), 0u);
    EXPECT_EQ(ordered.count({2, 1}), 0u);
}

TEST(KeyPair, WritesJsonWithBothKeys) {
    engine::Json j = KeyPair<int, std::string>(5, "five");
    EXPECT_EQ(engine::json::Write(j), R"({"Key1":5,"Key2":"five"})");
}

TEST(ReadOnlyDictionary, ForwardsReadsAndRefusesWrites) {
    engine::CaptureLog log;
    std::unordered_map<int, std::string> map{{1, "one"}};
    Korvane::ReadOnlyDictionary<int, std::string> view(map);
    EXPECT_TRUE(view.IsReadOnly());
    EXPECT_FALSE(view.Clear());
    EXPECT_FALSE(view.Add(2, "two"));
    EXPECT_FALSE(view.Remove(1));
    EXPECT_EQ(log.Count("This dictionary is read-only"), 3u);
    EXPECT_EQ(map.size(), 1u);

    map[2] = "two";
    EXPECT_EQ(view.Count(), 2u);
    EXPECT_EQ(view[2], "two");
    std::string v;
    EXPECT_TRUE(view.TryGetValue(1, v));
    EXPECT_EQ(v, "one");
    EXPECT_FALSE(view.TryGetValue(3, v));
    EXPECT_TRUE(view.Contains({1, "one"}));
    EXPECT_FALSE(view.Contains({1, "two"}));
    EXPECT_TRUE(view.ContainsKey(2));
    EXPECT_EQ(view.Keys().size(), 2u);
    EXPECT_THROW((void)view[3], std::out_of_range);

    std::pair<int, std::string> out[3];
    EXPECT_FALSE(view.CopyTo(out, 2));
    EXPECT_TRUE(view.CopyTo(out, 1));
    size_t n = 0;
    for (const auto& kv : view) n += kv.second.size();
    EXPECT_EQ(n, 6u);
}

}  // namespace
