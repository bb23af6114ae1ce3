/*
 * Expands one table of country rows into an index enum, constant rows and named accessors, and
 * answers code lookups from them. A lookup scans the constant rows for a position, then takes the
 * record at that position from a list of strings built once. Enum, rows and list share the table's
 * order, so a position means the same country in all three. References handed out point into that
 * list, which lives until the program ends.
 */
#include "data/iso3166/iso_country_info.h"

#include <string>

namespace ISO3166 {
namespace {

// An enumerator is the row's position, counted from 0, and not its numeric country code; At()
// indexes the list with it.
enum class Index : size_t {
#define X(member, name, alpha2, alpha3, numericText, value) member,
#include "data/iso3166/iso_country_table.inc"
#undef X
};

// The records as constant data; the strings are built once, at first use, from these rows.
struct Row {
    const char* name;
    const char* twoLetter;
    const char* threeLetter;
    const char* numericCode;
    int value;
};

constexpr Row kRows[] = {
#define X(member, name, alpha2, alpha3, numericText, value) {name, alpha2, alpha3, numericText, value},
#include "data/iso3166/iso_country_table.inc"
#undef X
};

constexpr size_t kCount = sizeof(kRows) / sizeof(kRows[0]);
// One past the last position, so no match can return it. Test for it before indexing Records(),
// since operator[] checks no range.
constexpr size_t kNone = kCount;

// The rows are few and the lookups rare, so a scan of the constant rows does; no index to build.
template <class Match>
size_t Scan(Match match) {
    // The first match wins: if two rows shared a code, the earlier one would answer.
    for (size_t i = 0; i < kCount; ++i)
        if (match(kRows[i])) return i;
    return kNone;
}

size_t ByTwoLetter(std::string_view code) {
    return Scan([code](const Row& row) { return code == row.twoLetter; });
}
size_t ByThreeLetter(std::string_view code) {
    return Scan([code](const Row& row) { return code == row.threeLetter; });
}
size_t ByValue(int value) {
    return Scan([value](const Row& row) { return value == row.value; });
}

// Built on first use and never changed, so references into it stay valid.
[[gnu::noinline]] const std::vector<ISOCountryInfo>& Records() {
    static const std::vector<ISOCountryInfo> records = [] {
        std::vector<ISOCountryInfo> list;
        list.reserve(kCount);
        for (const Row& row : kRows)
            list.emplace_back(row.name, row.twoLetter, row.threeLetter, row.numericCode, row.value);
        return list;
    }();
    return records;
}

const ISOCountryInfo& At(Index index) { return Records()[static_cast<size_t>(index)]; }

}  // namespace

ISOCountryInfo::ISOCountryInfo(std::string name, std::string twoLetter, std::string threeLetter,
                               std::string numericCode, int numericValue)
    : name_(std::move(name)),
      twoLetter_(std::move(twoLetter)),
      threeLetter_(std::move(threeLetter)),
      numericCode_(std::move(numericCode)),
      numericValue_(numericValue) {}

const std::vector<ISOCountryInfo>& ISOCountryInfo::List() { return Records(); }

const ISOCountryInfo& ISOCountryInfo::FromTwoLetter(std::string_view twoLetterName) {
    const size_t i = ByTwoLetter(twoLetterName);
    // ETC can mean a miss or a match on ETC's own code; IsValidTwoLetterCode tells the two apart.
    return i == kNone ? ETC() : Records()[i];
}

bool ISOCountryInfo::IsValidTwoLetterCode(std::string_view twoLetterName) {
    return ByTwoLetter(twoLetterName) != kNone;
}

const ISOCountryInfo& ISOCountryInfo::FromThreeLetter(std::string_view threeLetterName) {
    const size_t i = ByThreeLetter(threeLetterName);
    return i == kNone ? ETC() : Records()[i];
}

bool ISOCountryInfo::IsValidThreeLetterCode(std::string_view threeLetterName) {
    return ByThreeLetter(threeLetterName) != kNone;
}

ISOCountryInfo ISOCountryInfo::FromNumericValue(int value) {
    const size_t i = ByValue(value);
    if (i != kNone) return Records()[i];
    // All four texts become the plain decimal number, without padding: an unlisted 7 gives "7" in
    // each. The record is local, hence the return by value.
    std::string text = std::to_string(value);
    return ISOCountryInfo(text, text, text, text, value);
}

bool ISOCountryInfo::IsValidValudeCode(int value) { return ByValue(value) != kNone; }

#define X(member, name, alpha2, alpha3, numericText, value) \
    const ISOCountryInfo& ISOCountryInfo::member() { return At(Index::member); }
#include "data/iso3166/iso_country_table.inc"
#undef X

}  // namespace ISO3166
