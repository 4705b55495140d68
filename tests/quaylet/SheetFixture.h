#pragma once

#include "StandInNimbrel.h"
#include "quaylet/ShareViewController.h"
#include "support/ManualClock.h"
#include "support/PrivateSessionBus.h"
#include "support/TempFolder.h"
#include "support/ThemeFixture.h"
#include "support/Waiting.h"

#include <QDBusConnection>
#include <QFile>

#include <csignal>
#include <algorithm>
#include <memory>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace nimbrel::testing {

// The sheet in this process, on a private bus where a stand-in Nimbrel
// may answer, with files in a folder of the test's own.
struct SheetFixture {
    PrivateSessionBus bus;
    ThemeFixture look;
    ManualClock clock;
    TempFolder folder;
    QDBusConnection sheetBus = QDBusConnection::connectToBus(bus.address(), QStringLiteral("quaylet-sheet"));
    std::unique_ptr<StandInNimbrel> nimbrel;
    std::unique_ptr<ShareViewController> sheet;
    std::optional<int> exitStatus;
    int input[2] = {-1, -1};

    explicit SheetFixture(bool dark = false, bool withNimbrel = true)
        : look(dark)
    {
        std::signal(SIGPIPE, SIG_IGN); // a sheet that stops reading must not end the test
        if (withNimbrel)
            nimbrel = std::make_unique<StandInNimbrel>(bus.address());
    }
    ~SheetFixture()
    {
        sheet.reset();
        closeInput();
        if (input[0] >= 0)
            ::close(input[0]);
        QDBusConnection::disconnectFromBus(sheetBus.name());
    }

    QString file(const QString& name, const QByteArray& content) const
    {
        QFile made(folder.file(name));
        made.open(QIODevice::WriteOnly);
        made.write(content);
        return made.fileName();
    }
    void open(ShareRequest request, bool readsInput = false)
    {
        if (readsInput && input[0] < 0)
            ::pipe2(input, O_CLOEXEC);
        request.readsInput = readsInput;
        sheet = std::make_unique<ShareViewController>(ShareViewController::Setup {
            .theme = look.theme,
            .request = std::move(request),
            .folder = folder.path(),
            .inputDescriptor = readsInput ? input[0] : -1,
            .bus = sheetBus,
            .clock = clock,
        });
        QObject::connect(sheet.get(), &ShareViewController::finished, [this](int status) { exitStatus = status; });
        sheet->show();
        sheet->activateWindow();
        // The sheet's keys are the window's: they reach it once it holds the keyboard.
        spinUntil([this] { return sheet->isActiveWindow(); }, std::chrono::seconds(20));
    }
    // Writes what standard input holds, then ends it, from a thread of its
    // own: a pipe holds less than a large text.
    void give(QByteArray bytes)
    {
        const int end = std::exchange(input[1], -1);
        std::thread([end, bytes = std::move(bytes)] {
            for (qsizetype written = 0; written < bytes.size();) {
                const ssize_t now = ::write(end, bytes.constData() + written, size_t(bytes.size() - written));
                if (now <= 0)
                    break;
                written += now;
            }
            ::close(end);
        }).detach();
    }
    void closeInput()
    {
        if (input[1] >= 0)
            ::close(std::exchange(input[1], -1));
    }
    // Resolved, and the sheet showing it.
    bool resolved()
    {
        return spinUntil([this] { return sheet->isResolved(); }, std::chrono::seconds(20)) && drawn();
    }
    // Every binding of the sheet has caught up.
    bool drawn()
    {
        return spinUntil([this] {
            const QList<Binding*> bindings = sheet->findChildren<Binding*>();
            return std::none_of(bindings.begin(), bindings.end(), [](Binding* b) { return b->isPending(); });
        }, std::chrono::seconds(20));
    }
    bool finished() { return spinUntil([this] { return exitStatus.has_value(); }, std::chrono::seconds(20)); }
    // Every call the sheet sent so far has reached the stand-in.
    bool settled() { return settle(sheetBus); }
};

} // namespace nimbrel::testing
