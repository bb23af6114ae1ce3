#include "model/runtime_data/runtime_info_base.h"

#include "engine/text/number_parse.h"

namespace RuntimeDataSystem {

RuntimeInfoBase::RuntimeInfoBase(std::string sid) : SID(std::move(sid)) { NID = engine::ParseInt32(SID).value_or(0); }

RuntimeInfoBase::RuntimeInfoBase(int32_t nid) : SID(std::to_string(nid)), NID(nid) {}

void RuntimeInfoBase::SetID(const std::string& id) {
    SID = id;
    if (auto n = engine::ParseInt32(id)) NID = *n;
}

void RuntimeInfoBase::SetID(int32_t id) {
    NID = id;
    SID = std::to_string(id);
}

void RuntimeInfoBase::SetID(std::string sid, int32_t nid) {
    SID = std::move(sid);
    NID = nid;
}

}  // namespace RuntimeDataSystem
