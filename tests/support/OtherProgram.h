#pragma once

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QTest>

namespace nimbrel::testing {

// The other program that drags a file onto our window or takes one from it,
// its small window at `at`, and the lines it says.
class OtherProgram {
public:
    // Drags `file` out when given one, else takes drops.
    OtherProgram(const QString& file, QPoint at)
        : at_(at)
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&process_, &QProcess::readyReadStandardOutput,
                         [this] { output_ += process_.readAllStandardOutput(); });
        process_.start(QStringLiteral(DRAG_PEER_PROGRAM), {file.isEmpty() ? QStringLiteral("--take") : file,
                                                            QString::number(at.x()), QString::number(at.y())});
    }
    ~OtherProgram()
    {
        process_.closeWriteChannel();
        process_.waitForFinished(10000);
    }

    // The middle of its window, on the screen.
    QPoint middle() const { return at_ + QPoint(60, 60); }
    // Waits until it has said a line that starts so; the line.
    std::optional<QByteArray> said(const QByteArray& start)
    {
        std::optional<QByteArray> found;
        (void)QTest::qWaitFor([&] {
            for (const QByteArray& line : output_.split('\n')) {
                if (line.startsWith(start))
                    found = line;
            }
            return found.has_value();
        }, 30000);
        return found;
    }
    const QByteArray& output() const { return output_; }

private:
    QPoint at_;
    QProcess process_;
    QByteArray output_;
};

} // namespace nimbrel::testing
