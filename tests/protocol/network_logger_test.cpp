/*
 * Checks the network logger by what it leaves on disk and in memory: whether it exists at all, the
 * content and permissions of its two files, what it masks, and what a failed write does. The
 * fixture turns the development flag on for each test, because without it Instance() gives null.
 * Tests that log take the instance first, which creates the files, and then read them back through
 * its static path functions.
 */
#include "protocol/network_logger.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/core/application.h"
#include "protocol/messages/session_messages.h"
#include "protocol_fixture.h"

using namespace Korvane;

namespace {

// A file that cannot be opened reads as an empty string, so it fails a comparison with expected
// text but passes a check that some text is absent.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Keeps only the nine permission bits. A failed stat gives 0, so a missing path cannot match 0700
// or 0600.
unsigned Mode(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

class NetworkLog : public protocol_tests::ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        engine::Application::set_isDevelopmentBuild(true);
    }
    void TearDown() override {
        engine::Application::set_isDevelopmentBuild(false);
        ProtocolTest::TearDown();
    }
};

TEST_F(NetworkLog, OnlyInDevelopmentBuilds) {
    engine::Application::set_isDevelopmentBuild(false);
    EXPECT_EQ(NetworkLogger::Instance(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "Log"));
}

TEST_F(NetworkLog, EachRunStartsOwnerOnlyFilesAfresh) {
    std::filesystem::create_directories(dataDir() / "Log");
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the logger starts. Folder and file are made here with default permissions, so the mode
    // checks also cover tightening what already exists.
    std::ofstream(dataDir() / "Log" / "network_log.log") << "old run\n";
    NetworkLogger* logger = NetworkLogger::Instance();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(NetworkLogger::logDir(), dataDir() / "Log");
    EXPECT_EQ(Read(NetworkLogger::logFilePath()), "Log File Cleaning...\n");
    EXPECT_EQ(Read(NetworkLogger::recordFilePath()), "Record File Cleaning...\n");
    EXPECT_EQ(Mode(NetworkLogger::logDir()), 0700u);
    EXPECT_EQ(Mode(NetworkLogger::logFilePath()), 0600u);
    EXPECT_EQ(Mode(NetworkLogger::recordFilePath()), 0600u);
}

TEST_F(NetworkLog, EntriesNeverHoldThePasswordMemberKeyOrToken) {
    SetToken("session-token-123");
    NetworkLogger* logger = NetworkLogger::Instance();
    ASSERT_NE(logger, nullptr);
    logger->set_isRecording(true);

    LoginRequest login;
    login.set_ID("member-1");
    login.set_YorvexToken("member-key-xyz");
    login.set_Password("0427");
    logger->LogRequest(login);
    logger->LogResponse(login, R"({"status": "success", "data": {"token": "fresh-token-456"}})");
    // This body is not JSON and has no key to mask by, so the session token has to be found by its
    // value.
    logger->LogResponse(login, "<p>echo session-token-123</p>");

    const auto& entries = logger->networkDataList();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].sSend, "Request");
    EXPECT_EQ(entries[0].json, R"({"id":"member-1","yorvex":"[redacted]","password":"[redacted]"})");
    EXPECT_EQ(entries[0].method.value_or(""), "POST");
    EXPECT_EQ(entries[0].api.value_or(""), "login");
    EXPECT_EQ(entries[0].url.value_or(""), server_.Url("/auth/login"));
    EXPECT_EQ(entries[0].sTimeStamp.size(), 8u);  // HH:mm:ss
    EXPECT_EQ(entries[1].sSend, "Response");
    EXPECT_EQ(entries[1].json, R"({"status":"success","data":{"token":"[redacted]"}})");
    EXPECT_FALSE(entries[1].method.has_value());
    EXPECT_EQ(entries[2].json, "<p>echo [redacted]</p>");

    const std::string file = Read(NetworkLogger::logFilePath());
    const std::string record = Read(NetworkLogger::recordFilePath());
    for (const char* secret : {"member-key-xyz", "0427", "fresh-token-456", "session-token-123"}) {
        EXPECT_EQ(file.find(secret), std::string::npos) << secret;
        EXPECT_EQ(record.find(secret), std::string::npos) << secret;
        EXPECT_FALSE(log.Contains(secret)) << secret;
    }
    // An entry is the time, the direction, the URL and the body on a line each, then a blank line.
    EXPECT_NE(
        file.find(entries[0].sTimeStamp + "\nRequest\n" + server_.Url("/auth/login") + "\n" + entries[0].json + "\n\n"),
        std::string::npos);
    // Only requests go to the record file.
    EXPECT_NE(record.find("Request"), std::string::npos);
    EXPECT_EQ(record.find("Response"), std::string::npos);

    logger->ClearRecord();
    EXPECT_FALSE(logger->isRecording());
    EXPECT_EQ(Read(NetworkLogger::recordFilePath()), "Record File Cleaning...\n");
}

TEST_F(NetworkLog, AFailedWriteKeepsTheEntryInMemory) {
    NetworkLogger* logger = NetworkLogger::Instance();
    ASSERT_NE(logger, nullptr);
    // The logger has already created its file, so it is swapped for a directory afterwards.
    // Opening a directory for writing fails even for root, which removing permission bits would
    // not ensure.
    std::filesystem::remove(NetworkLogger::logFilePath());
    std::filesystem::create_directory(NetworkLogger::logFilePath());  // unwritable as a file
    PlayerInfoRequest request;
    logger->LogRequest(request);
    EXPECT_EQ(logger->networkDataList().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Log File Open Error:"));
    EXPECT_TRUE(log.Contains(" logText:"));
}

}  // namespace
