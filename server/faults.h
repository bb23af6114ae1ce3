#pragma once
// Fault injection for tests: per API (the path without its leading "/", e.g. "profile/getInfo",
// "stock/", "version.xml", "static"), the next replies can be replaced by a given status with an error
// envelope, a status with no body, a body that is not JSON, a JSON body of the wrong types, or a
// connection dropped mid-reply; or they can be delayed and then answered normally. A replaced request is
// not carried out. Thread-safe.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct Fault {
    enum class Kind { Status, EmptyBody, Malformed, Mistyped, Delay, Drop };
    Kind kind = Kind::Status;
    int httpStatus = 500;  // Status and EmptyBody
    int code = 6000;       // the envelope's "code" of a Status fault
    int delayMs = 0;       // Delay
    int times = -1;        // how many replies it affects; -1 until cleared
};

class FaultSwitches {
public:
    void Set(const std::string& api, Fault fault);
    void Clear(const std::string& api);
    void ClearAll();
    // The fault for this request, counting it down.
    std::optional<Fault> Take(std::string_view api);
    // How many replies of this API a fault has touched since the start (clearing keeps the count), so
    // that a caller can tell a switch it set was met.
    int Taken(std::string_view api);

private:
    std::mutex mutex_;
    std::map<std::string, Fault, std::less<>> faults_;
    std::map<std::string, int, std::less<>> taken_;
};

}  // namespace server
