#pragma once
// The native bridge: the game calls static methods of a host class by name (as Java interop does on a
// device), and the host answers later by naming a scene object, a method and one text argument.
//
// Hosts (the simulated SDKs, or a real platform layer) register under their class name. A NativeClass
// made for a name nobody registered is an absent handle, as on a device without the SDK: its calls do
// nothing and return nothing, and callers test the handle first.
//
// The way back: SendToGame may be called from any thread; messages are queued and handed to the
// message sender on the main thread, in order, in the frame pump after they were sent (never inside
// the call that caused them). The engine installs the sender that finds the object by name.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::native {

using NativeArg = std::variant<std::string, int32_t, std::vector<std::string>>;

class NativeHost {
public:
    virtual ~NativeHost() = default;
    // A static method call. The result text for methods that return one, nothing otherwise.
    virtual std::optional<std::string> CallStatic(std::string_view method, const std::vector<NativeArg>& args) = 0;
};

// Main thread, usually at start-up. A handle binds to the host registered when it is made and reads as
// absent once that host is unregistered or replaced (unless someone else still holds it).
void RegisterHost(std::string className, std::shared_ptr<NativeHost> host);
void UnregisterHost(std::string_view className);

class NativeClass {
public:
    // Binds to the host registered under `className` now, if any.
    explicit NativeClass(std::string_view className);

    explicit operator bool() const noexcept { return !host_.expired(); }
    const std::string& className() const noexcept { return className_; }

    template <class... Args>
    std::optional<std::string> CallStatic(std::string_view method, Args&&... args) const {
        return Call(method, std::vector<NativeArg>{ToArg(std::forward<Args>(args))...});
    }
    std::optional<std::string> Call(std::string_view method, const std::vector<NativeArg>& args) const;

private:
    static NativeArg ToArg(std::string_view s) { return std::string(s); }
    static NativeArg ToArg(const char* s) { return std::string(s ? s : ""); }
    static NativeArg ToArg(const std::string& s) { return s; }
    static NativeArg ToArg(int32_t i) { return i; }
    static NativeArg ToArg(std::vector<std::string> v) { return v; }

    std::string className_;
    std::weak_ptr<NativeHost> host_;
};

using MessageSender = std::function<void(std::string_view objectName, std::string_view method, std::string_view text)>;

// Installs the receiver of host messages (the engine's SendMessage). Main thread.
void SetMessageSender(MessageSender sender);

// Called by hosts, from any thread.
void SendToGame(std::string_view objectName, std::string_view method, std::string_view text);

// Hands queued messages to the sender now (the frame pump does this every frame). Main thread.
void DeliverMessages();

}  // namespace engine::native
