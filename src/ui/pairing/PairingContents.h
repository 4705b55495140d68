#pragma once

#include "model/DeviceStatus.h"
#include "model/PairingState.h"

class QWidget;

// The contents the pairing view places, one per situation; each is given the
// view for its shared state and actions.
namespace nimbrel {

class PairingView;

QWidget* makeWelcomePane(PairingView& view);
QWidget* makeSearchingDiagnostics(PairingView& view);
QWidget* makeFoundDeviceList(PairingView& view);
QWidget* makeDiscoveryProblemCard(PairingView& view, DiscoveryFailure failure);
QWidget* makeConfirmationCard(PairingView& view, const DiscoveredDevice& device);
QWidget* makeProgressCard(PairingView& view, const DiscoveredDevice& device);
QWidget* makePairedCard(PairingView& view, const DeviceStatus& status);
QWidget* makeFailureCard(PairingView& view, PairingFailure failure);
QWidget* makeAlreadyConnectedView(PairingView& view, const QString& phoneName);

} // namespace nimbrel
