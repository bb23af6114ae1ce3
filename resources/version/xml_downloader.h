#pragma once
// Fetches an XML file over HTTPS and reads it into a record of type T (T::FromXml). One set of state per
// record type: a second DownloadXml for the same T replaces the address and the callbacks, and the running
// downloads go on; whichever ends first answers the stored callbacks.
//
// Every failure is reported: the failure callback gets the error text for a transport failure, an HTTP
// status other than 2xx (404 included) and a file that does not parse; a 404 also runs the file-not-found
// callback. Each callback runs at most once per download, only while its targets are alive; the failure
// callback stays for the retries (OnRetryMessageClick) until a record has been read, and so does the
// address, so a file that did not parse can be fetched again. The download state registers its reset with
// the engine at first use; the retry limit and the reset-stage hook are settings of the game and stay.

#include <string>
#include <string_view>

#include "engine/core/reset_registry.h"
#include "engine/net/http_client.h"
#include "engine/net/url.h"
#include "engine/routine/routine.h"
#include "framework/callback.h"
#include "framework/coroutine_machine.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"

namespace Korvane {

template <class T>
class XmlDownloader {
public:
    using CompleteCallback = Action<const T&>;
    using FileNotFoundCallback = Action<>;
    using FailureCallback = Action<const std::string&>;

    static constexpr std::string_view FILE_NOT_FOUND = "404 Not Found";
    static inline int retryMax = 10;

    // Starts the download; returns at once. `url` must pass the engine's address rule (engine/net/url.h).
    static void DownloadXml(const std::string& url, CompleteCallback completeCallback,
                            FileNotFoundCallback fileNotFoundCallback, FailureCallback failureCallback = {}) {
        State& s = state();
        s.currentUrl = url;
        s.retryCount = 0;
        s.completeCallback = std::move(completeCallback);
        s.fileNotFoundCallback = std::move(fileNotFoundCallback);
        s.failureCallback = std::move(failureCallback);
        CoroutineMachine::StartCoroutine(Download(url));
    }

    // Downloads the last address again with the stored callbacks; past the retry limit it first asks for
    // the reset stage (changeToResetStage, set by the game flow).
    static void OnRetryMessageClick() {
        State& s = state();
        if (s.currentUrl.empty()) return;
        if (s.retryCount > retryMax) {
            s.retryCount = 0;
            DelegateExtended::SmartInvoke(changeToResetStage);
        }
        ++s.retryCount;
        CoroutineMachine::StartCoroutine(Download(s.currentUrl));
    }
    static void OnCancelMessageClick() { DelegateExtended::SmartInvoke(changeToResetStage); }
    static void ShowRetryDialog(const std::string&, const std::string&, const std::string&) {}

    // The last record read.
    static const T& xml() noexcept { return state().xml; }
    static const std::string& currentUrl() noexcept { return state().currentUrl; }
    static int retryCount() noexcept { return state().retryCount; }

    static inline Action<> changeToResetStage;

private:
    struct State {
        T xml{};
        CompleteCallback completeCallback;
        FileNotFoundCallback fileNotFoundCallback;
        FailureCallback failureCallback;
        std::string currentUrl;
        int retryCount = 0;
    };
    static State& state() {
        static State s;
        static const bool registered = engine::RegisterReset([] { s = State{}; });
        (void)registered;
        return s;
    }

    static void Fail(const std::string& error) {
        State& s = state();
        if (!DelegateExtended::CheckAllValidity(s.failureCallback)) return;
        const FailureCallback cb = s.failureCallback;  // kept for a retry; the call may replace it
        cb.Invoke(error);
    }

    static engine::Routine Download(std::string url) {
        if (const std::string reason = engine::net::RefusalReason(url); !reason.empty()) {
            // The file configures the servers the game trusts, so it is only taken from a verified origin.
            const std::string error = "The version file address is refused (" + reason + "): " + url;
            Debug::LogError(error);
            Fail(error);
            co_return;
        }
        engine::net::HttpRequest request;
        request.url = url;
        engine::net::HttpOperationPtr op = engine::net::HttpClient::Shared().Send(std::move(request));
        while (!op->isDone()) co_yield engine::WaitOneFrame;

        State& s = state();
        if (op->error().empty()) {
            T record;
            std::string error;
            if (!T::FromXml(op->body(), record, error)) {
                Debug::LogError(error);
                Fail(error);
                co_return;
            }
            s.currentUrl.clear();
            s.xml = std::move(record);
            s.failureCallback = {};
            if (DelegateExtended::CheckAllValidity(s.completeCallback)) {
                // Cleared before the call: the callback may start another download.
                CompleteCallback cb = std::move(s.completeCallback);
                s.completeCallback = {};
                cb.Invoke(s.xml);
            }
            co_return;
        }
        const std::string error = op->error();
        if (error.find(FILE_NOT_FOUND) != std::string::npos &&
            DelegateExtended::CheckAllValidity(s.fileNotFoundCallback)) {
            FileNotFoundCallback cb = std::move(s.fileNotFoundCallback);
            s.fileNotFoundCallback = {};
            cb.Invoke();
        }
        Fail(error);
    }
};

}  // namespace Korvane
