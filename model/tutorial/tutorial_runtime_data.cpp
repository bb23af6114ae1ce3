#include "model/tutorial/tutorial_runtime_data.h"

#include <algorithm>
#include <memory>

#include "data/excel/excel_tables.h"
#include "framework/debug.h"
#include "protocol/messages/phone_tutorial_messages.h"
#include "protocol/network_handler.h"

namespace {

int HexValue(char c, const std::string& bits) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    Korvane::Debug::LogWarning("[Tutorial] \"" + bits + "\" holds a character that is no hexadecimal digit; read as 0");
    return 0;
}

}  // namespace

int32_t TutorialRuntimeData::TutorialSetRuntimeInfo::GetStep(int32_t step) const {
    if (step < 0 || step >= static_cast<int32_t>(sets.size())) return -1;
    return sets[static_cast<size_t>(step)];
}

bool TutorialRuntimeData::TutorialSetRuntimeInfo::IsLastStep(int32_t step) const {
    return step >= 0 && step == static_cast<int32_t>(sets.size()) - 1;
}

bool TutorialRuntimeData::TutorialSetRuntimeInfo::IsSetComplete(int32_t step) const {
    return step >= 0 && step >= static_cast<int32_t>(sets.size()) - 1;
}

void TutorialRuntimeData::TutorialSetRuntimeInfo::Sort() {
    const auto* table = Korvane::Excel::TutorialDataTable::instance();
    auto orderOf = [table](int32_t sn) -> std::optional<int32_t> {
        Korvane::Excel::TutorialData row;
        if (table && table->TryGetValue(sn, row)) return row.order;
        return std::nullopt;
    };
    // A step without a row goes after those with one: letting it equal every step would break the
    // sort's ordering rule as soon as it stood between two steps of different orders.
    std::stable_sort(sets.begin(), sets.end(), [&](int32_t a, int32_t b) {
        const auto oa = orderOf(a), ob = orderOf(b);
        if (oa && ob) return *oa < *ob;
        return oa.has_value() && !ob.has_value();
    });
}

void TutorialRuntimeData::Create() {
    const auto* table = Korvane::Excel::TutorialDataTable::instance();
    if (!table) return;
    for (const auto& row : table->Values()) {
        auto set = Get<TutorialSetRuntimeInfo>(row.setID);
        if (!set) {
            set = std::make_shared<TutorialSetRuntimeInfo>(row.setID);
            Add<int32_t>(row.setID, set);
        }
        set->Add(row.sn);
    }
}

void TutorialRuntimeData::OnClear() {
    if (auto* dict = storage.Get<int32_t>()) dict->Clear();
}

void TutorialRuntimeData::UpdateBitString(const std::string& str) {
    bitString = str;
    Korvane::Debug::Log("[Tutorial] bits: " + bitString);
}

bool TutorialRuntimeData::GetBitFlag(int32_t bitIndex) const { return ReadBit(bitString, bitIndex); }

void TutorialRuntimeData::SetBitFlag(int32_t bitIndex, bool set) { WriteBit(bitString, bitIndex, set); }

void TutorialRuntimeData::SendFlag(int32_t bitIndex, bool set) {
    SetBitFlag(bitIndex, set);
    Korvane::Debug::Log("[Tutorial] bit " + std::to_string(bitIndex) + (set ? " set: " : " cleared: ") + bitString);
    SendBitString();
}

void TutorialRuntimeData::DebugClearFlag() {
    bitString.assign(1, '0');  // (assigning the literal trips a false -Wrestrict in g++ 12)
    SendBitString();
}

void TutorialRuntimeData::SendBitString() {
    auto request = std::make_shared<Korvane::TutorialSetRequest>();
    request->set_BitString(bitString);
    if (auto* network = Korvane::NetworkHandler::Instance()) network->SendRequest(request);
}

bool TutorialRuntimeData::CheckSetValid(int32_t set) {
    const auto* table = Korvane::Excel::TutorialSetTable::instance();
    return table && table->ContainsKey(set);
}

bool TutorialRuntimeData::ReadBit(const std::string& bits, int32_t bitIndex) {
    if (bitIndex < 0) return false;
    const size_t digit = static_cast<size_t>(bitIndex / 4);
    if (digit >= bits.size()) return false;
    const int value = HexValue(bits[bits.size() - 1 - digit], bits);
    return (value >> (bitIndex % 4)) & 1;
}

void TutorialRuntimeData::WriteBit(std::string& bits, int32_t bitIndex, bool set) {
    if (bitIndex < 0) {
        Korvane::Debug::LogWarning("[Tutorial] no bit " + std::to_string(bitIndex));
        return;
    }
    const size_t digit = static_cast<size_t>(bitIndex / 4);
    if (bits.size() < digit + 1) bits.insert(0, digit + 1 - bits.size(), '0');
    char& c = bits[bits.size() - 1 - digit];
    int value = HexValue(c, bits);
    const int mask = 1 << (bitIndex % 4);
    value = set ? (value | mask) : (value & ~mask);
    c = "0123456789abcdef"[value];
}
