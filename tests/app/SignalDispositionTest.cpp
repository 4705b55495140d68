/*
 * Checks that a write to a broken pipe fails with EPIPE instead of ending the process, and that a
 * child started afterwards does not inherit SIGPIPE as ignored.
 */
#include "app/SignalDisposition.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace nimbrel {
namespace {

// The mask of signals a program we start finds ignored, as the kernel reports it.
quint64 ignoredInAChild()
{
    QProcess child;
    child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("grep '^SigIgn:' /proc/self/status")});
    EXPECT_TRUE(child.waitForFinished(10000));
    const QByteArray line = child.readAllStandardOutput().trimmed();
    return line.mid(line.indexOf('\t') + 1).toULongLong(nullptr, 16);
}

TEST(SignalDisposition, ABrokenPipeFailsTheWriteHereAndStaysDefaultInChildren)
{
    struct sigaction before {};
    // The old disposition is kept and put back at the end, as it holds for the whole process.
    sigaction(SIGPIPE, nullptr, &before);
    keepRunningOnBrokenPipes();

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    errno = 0;
    EXPECT_EQ(::write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(ends[1]);

    // Signal n is bit n - 1 of the mask: SIGPIPE is 13 on Linux, so its bit is 0x1000.
    EXPECT_EQ(ignoredInAChild() & (quint64(1) << (SIGPIPE - 1)), 0u) << "SIGPIPE must not reach children as ignored";
    sigaction(SIGPIPE, &before, nullptr);
}

} // namespace
} // namespace nimbrel
