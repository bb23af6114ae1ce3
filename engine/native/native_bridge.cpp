/*
 * Keeps a table of hosts by class name for calls out, and a queue of messages for the way back.
 * NativeClass looks its host up once and then holds it weakly; SendToGame only appends to the
 * queue, and DeliverMessages later hands the messages to the installed sender. The mutex covers
 * the queue alone, so hosts and sender belong to the main thread.
 */
#include "engine/native/native_bridge.h"

#include <deque>
#include <map>
#include <mutex>

#include "engine/core/frame_pump.h"
#include "engine/core/log.h"

namespace engine::native {
namespace {

struct Message {
    std::string object, method, text;
};

struct Bridge {
    std::map<std::string, std::shared_ptr<NativeHost>, std::less<>> hosts;
    MessageSender sender;
    bool pumping = false;
    std::mutex queueMutex;  // SendToGame may come from a host's own thread
    std::deque<Message> queue;
};

Bridge& bridge() {
    static Bridge b;
    return b;
}

}  // namespace

void RegisterHost(std::string className, std::shared_ptr<NativeHost> host) {
    bridge().hosts.insert_or_assign(std::move(className), std::move(host));
}

void UnregisterHost(std::string_view className) {
    auto& hosts = bridge().hosts;
    if (auto it = hosts.find(className); it != hosts.end()) hosts.erase(it);
}

NativeClass::NativeClass(std::string_view className) : className_(className) {
    auto& hosts = bridge().hosts;
    if (auto it = hosts.find(className); it != hosts.end()) host_ = it->second;
}

std::optional<std::string> NativeClass::Call(std::string_view method, const std::vector<NativeArg>& args) const {
    // The strong reference keeps the host alive during the call, even if it unregisters itself
    // meanwhile.
    const auto host = host_.lock();
    if (!host) return std::nullopt;
    return host->CallStatic(method, args);
}

void SetMessageSender(MessageSender sender) {
    Bridge& b = bridge();
    b.sender = std::move(sender);
    // Replacing the sender must not add a second pump callback.
    if (!b.pumping) {
        b.pumping = true;
        AddFramePump([] { DeliverMessages(); });
    }
}

void SendToGame(std::string_view objectName, std::string_view method, std::string_view text) {
    Bridge& b = bridge();
    std::lock_guard lock(b.queueMutex);
    b.queue.push_back({std::string(objectName), std::string(method), std::string(text)});
}

void DeliverMessages() {
    Bridge& b = bridge();
    std::unique_lock lock(b.queueMutex);
    if (b.queue.empty()) return;  // most frames: a deque allocates even when made empty
    std::deque<Message> batch;
    // Taking the queue out and unlocking before delivery lets a receiver call SendToGame without
    // deadlock; senders on other threads do not wait either.
    batch.swap(b.queue);
    lock.unlock();
    // Messages sent while these are delivered wait for the next frame.
    for (const Message& m : batch) {
        if (!b.sender) {
            Log::Warning("Native message " + m.object + "." + m.method + " dropped: no receiver installed");
            continue;
        }
        b.sender(m.object, m.method, m.text);
    }
}

}  // namespace engine::native
