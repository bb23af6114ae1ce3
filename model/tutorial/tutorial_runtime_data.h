#pragma once
// The player's tutorial progress and the steps of every tutorial set. Which sets are complete is the
// server's completion string: hexadecimal digits, one bit per set id, bit 0 in the lowest bit of the
// last digit. A digit that is no hexadecimal digit reads as 0 (logged) and is replaced by a proper one
// when a bit in it is written.

#include <cstdint>
#include <string>
#include <vector>

#include "model/runtime_data/runtime_data.h"

class TutorialRuntimeData : public RuntimeDataSystem::RuntimeData {
public:
    // The steps (tutorial row serial numbers) of one set, in table order; NID is the set id.
    class TutorialSetRuntimeInfo : public RuntimeDataSystem::RuntimeInfo<TutorialSetRuntimeInfo> {
    public:
        using RuntimeInfo::RuntimeInfo;
        std::vector<int32_t> sets;

        void Add(int32_t sn) { sets.push_back(sn); }
        // The step's serial number; -1 outside the set.
        int32_t GetStep(int32_t step) const;
        bool IsLastStep(int32_t step) const;
        bool IsSetComplete(int32_t step) const;
        // Orders the steps by their rows' order; steps without a row go last, in their own order.
        void Sort();
    };

    void Create() override;
    void OnClear() override;

    const std::string& BitString() const noexcept { return bitString; }
    void UpdateBitString(const std::string& str);
    bool GetBitFlag(int32_t bitIndex) const;
    void SetBitFlag(int32_t bitIndex, bool set);
    // Writes the bit and sends the whole string to the server (its answer is not read).
    void SendFlag(int32_t bitIndex, bool set);
    // Every tutorial anew: the string "0", sent.
    void DebugClearFlag();
    // The set has a row in the tutorial-set table.
    static bool CheckSetValid(int32_t set);

    // The completion string's bit in its own terms, for the rules above.
    static bool ReadBit(const std::string& bits, int32_t bitIndex);
    static void WriteBit(std::string& bits, int32_t bitIndex, bool set);

private:
    void SendBitString();

    std::string bitString;
};
