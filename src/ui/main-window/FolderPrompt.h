#pragma once

#include "base/Observation.h"
#include "hub/HubSignals.h"
#include "ui/common/ReceivedFolderChoice.h"

#include <QObject>
#include <QString>

#include <optional>

namespace nimbrel {

class RootState;
class Theme;
class Worker;
struct Pickers;

// The one-time question where received files should go, asked after a
// file arrives while no folder is chosen and the question was never
// answered. A folder that cannot be used says so and keeps the question up.
class FolderPrompt : public QObject {
    Q_OBJECT
public:
    static inline const QString& dismissedKey = receivedFolderPromptDismissedKey;

    FolderPrompt(RootState& root, Pickers& pickers, Worker& worker, QObject* parent = nullptr);

    // The reaction to a new received-file signal.
    void filesReceived(const std::optional<ReceivedFileSignal>& signal);
    void notNow();
    void chooseFolder();

    // "Couldn't use that folder" is shown.
    Observable<bool> choiceFailed {false};

    // The prompt's card, for the sheet.
    QWidget* makeCard(Theme& theme);

private:
    void close();

    RootState& root_;
    Pickers& pickers_;
    Worker& worker_;
};

} // namespace nimbrel
