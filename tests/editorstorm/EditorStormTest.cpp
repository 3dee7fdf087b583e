// Every editor library, opened and closed while automation plays, ends up showing what a
// freshly opened editor with the same values shows, in the window system this program
// drives (StormSession.h).
#include <gtest/gtest.h>

#include "AutomationStorm.h"
#include "StormSession.h"

namespace {

constexpr int kRounds = 40;

class EditorStorm : public ::testing::TestWithParam<storm::EditorCase> {};

TEST_P(EditorStorm, AChangeMadeWhileTheEditorOpensIsNeverLost) {
    const std::unique_ptr<StormSession> session = openStormSession(GetParam().library);
    if (!session->available()) GTEST_SKIP() << "no window system";
    ASSERT_NE(session->host().effect(), nullptr) << session->host().error();
    const storm::Outcome outcome = storm::playRounds(session->host(), GetParam(), session->window(), kRounds);
    EXPECT_EQ(outcome.rounds, kRounds);
    EXPECT_EQ(outcome.failedOpens, 0);
    EXPECT_EQ(outcome.staleRounds, 0) << "of " << outcome.rounds << " rounds; first: " << outcome.firstStale;
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorStorm, ::testing::ValuesIn(storm::editorCases()),
                         [](const ::testing::TestParamInfo<storm::EditorCase>& info) { return info.param.library; });

}  // namespace
