/*
 * Runs FtpHostSession's test, select and pick operations as FtpHostTask long runs against a local
 * FTP server, steps each to its end and reads its FtpOutcome; a stop requested before the first
 * step must fail the browse with the stopped text.
 */
#include <gtest/gtest.h>

#include "FtpTestServer.h"
#include "TestPaths.h"
#include "ftp/FtpHostTask.h"
#include "net/TransferStop.h"

namespace varnolt {
namespace {

using test::FtpTestServer;
using test::TempDir;

// Start must accept, Step with a default budget runs until it returns true, and the cast holds
// because every run passed here comes from FtpHostTask's factories.
FtpOutcome RunToEnd(LongRun& run) {
    EXPECT_FALSE(run.Start());
    while (!run.Step(StepBudget{})) {}
    return static_cast<FtpHostTask&>(run).Outcome();
}

// The window's server operations run as tasks: a browse into a folder
// fills the session, and a stop requested before the work refuses it with
// the browse message.
TEST(FtpHostTaskTest, OperationsAndStop) {
    TempDir root;
    test::WriteFile(root / "www/sub/a.html", "a");
    FtpTestServer server(root.path());
    FtpClient ftp;
    FtpHostSession session(ftp);
    FtpHostFields fields{"127.0.0.1", std::to_string(server.port()), server.options().user, server.options().password,
                         true};

    auto test = FtpHostTask::TestConnection(ftp, session, fields);
    EXPECT_TRUE(RunToEnd(*test).ok);
    EXPECT_EQ(test->Outcome().title, kFtpTestOkTitle);

    auto select = FtpHostTask::SelectFolder(ftp, session, fields, "/www/");
    EXPECT_TRUE(RunToEnd(*select).ok);
    EXPECT_EQ(session.Label(), "Current Folder: /www");
    // /www shows the "Up A Folder" entry and its one subfolder, so index 1 picks sub.
    ASSERT_EQ(session.Entries().size(), 2u);
    auto pick = FtpHostTask::Pick(ftp, session, 1);
    EXPECT_TRUE(RunToEnd(*pick).ok);
    EXPECT_EQ(session.Label(), "Current Folder: /www/sub");

    auto stopped = FtpHostTask::Pick(ftp, session, 0);
    stopped->RequestStop();
    const FtpOutcome outcome = RunToEnd(*stopped);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.title, kFtpBrowseFailedTitle);
    EXPECT_NE(outcome.text.English().find(kStoppedByUser), std::string::npos) << outcome.text;

    // The wrong password must fail the test without appearing in its text.
    fields.password = "wrong-one";
    auto failed = FtpHostTask::TestConnection(ftp, session, fields);
    const FtpOutcome bad = RunToEnd(*failed);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.title, kFtpTestFailedTitle);
    EXPECT_EQ(bad.text.English().find("wrong-one"), std::string::npos);
}

} // namespace
} // namespace varnolt
