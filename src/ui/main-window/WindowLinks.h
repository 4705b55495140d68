#pragma once

#include <QUrl>

// Links followed inside the main window. Only web, mail, SMS and telephone
// links go on to the desktop's handler; a link of any other scheme (a file,
// a script, another program's own scheme) in text from the phone is ignored.
namespace nimbrel::window_links {

bool isOpenable(const QUrl& url);
// False when refused or when the desktop could not open it.
bool open(const QUrl& url);

} // namespace nimbrel::window_links
