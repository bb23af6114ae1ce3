#pragma once
// Fetches an XML file over HTTPS and reads it into a record of type T (T::FromXml). One set of state per
// record type: a second DownloadXml for the same T replaces the address and the callbacks, and the running
// downloads go on; whichever ends first answers the stored callbacks.
//
// Every failure is reported: the failure callback gets the error text for a transport failure, an HTTP
// status other than 2xx (404 included) and a file that does not parse; a 404 also runs the file-not-found
// callback. Each callback runs at most once per download, only while its targets are alive.

#include <string>
#include <string_view>

#include "engine/net/http_client.h"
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

    // Starts the download; returns at once. `url` must be https.
    static void DownloadXml(const std::string& url, CompleteCallback completeCallback,
                            FileNotFoundCallback fileNotFoundCallback, FailureCallback failureCallback = {}) {
        currentUrl_ = url;
        retryCount_ = 0;
        completeCallback_ = std::move(completeCallback);
        fileNotFoundCallback_ = std::move(fileNotFoundCallback);
        failureCallback_ = std::move(failureCallback);
        CoroutineMachine::StartCoroutine(Download(url));
    }

    // Downloads the last address again with the stored callbacks; past the retry limit it first asks for
    // the reset stage (changeToResetStage, set by the game flow).
    static void OnRetryMessageClick() {
        if (currentUrl_.empty()) return;
        if (retryCount_ > retryMax) {
            retryCount_ = 0;
            DelegateExtended::SmartInvoke(changeToResetStage);
        }
        ++retryCount_;
        CoroutineMachine::StartCoroutine(Download(currentUrl_));
    }
    static void OnCancelMessageClick() { DelegateExtended::SmartInvoke(changeToResetStage); }
    static void ShowRetryDialog(const std::string&, const std::string&, const std::string&) {}

    // The last record read.
    static const T& xml() noexcept { return xml_; }
    static const std::string& currentUrl() noexcept { return currentUrl_; }
    static int retryCount() noexcept { return retryCount_; }

    static inline Action<> changeToResetStage;

private:
    static bool IsSecure(std::string_view url) { return url.substr(0, 8) == "https://"; }

    static void Fail(const std::string& error) {
        if (!DelegateExtended::CheckAllValidity(failureCallback_)) return;
        FailureCallback cb = std::move(failureCallback_);
        failureCallback_ = {};
        cb.Invoke(error);
    }

    static engine::Routine Download(std::string url) {
        if (!IsSecure(url)) {
            // The file configures the servers the game trusts, so it is only taken from a verified origin.
            const std::string error = "The version file address must be https: " + url;
            Debug::LogError(error);
            Fail(error);
            co_return;
        }
        engine::net::HttpRequest request;
        request.url = url;
        engine::net::HttpOperationPtr op = engine::net::HttpClient::Shared().Send(std::move(request));
        while (!op->isDone()) co_yield engine::WaitOneFrame;

        if (op->error().empty()) {
            currentUrl_.clear();
            T record;
            std::string error;
            if (!T::FromXml(op->body(), record, error)) {
                Debug::LogError(error);
                Fail(error);
                co_return;
            }
            xml_ = std::move(record);
            failureCallback_ = {};
            if (DelegateExtended::CheckAllValidity(completeCallback_)) {
                // Cleared before the call: the callback may start another download.
                CompleteCallback cb = std::move(completeCallback_);
                completeCallback_ = {};
                cb.Invoke(xml_);
            }
            co_return;
        }
        const std::string error = op->error();
        if (error.find(FILE_NOT_FOUND) != std::string::npos &&
            DelegateExtended::CheckAllValidity(fileNotFoundCallback_)) {
            FileNotFoundCallback cb = std::move(fileNotFoundCallback_);
            fileNotFoundCallback_ = {};
            cb.Invoke();
        }
        Fail(error);
    }

    static inline T xml_{};
    static inline CompleteCallback completeCallback_;
    static inline FileNotFoundCallback fileNotFoundCallback_;
    static inline FailureCallback failureCallback_;
    static inline std::string currentUrl_;
    static inline int retryCount_ = 0;
};

}  // namespace Korvane
