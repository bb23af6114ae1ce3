/*
 * Drives one request at a time through the real sender and turns what happens into an Outcome.
 * SetUp puts in a reset stage that only notes the change and then starts the server; Send hooks
 * both callbacks to a new Outcome and runs frames until something shows; SetToken is a login sent
 * the same way. The callbacks hold raw pointers to outcomes, so TearDown stops the server before
 * it frees them.
 */
#include "protocol_fixture.h"

#include "protocol/messages/session_messages.h"

namespace protocol_tests {
namespace {

// A reset stage that records that a change to it began its loading flow, and does nothing else.
class RecordingResetStage : public Korvane::BasicStage {
public:
    // The list is borrowed, not owned, and has to outlive the stage.
    explicit RecordingResetStage(std::vector<Korvane::StageType>* changes) : changes_(changes) {}
    void Init() override {}
    void PreEnter() override {
        changes_->push_back(Korvane::StageType::STAGE_RESET);
        Korvane::StageManager::Instance()->SetStageInfo("", std::nullopt, std::nullopt, {});
    }
    void Enter() override {}
    void Exit() override {}
    void Update(float) override {}
    std::string_view TypeName() const override { return "RecordingResetStage"; }

private:
    std::vector<Korvane::StageType>* changes_;
};

}  // namespace

void ProtocolTest::SetUp() {
    SessionTest::SetUp();
    Korvane::StageManager::Instance()->Init();
    Korvane::StageManager::Instance()->AddStage(Korvane::StageType::STAGE_RESET,
                                                std::make_unique<RecordingResetStage>(&stageChanges_));
    ASSERT_TRUE(server_.Start());
}

void ProtocolTest::TearDown() {
    server_.Stop();
    outcomes_.clear();
    SessionTest::TearDown();
}

// The list holds pointers, so the returned reference survives later sends, however much the list
// grows, until TearDown clears it.
Outcome& ProtocolTest::Send(std::shared_ptr<Korvane::HttpJsonRequest> request) {
    outcomes_.push_back(std::make_unique<Outcome>());
    Outcome* out = outcomes_.back().get();
    request->set_ResponseCB(Korvane::HttpJsonRequest::ResponseCallback::Make(
        this,
        [out](Korvane::HttpJsonResponsePtr response, int64_t status) {
            ++out->responses;
            out->status = status;
            out->response = std::move(response);
            // Sampled inside the callback, because a message shown only afterwards would look the
            // same once Send returns.
            out->messageShownAtCallback = Korvane::UIManager::Instance()->ShownSystemMessage().has_value();
        },
        1));
    request->set_FailCB(Korvane::HttpJsonRequest::FailCallback::Make(
        this,
        [out](Korvane::HttpJsonResponsePtr response) {
            ++out->failures;
            out->response = std::move(response);
            out->messageShownAtCallback = Korvane::UIManager::Instance()->ShownSystemMessage().has_value();
        },
        2));
    Korvane::NetworkHandler::Instance()->SendRequest(std::move(request));
    // Every outcome runs a callback or shows a message (a failure callback runs in the same step).
    EXPECT_TRUE(Until([&] { return out->responses + out->failures > 0 || Shown().has_value(); })) << "no outcome";
    return *out;
}

// The token is pasted into the JSON unescaped, so it must not hold quotes or backslashes.
void ProtocolTest::SetToken(const std::string& token) {
    Script("/auth/login", {200, R"({"status": "success", "data": {"token": ")" + token + R"("}})"});
    auto login = std::make_shared<Korvane::LoginRequest>();
    Send(login);
}

}  // namespace protocol_tests
