#pragma once
// Field descriptions of table rows and single-row tables: a stored name and the member it fills, in stored
// order. Only the descriptions; reading and writing their JSON form is in excel_json.h, so the row types
// can be included without the JSON library.

namespace Korvane::Excel {

template <class Owner, class M>
struct FieldDef {
    const char* name;
    M Owner::*member;
};

template <class Owner, class M>
constexpr FieldDef<Owner, M> Field(const char* name, M Owner::*member) {
    return {name, member};
}

}  // namespace Korvane::Excel
