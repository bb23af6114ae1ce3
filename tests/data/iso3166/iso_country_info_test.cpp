/*
 * Checks the country table through its lookups by two-letter code, three-letter code and numeric
 * value, and through its named accessors and enum. A code with no entry falls back to a special
 * entry, while an unlisted number gets an entry made up from the number, so the validity checks
 * are tested beside the lookups. The list as a whole is then held to its size, its order, the
 * uniqueness of its codes and the exact wording of chosen names.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/iso3166/iso_country_info.h"

using ISO3166::ISOCountryCode;
using ISO3166::ISOCountryInfo;

TEST(CountryTable, Lookups) {
    const ISOCountryInfo& tw = ISOCountryInfo::FromTwoLetter("TW");
    EXPECT_EQ(&tw, &ISOCountryInfo::Taiwan());
    EXPECT_EQ(tw, ISOCountryInfo::FromNumericValue(158));
    EXPECT_EQ(tw.Name(), "Taiwan, Province of China");
    EXPECT_EQ(tw.ThreeLetterCode(), "TWN");
    EXPECT_EQ(tw.NumericCode(), "158");
    EXPECT_EQ(ISOCountryInfo::FromThreeLetter("ALA").Name(), "Åland Islands");

    // An unknown, a lower-case and an empty code all end at the very same ETC object, compared by
    // address; "us" fails because matching is case-sensitive.
    for (const char* code : {"XX", "us", ""}) {
        EXPECT_EQ(&ISOCountryInfo::FromTwoLetter(code), &ISOCountryInfo::ETC()) << code;
        EXPECT_FALSE(ISOCountryInfo::IsValidTwoLetterCode(code)) << code;
    }
    // ETC is itself a valid code, so getting the ETC entry back does not show whether a code was
    // known; the validity check does.
    EXPECT_TRUE(ISOCountryInfo::IsValidTwoLetterCode("ETC"));
    EXPECT_TRUE(ISOCountryInfo::IsValidThreeLetterCode("NotDefine"));
    EXPECT_EQ(ISOCountryInfo::FromNumericValue(0), ISOCountryInfo::NotDefine());
    EXPECT_EQ(ISOCountryInfo::FromNumericValue(-1).Name(), "ETC");
    EXPECT_TRUE(ISOCountryInfo::IsValidValudeCode(-1));

    // No entry has the value 999, yet the lookup answers with one whose name and three codes are
    // all "999". Two such answers are equal by content, and the number still does not count as
    // valid.
    ISOCountryInfo a = ISOCountryInfo::FromNumericValue(999);
    ISOCountryInfo b = ISOCountryInfo::FromNumericValue(999);
    for (const std::string& s : {a.Name(), a.TwoLetterCode(), a.ThreeLetterCode(), a.NumericCode()}) EXPECT_EQ(s, "999");
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(ISOCountryInfo::IsValidValudeCode(999));
}

TEST(CountryTable, EntriesAsTheStandardListedThem) {
    const auto& list = ISOCountryInfo::List();
    // The two special entries at the front are counted too, which leaves 249 for countries and
    // territories.
    ASSERT_EQ(list.size(), 251u);
    EXPECT_EQ(list[0].Name(), "NotDefine");
    EXPECT_EQ(list[1].Name(), "ETC");
    EXPECT_EQ(list[2].Name(), "Afghanistan");
    std::set<std::string> two, three;
    std::set<int> values;
    for (const auto& c : list) {
        two.insert(c.TwoLetterCode());
        three.insert(c.ThreeLetterCode());
        values.insert(c.NumericValue());
        // Small numbers keep leading zeros in the text form: Afghanistan has the value 4, but its
        // numeric code must still be three characters long. The special values 0 and -1 are
        // exempt.
        if (c.NumericValue() > 0) {
            EXPECT_EQ(c.NumericCode().size(), 3u) << c.Name();
        }
    }
    // A set drops duplicates, so a size equal to the list's size proves that no two entries share
    // a code.
    EXPECT_EQ(two.size(), 251u);
    EXPECT_EQ(three.size(), 251u);
    EXPECT_EQ(values.size(), 251u);

    const std::pair<const char*, const char*> names[] = {
        {"BO", "Bolivia, Plurinational State of"}, {"CV", "Cabo Verde"}, {"CI", "Côte d'Ivoire"},
        {"CZ", "Czech Republic"}, {"MK", "Macedonia, the former Yugoslav Republic of"}, {"SZ", "Swaziland"},
        {"GB", "United Kingdom"}, {"US", "United States"}, {"TR", "Turkey"},
        {"CD", "Congo, the Democratic Republic of the"},
    };
    for (auto [code, name] : names) EXPECT_EQ(ISOCountryInfo::FromTwoLetter(code).Name(), name);

    // Cabo Verde keeps the place of Cape Verde, right after Canada.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i].TwoLetterCode() == "CA") {
            EXPECT_EQ(list[i + 1].TwoLetterCode(), "CV");
        }
}

TEST(CountryTable, MemberNames) {
    EXPECT_EQ(ISOCountryInfo::UnitedStatesofAmerica().TwoLetterCode(), "US");
    EXPECT_EQ(ISOCountryInfo::UnitedStatesofAmerica().NumericValue(), 840);
    EXPECT_EQ(ISOCountryInfo::UnitedStatesMinorOutlyingIslands().ThreeLetterCode(), "UMI");
    EXPECT_EQ(ISOCountryInfo::UnitedStatesMinorOutlyingIslands().NumericValue(), 581);
    EXPECT_EQ(ISOCountryInfo::Canada().NumericValue(), 124);
    EXPECT_EQ(ISOCountryInfo::CaboVerde().NumericValue(), 132);
    EXPECT_EQ(ISOCountryInfo::Curacao().TwoLetterCode(), "CW");
    EXPECT_EQ(ISOCountryInfo::GuineaBissau().TwoLetterCode(), "GW");
    EXPECT_EQ(ISOCountryInfo::AlandIslands().TwoLetterCode(), "AX");
    // The enum members hold the numeric codes themselves, so a cast is the whole conversion, with
    // -1 and 0 for the special entries.
    EXPECT_EQ(static_cast<int>(ISOCountryCode::Taiwan), 158);
    EXPECT_EQ(static_cast<int>(ISOCountryCode::Czechia), 203);
    EXPECT_EQ(static_cast<int>(ISOCountryCode::StBarts), 652);
    EXPECT_EQ(static_cast<int>(ISOCountryCode::ETC), -1);
    EXPECT_EQ(static_cast<int>(ISOCountryCode::NotDefine), 0);
    EXPECT_EQ(static_cast<int>(ISOCountryCode::Afghanistan), 4);
}
