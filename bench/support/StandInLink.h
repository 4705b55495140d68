#pragma once

#include "state/AppFolders.h"
#include "transport/NetworkPhone.h"

#include <QtGlobal>

class QThread;

namespace nimbrel::bench {

// The real transport, with its own key store and a discovery that knows the
// stand-in phone at 127.0.0.1:`port`, made by a module of its own as the
// program makes its network phone: the transport's code and the hub's share
// names, so no one binary holds both. On `thread` when one is given.
inline constexpr char makeStandInLinkEntry[] = "nimbrel_bench_make_stand_in_link";
using MakeStandInLink = NetworkPhone* (*)(Clock& clock, Settings& settings, const AppFolders& folders,
                                          const QByteArray& phoneIdentity, quint16 port, QThread* thread);

// Opens the module built beside the benches; null (and a line said) when it cannot.
MakeStandInLink openStandInLink();

} // namespace nimbrel::bench
