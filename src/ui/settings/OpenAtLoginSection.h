#pragma once

#include "ui/kit/Layout.h"

namespace nimbrel {

class LoginItem;

// "Startup": open at login, read from the autostart entry when shown, when
// anyone changes it and when the program becomes active; a flip keeps only
// what the entry reads afterwards.
layout::Item openAtLoginSection(LoginItem& loginItem);

} // namespace nimbrel
