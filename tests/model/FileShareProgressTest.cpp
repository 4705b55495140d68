/*
 * Checks the status line of a file share, which is worked out from the counters, the current name
 * and the finished flag alone.
 */
#include "model/FileShareProgress.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

TEST(FileShareProgress, StatusLine)
{
    // While sending, the position is completed plus failed plus one, capped at the total: 1 + 1 +
    // 1 gives 3 of 3, and 2 + 1 + 1 would give 4 but stays at 3. The %2 in a file name must come
    // out as written and not be filled in as a placeholder.
    const std::pair<FileShareProgress, const char*> cases[] = {
        {{.total = 0}, "No files to send"},
        {{.total = 0, .isFinished = true}, "No files to send"},
        {{.total = 3}, "Sending file (1 of 3)\u2026"},
        {{.total = 3, .completed = 1, .failed = 1, .currentFileName = u"a %2 b.txt"_s},
         "Sending a %2 b.txt (3 of 3)\u2026"},
        // Already at the end: the position never passes the total.
        {{.total = 3, .completed = 2, .failed = 1, .currentFileName = u"x"_s}, "Sending x (3 of 3)\u2026"},
        {{.total = 2, .isFinished = true}, "Sent 0 files"},
        {{.total = 1, .completed = 1, .isFinished = true}, "Sent 1 file"},
        {{.total = 3, .completed = 2, .failed = 1, .isFinished = true}, "Sent 2 files \u00b7 1 couldn't be sent"},
        {{.total = 2, .completed = 1, .failed = 1, .isFinished = true}, "Sent 1 file \u00b7 1 couldn't be sent"},
        {{.total = 1, .failed = 1, .isFinished = true}, "Couldn't send 1 file - try again"},
        {{.total = 4, .failed = 4, .isFinished = true}, "Couldn't send 4 files - try again"},
    };
    for (const auto& [progress, text] : cases)
        EXPECT_EQ(progress.statusText(), QString::fromUtf8(text));
}
