/*
 * Gathers facts about the machine when the state is first used, and keeps them with an in-memory
 * clipboard in one static object. SetDevice and ResetDevice replace the facts in place, so a
 * reference from Device shows the new values. The mutex guards the clipboard alone; the device
 * facts are read and written without it.
 */
#include "engine/native/device.h"

#include <fstream>
#include <mutex>

#include <fmt/format.h>
#include <openssl/evp.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace engine {
namespace {

std::string DigestHex(const std::string& text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!EVP_Digest(text.data(), text.size(), md, &len, EVP_sha256(), nullptr)) return {};
    std::string hex;
    // Half the digest is used: 16 of SHA-256's 32 bytes, giving 32 hex digits.
    for (unsigned int i = 0; i < len / 2; ++i) hex += fmt::format("{:02x}", md[i]);
    return hex;
}

DeviceInfo MachineDefaults() {
    DeviceInfo info;
    const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
    // Shifting by 20 turns bytes into MiB: 4194304 pages of 4096 bytes give 16384.
    if (pages > 0 && pageSize > 0) info.systemMemoryMB = int((int64_t(pages) * pageSize) >> 20);
    utsname u{};
    if (::uname(&u) == 0) info.operatingSystem = std::string(u.sysname) + " " + u.release + " " + u.machine;
    std::string machineId;
    std::ifstream("/etc/machine-id") >> machineId;
    if (machineId.empty()) {
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        machineId = host;
    }
    info.deviceId = DigestHex("stockgame device:" + machineId);
    return info;
}

struct State {
    std::mutex mutex;
    DeviceInfo info = MachineDefaults();
    std::string clipboard;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

const DeviceInfo& Device() { return state().info; }

void SetDevice(const DeviceInfo& info) { state().info = info; }

void ResetDevice() { state().info = MachineDefaults(); }

std::string GetClipboard() {
    std::lock_guard lock(state().mutex);
    return state().clipboard;
}

void SetClipboard(std::string text) {
    std::lock_guard lock(state().mutex);
    state().clipboard = std::move(text);
}

}  // namespace engine
