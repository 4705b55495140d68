#pragma once

#include "model/AppSection.h"

#include <QWidget>

namespace nimbrel {

class AppearanceModel;
class ConnectionService;
class ObservedSettings;
class ShellRequests;

// The window with the sidebar, the selected section's pane and the status
// rail. The app makes one and keeps it; closing hides it.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    struct Collaborators {
        ConnectionService& hub;
        ShellRequests& shell;
        ObservedSettings& settings;
        AppearanceModel& appearance;
    };

    explicit MainWindow(Collaborators collaborators, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Selects the section at once, shown or not.
    void showSection(AppSection section);
    // A URL another program handed us (sms:, smsto:, tel:, telprompt:, a share),
    // as the raw text it arrived in.
    void openIncomingUrl(const QString& rawUrl);

private:
    Collaborators collaborators_;
};

} // namespace nimbrel
