// The files a run writes beside its host (a trace, a recording) on a device
// or disk that takes nothing more: the failure is kept, named, and ends the
// run with status 74 at the next poll, instead of a file silently cut short.
#include "host/output_file.h"

#include <gtest/gtest.h>

#include <string>

#include "host/trace_file.h"
#include "record/recorder.h"
#include "tests/support/simulated_window.h"

namespace korvane::host {
namespace {

const std::string full = "/dev/full: No space left on device";

TEST(OutputFile, EveryWriteAndTheCloseAreChecked) {
    OutputFile out;
    ASSERT_TRUE(out.open("/dev/full"));
    EXPECT_FALSE(out.failed());
    out.write_line("0 print \"a\"");
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.error(), full);
    out.write_line("1 exit 0");  // nothing more is tried
    EXPECT_FALSE(out.close());
    EXPECT_EQ(out.error(), full);

    OutputFile missing;
    EXPECT_FALSE(missing.open("/nonexistent/dir/trace.txt"));
    EXPECT_EQ(missing.error(), "/nonexistent/dir/trace.txt: No such file or directory");

    OutputFile fine;
    ASSERT_TRUE(fine.open("/dev/null"));
    fine.write_line("0 exit 0");
    EXPECT_TRUE(fine.close());
    EXPECT_EQ(fine.error(), "");
}

// Whether `host` ends the run at its next poll with the output status.
bool ends_the_run(Host& host) {
    InputEvent event;
    return host.poll(event) && event.kind == InputEvent::Kind::end &&
           event.status == output_failed_status;
}

TEST(OutputFile, ATraceOrARecordingNotWrittenEndsTheRun) {
    testing::SimulatedWindow window({}, 1700000000, 0);
    {
        TraceFile trace(window, "/dev/full");
        ASSERT_TRUE(trace.ready());
        EXPECT_FALSE(ends_the_run(trace));
        trace.trace("print \"a\"");
        EXPECT_TRUE(ends_the_run(trace));
        EXPECT_FALSE(trace.finish());
        EXPECT_EQ(trace.error(), full);
    }
    {
        // The recording's first lines are written at once.
        recording::RecordingSettings settings;
        recording::Recorder recorder(window, "/dev/full", settings);
        ASSERT_TRUE(recorder.ready());
        EXPECT_TRUE(ends_the_run(recorder));
        EXPECT_FALSE(recorder.finish());
        EXPECT_EQ(recorder.error(), full);
    }
}

}  // namespace
}  // namespace korvane::host
