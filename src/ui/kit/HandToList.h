#pragma once

class QWidget;

namespace nimbrel {

// Gives the keyboard to the list that holds `row`, where Return does nothing:
// for a row that goes while it holds the keyboard after the user's last act
// on it, whose neighbour's controls a second key press must not reach.
// False when no list holds it.
bool handToList(QWidget& row);

} // namespace nimbrel
