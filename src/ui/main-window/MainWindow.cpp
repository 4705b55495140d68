#include "ui/main-window/MainWindow.h"

namespace nimbrel {

MainWindow::MainWindow(Collaborators collaborators, QWidget* parent)
    : QWidget(parent)
    , collaborators_(collaborators)
{
    setObjectName(QStringLiteral("main"));
}

MainWindow::~MainWindow() = default;

void MainWindow::showSection(AppSection) {}

void MainWindow::openIncomingUrl(const QString&) {}

} // namespace nimbrel
