// The pace of one-time codes: the spacing after an unused code, the cap on unused codes within an
// hour, and the code the member used, which frees the next send at once.
#include "backend/login/CodeSendPace.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using backend::CodeSendPace;

namespace {

constexpr qint64 kS = 1000;
using Why = CodeSendPace::Refusal::Why;

struct Step {
    enum Op { Send, Use, Lift } op;
    qint64 atMs;
    const char* member;
    std::optional<Why> refused; // for Send: the refusal expected (none: the code goes out)
    qint64 waitMs = 0;          // for a refusal: the wait it names
};

struct Case {
    const char* what;
    std::vector<Step> steps;
};

} // namespace

TEST(CodeSendPace, SpacingHourlyCapAndUsedCodes)
{
    const std::vector<Case> cases = {
        {"a resend when the terminal's count-down ends is taken, one before the spacing is not",
         {{Step::Send, 0, "m1", {}},
          {Step::Send, 1 * kS, "m1", Why::TooSoon, 49 * kS},
          {Step::Send, 50 * kS - 1, "m1", Why::TooSoon, 1},
          {Step::Send, 59 * kS, "m1", {}},
          {Step::Send, 100 * kS, "m1", Why::TooSoon, 9 * kS}}},
        {"members are paced apart",
         {{Step::Send, 0, "m1", {}}, {Step::Send, 1 * kS, "m2", {}}, {Step::Send, 2 * kS, "m1", Why::TooSoon, 48 * kS}}},
        {"five unused codes within an hour, then none until the first is an hour old",
         {{Step::Send, 0, "m1", {}},
          {Step::Send, 60 * kS, "m1", {}},
          {Step::Send, 120 * kS, "m1", {}},
          {Step::Send, 180 * kS, "m1", {}},
          {Step::Send, 240 * kS, "m1", {}},
          {Step::Send, 300 * kS, "m1", Why::TooMany, 3300 * kS},
          {Step::Send, 3600 * kS - 1, "m1", Why::TooMany, 1},
          {Step::Send, 3600 * kS, "m1", {}},
          {Step::Send, 3650 * kS, "m1", Why::TooMany, 10 * kS}}},
        {"a used code frees the next send at once and leaves the hour",
         {{Step::Send, 0, "m1", {}},
          {Step::Use, 5 * kS, "m1", {}},
          {Step::Send, 6 * kS, "m1", {}},
          {Step::Use, 7 * kS, "m1", {}},
          {Step::Send, 8 * kS, "m1", {}},
          {Step::Send, 9 * kS, "m1", Why::TooSoon, 49 * kS},
          // Four more unused ones fill the hour; one used of them gives a send back.
          {Step::Send, 60 * kS, "m1", {}},
          {Step::Send, 120 * kS, "m1", {}},
          {Step::Send, 180 * kS, "m1", {}},
          {Step::Send, 240 * kS, "m1", {}},
          {Step::Send, 300 * kS, "m1", Why::TooMany, 3308 * kS},
          {Step::Use, 301 * kS, "m1", {}},
          {Step::Send, 302 * kS, "m1", {}}}},
        {"a use without a send, and a lift",
         {{Step::Use, 0, "m1", {}},
          {Step::Send, 1 * kS, "m1", {}},
          {Step::Send, 2 * kS, "m2", {}},
          {Step::Lift, 3 * kS, "m1", {}},
          {Step::Send, 4 * kS, "m1", {}},
          {Step::Send, 5 * kS, "m2", Why::TooSoon, 47 * kS},
          {Step::Lift, 6 * kS, "", {}},
          {Step::Send, 7 * kS, "m2", {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CodeSendPace pace;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(testing::Message() << "at " << s.atMs << " ms, " << s.member);
            const QString member = QString::fromLatin1(s.member);
            if (s.op == Step::Use) {
                pace.noteUsed(member);
                continue;
            }
            if (s.op == Step::Lift) {
                pace.lift(member);
                continue;
            }
            const std::optional<CodeSendPace::Refusal> r = pace.check(member, s.atMs);
            ASSERT_EQ(r.has_value(), s.refused.has_value());
            if (r) {
                EXPECT_EQ(r->why, *s.refused);
                EXPECT_EQ(r->waitMs, s.waitMs);
            } else {
                pace.noteSent(member, s.atMs);
            }
        }
    }
}
