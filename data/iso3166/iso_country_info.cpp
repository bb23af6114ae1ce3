#include "data/iso3166/iso_country_info.h"

#include <string>
#include <unordered_map>

namespace ISO3166 {
namespace {

enum class Index : size_t {
#define X(member, name, alpha2, alpha3, numericText, value) member,
#include "data/iso3166/iso_country_table.inc"
#undef X
};

struct Tables {
    std::vector<ISOCountryInfo> list;
    std::unordered_map<int, size_t> byValue;
    std::unordered_map<std::string_view, size_t> byTwoLetter;
    std::unordered_map<std::string_view, size_t> byThreeLetter;

    Tables() {
        list = {
#define X(member, name, alpha2, alpha3, numericText, value) ISOCountryInfo(name, alpha2, alpha3, numericText, value),
#include "data/iso3166/iso_country_table.inc"
#undef X
        };
        for (size_t i = 0; i < list.size(); ++i) {
            byValue.emplace(list[i].NumericValue(), i);
            byTwoLetter.emplace(list[i].TwoLetterCode(), i);
            byThreeLetter.emplace(list[i].ThreeLetterCode(), i);
        }
    }
};

// Built on first use; the records never move afterwards, so the views into them stay valid.
const Tables& Get() {
    static const Tables tables;
    return tables;
}

const ISOCountryInfo& At(Index index) { return Get().list[static_cast<size_t>(index)]; }

}  // namespace

ISOCountryInfo::ISOCountryInfo(std::string name, std::string twoLetter, std::string threeLetter,
                               std::string numericCode, int numericValue)
    : name_(std::move(name)),
      twoLetter_(std::move(twoLetter)),
      threeLetter_(std::move(threeLetter)),
      numericCode_(std::move(numericCode)),
      numericValue_(numericValue) {}

const std::vector<ISOCountryInfo>& ISOCountryInfo::List() { return Get().list; }

const ISOCountryInfo& ISOCountryInfo::FromTwoLetter(std::string_view twoLetterName) {
    const auto& t = Get();
    auto it = t.byTwoLetter.find(twoLetterName);
    return it == t.byTwoLetter.end() ? ETC() : t.list[it->second];
}

bool ISOCountryInfo::IsValidTwoLetterCode(std::string_view twoLetterName) {
    return Get().byTwoLetter.count(twoLetterName) != 0;
}

const ISOCountryInfo& ISOCountryInfo::FromThreeLetter(std::string_view threeLetterName) {
    const auto& t = Get();
    auto it = t.byThreeLetter.find(threeLetterName);
    return it == t.byThreeLetter.end() ? ETC() : t.list[it->second];
}

bool ISOCountryInfo::IsValidThreeLetterCode(std::string_view threeLetterName) {
    return Get().byThreeLetter.count(threeLetterName) != 0;
}

ISOCountryInfo ISOCountryInfo::FromNumericValue(int value) {
    const auto& t = Get();
    auto it = t.byValue.find(value);
    if (it != t.byValue.end()) return t.list[it->second];
    std::string text = std::to_string(value);
    return ISOCountryInfo(text, text, text, text, value);
}

bool ISOCountryInfo::IsValidValudeCode(int value) { return Get().byValue.count(value) != 0; }

#define X(member, name, alpha2, alpha3, numericText, value) \
    const ISOCountryInfo& ISOCountryInfo::member() { return At(Index::member); }
#include "data/iso3166/iso_country_table.inc"
#undef X

}  // namespace ISO3166
