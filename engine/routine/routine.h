#pragma once
// Resumable routines on C++20 coroutines. A routine yields a float that says when to resume it:
//   co_yield WaitOneFrame;          // the next frame, in the same phase
//   co_yield WaitSeconds(1.5f);     // the first pass at or after now + 1.5 s of unscaled real time
//   co_yield WaitEndOfFrame;        // this frame's end-of-frame pass
// A routine's frame lives in the Routine object; the scheduler owns it while it runs. Parameters are copied
// into the frame, but a lambda's captures live in the lambda object: never make a routine from a temporary
// capturing lambda, pass what it needs as parameters. A routine that touches an object that can die holds a
// Ref and tests it after each resume.

#include <coroutine>
#include <exception>
#include <functional>
#include <limits>
#include <utility>

namespace engine {

inline constexpr float WaitOneFrame = -std::numeric_limits<float>::infinity();
inline constexpr float WaitEndOfFrame = std::numeric_limits<float>::infinity();

// The yield value that resumes a routine after the given seconds of unscaled real time.
float WaitSeconds(float seconds) noexcept;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        float yielded = WaitOneFrame;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(float v) noexcept {
            yielded = v;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const noexcept { return static_cast<bool>(h_); }
    bool done() const noexcept { return !h_ || h_.done(); }

    // Runs the routine to its next yield. Returns true when it yielded (goes on), false when it has ended.
    // An exception thrown by the body is rethrown here, after which the routine counts as ended.
    bool Step() {
        if (done()) return false;
        h_.resume();
        if (h_.promise().error) {
            auto e = std::exchange(h_.promise().error, nullptr);
            Reset();
            std::rethrow_exception(e);
        }
        return !h_.done();
    }
    float yielded() const noexcept { return h_ ? h_.promise().yielded : WaitOneFrame; }
    // The frame's memory, for a scheduler to prefetch; null when empty.
    const void* frame() const noexcept { return h_ ? h_.address() : nullptr; }

    void Reset() noexcept {
        if (h_) h_.destroy();
        h_ = {};
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// Runs `fn` once `seconds` of unscaled real time have passed (the next frame for 0 or less). `fn` is a
// parameter, so it lives in the routine's frame.
Routine After(float seconds, std::function<void()> fn);

}  // namespace engine
