#pragma once

#include "model/CallEvent.h"
#include "model/ClipboardItem.h"
#include "model/DeviceCommand.h"
#include "model/DeviceEvent.h"
#include "model/FileTransfer.h"
#include "model/MediaAction.h"
#include "model/MediaState.h"
#include "model/Message.h"
#include "model/MessageThread.h"
#include "model/PhoneNotification.h"
#include "model/PhotoLibrary.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

namespace nimbrel {

class Clock;

// An MMS part of the demo's conversations, drawn from a demo picture.
struct DemoPart {
    QString id; // its unique identifier too
    QString mime;
    qint64 partId = 0;
    QString assetName;
};

// What the demo phone holds now. The clock only dates the samples, made once
// per run, that a fresh world and the undoing of local edits come back to.
struct DemoWorld {
    QList<PhoneNotification> notifications;
    MediaState media;
    TelephonyState telephony;
    QList<FileTransfer> files;
    // The rows every pairing starts with: the samples, with their files once written.
    QList<FileTransfer> sampleFiles;
    PhotoLibrary photos;
    QList<MessageThread> threads; // newest first
    QList<ClipboardItem> clipboard;
    qsizetype trackIndex = 0;     // the row of MediaState::demoTracks() that all players are on
    // What this computer sent, per thread id in send order, and the threads
    // its texts to new numbers started. A phone keeps what it sent, so a
    // pairing keeps these.
    QHash<QString, QList<Message>> sent;
    QList<MessageThread> started;
    QHash<QString, QUrl> fetchedParts; // MMS part id -> its file, as the conversations show them

    friend bool operator==(const DemoWorld&, const DemoWorld&) = default;

    // The demo phone as every run and every pairing starts it.
    static DemoWorld fresh(const Clock& clock);

    // Makes the change the command asks for and answers the events that
    // report it, in order, each holding the values right after the change.
    QList<DeviceEvent> apply(const DeviceCommand& command, const Clock& clock);

    // The scripted conversation of the thread, or the fallback conversation
    // when neither the world nor the samples know it; fetched parts carry their file.
    QList<Message> conversation(const QString& threadId, const Clock& clock) const;
    // The parts of the scripted conversations.
    static const QList<DemoPart>& demoParts();

    // Nothing changes when no player has that name. `now` is seconds since 1970.
    void applyMediaAction(const QString& player, const MediaAction& action, double now);
    // Puts the player on the current track, playing from the start.
    void applyTrack(const QString& player, double now);
    // How long the current player's track has to go while it plays; nothing while it stands.
    std::optional<std::chrono::milliseconds> untilTrackEnd(const Clock& clock) const;
    void sortThreads();

    // The thread a text to the address goes into: the one with that number,
    // or the sample named as the demo's contact who has it; else a new one.
    QString threadFor(const QString& address, const Clock& clock);
    // Records an own message sent now: the thread's newest, in its
    // conversation and in the list.
    void recordSent(const QString& threadId, QString body, QList<MessageAttachment> attachments, const Clock& clock);
    // The thread as the list shows it once what was sent into it counts.
    MessageThread withSent(MessageThread thread) const;
};

} // namespace nimbrel
