// The fuzz test's judge on made-up runs: it must pass the game's real
// endings and catch each broken rule, the score pair checked only once both
// fields of a recount are drawn.
#include "tests/fuzz/run_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane::fuzz {
namespace {

Outcome ending(int status, std::vector<std::string> lines) {
    Outcome run;
    run.status = status;
    run.trace = std::move(lines);
    run.trace.push_back("9000 exit " + std::to_string(status));
    return run;
}

TEST(RunChecks, TheGamesOwnEndingsPass) {
    for (int status : {0, 1, 124}) {
        const Outcome run =
            ending(status, {"2000 outtext 36 79 3 \"2\"", "2000 outtext 603 79 3 \"2\"",
                            // Mid-recount the old right score still
                            // stands beside the new left one.
                            "5000 outtext 36 79 3 \"80\"", "5000 outtext 603 79 3 \"8\"",
                            // A message drawn elsewhere is no score.
                            "5000 outtext 319 472 1 \"PC's turn...\""});
        EXPECT_EQ(check_run(run, "vga"), std::vector<std::string>()) << status;
    }
}

TEST(RunChecks, EachBrokenRuleIsReported) {
    struct Case {
        const char* what;
        Outcome run;
        const char* adapter;
        const char* problem;  // the start of the one problem expected (each case breaks one rule)
    };
    Outcome noisy = ending(0, {});
    noisy.err = "==1==ERROR: AddressSanitizer: heap-buffer-overflow\n";
    Outcome cut = ending(124, {});
    cut.trace.pop_back();
    const Case cases[] = {
        {"an abort", ending(134, {}), "vga", "exit status 134"},
        {"a sanitizer report", noisy, "vga", "standard error: ==1==ERROR"},
        {"a trace cut short", cut, "vga", "the trace does not end with 'exit 124'"},
        {"a bad status", ending(2, {}), "vga", "exit status 2"},
        {"too many circles on EGA",
         ending(1, {"1 outtext 24 58 2 \"50\"", "1 outtext 615 58 2 \"39\""}), "ega",
         "scores 50 and 39 add up to more than 88"},
        {"too many circles on Hercules",
         ending(1, {"1 outtext 24 57 2 \"88\"", "1 outtext 695 57 2 \"1\""}), "herc",
         "scores 88 and 1 add up"},
        {"a score beyond 88", ending(1, {"1 outtext 603 79 3 \"89\""}), "vga",
         "a score of \"89\" (not 0..88)"},
        {"a negative score", ending(1, {"1 outtext 36 79 3 \"-1\""}), "vga", "a score of \"-1\""},
        {"a right field alone", ending(1, {"1 outtext 603 79 3 \"3\""}), "vga",
         "the computer's score drawn without the human's"},
        {"a left field twice",
         ending(1,
                {"1 outtext 36 79 3 \"3\"", "1 outtext 36 79 3 \"4\"", "1 outtext 603 79 3 \"1\""}),
         "vga", "the human's score drawn twice running"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = check_run(c.run, c.adapter);
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << c.what << ": " << problems[0];
    }
}

TEST(RunChecks, ScoresAreReadAtTheAdaptersOwnFields) {
    // The VGA fields mean nothing on EGA: no pair, nothing to complain of.
    const Outcome run = ending(1, {"1 outtext 36 79 3 \"80\"", "1 outtext 603 79 3 \"80\""});
    EXPECT_TRUE(check_run(run, "ega").empty());
    EXPECT_FALSE(check_run(run, "vga").empty());
    EXPECT_TRUE(scores_changed(run, "vga"));
    EXPECT_FALSE(scores_changed(run, "ega"));
}

}  // namespace
}  // namespace korvane::fuzz
