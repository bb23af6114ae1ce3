// The version file (XML), downloaded at every start before the login.
#include "fuzz_support.h"
#include "resources/version/server_xml_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::World::Prepare();
    XML::ServerXmlInfo info;
    std::string error;
    if (XML::ServerXmlInfo::FromXml(fuzz_support::Text(data, size), info, error)) {
        for (int i = -1; i <= info.GetServerInfoListLength(); ++i) (void)info.GetServerInfoByIndex(i);
        (void)info.GetVersionInfoByPlatform(XML::kVersionPlatform);
    }
    return 0;
}
