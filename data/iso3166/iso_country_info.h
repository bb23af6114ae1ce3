#pragma once
// The ISO 3166-1 country list, built in: lookups by alpha-2, alpha-3 and numeric code. Codes match
// exactly and case-sensitively. Unknown letter codes answer ETC; an unknown numeric value answers a fresh
// record that names the value itself.

#include <string>
#include <string_view>
#include <vector>

namespace ISO3166 {

enum class ISOCountryCode : int {
#define X(member, name, alpha2, alpha3, numericText, value) member = value,
#include "data/iso3166/iso_country_table.inc"
#undef X
};

class ISOCountryInfo {
public:
    ISOCountryInfo(std::string name, std::string twoLetter, std::string threeLetter, std::string numericCode,
                   int numericValue);

    const std::string& Name() const noexcept { return name_; }
    const std::string& TwoLetterCode() const noexcept { return twoLetter_; }
    const std::string& ThreeLetterCode() const noexcept { return threeLetter_; }
    const std::string& NumericCode() const noexcept { return numericCode_; }
    int NumericValue() const noexcept { return numericValue_; }

    // Records are equal when their numeric values are.
    bool operator==(const ISOCountryInfo& other) const noexcept { return numericValue_ == other.numericValue_; }

    // Every record: NotDefine, ETC, then the countries by English name.
    static const std::vector<ISOCountryInfo>& List();

    static const ISOCountryInfo& FromTwoLetter(std::string_view twoLetterName);
    static bool IsValidTwoLetterCode(std::string_view twoLetterName);
    static const ISOCountryInfo& FromThreeLetter(std::string_view threeLetterName);
    static bool IsValidThreeLetterCode(std::string_view threeLetterName);
    static ISOCountryInfo FromNumericValue(int value);
    static bool IsValidValudeCode(int value);

    // One named member per record, e.g. ISOCountryInfo::Taiwan().
#define X(member, name, alpha2, alpha3, numericText, value) static const ISOCountryInfo& member();
#include "data/iso3166/iso_country_table.inc"
#undef X

private:
    std::string name_;
    std::string twoLetter_;
    std::string threeLetter_;
    std::string numericCode_;
    int numericValue_;
};

}  // namespace ISO3166

template <>
struct std::hash<ISO3166::ISOCountryInfo> {
    size_t operator()(const ISO3166::ISOCountryInfo& info) const noexcept {
        return std::hash<int>{}(info.NumericValue());
    }
};
